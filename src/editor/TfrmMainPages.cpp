// The seven pages of the editor window, built from the control catalogue: every group box is a
// grid holding its controls at their catalogue row and column.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QTabWidget>

#include "editor/CatalogueWidgets.h"
#include "editor/PageLayout.h"
#include "editor/TfrmMain.h"
#include "model/ControlCatalogue.h"

namespace orvo {
namespace {

bool isMenuEntry(ControlKind kind) {
    return kind == ControlKind::Menu || kind == ControlKind::MenuItem || kind == ControlKind::MenuSeparator;
}

bool takesFocus(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::TimeEdit:
    case ControlKind::IpEdit:
    case ControlKind::List:
    case ControlKind::CheckBox:
    case ControlKind::Button:
        return true;
    default:
        return false;
    }
}

}  // namespace

void TfrmMain::createPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgctrlMain"));
    setCentralWidget(pages_);

    QHash<QString, QWidget*> containers;
    QWidget* previousInFocus = nullptr;
    for (const ControlSpec& spec : controlCatalogue()) {
        if (isMenuEntry(spec.kind)) continue;
        if (spec.kind == ControlKind::Page) {
            auto* page = new QWidget(pages_);
            page->setObjectName(spec.name);
            new QGridLayout(page);
            pages_->addTab(page, captionText(spec));
            containers.insert(spec.name, page);
            continue;
        }
        QWidget* parent = containers.value(spec.parent);
        if (!parent) continue;
        auto* grid = static_cast<QGridLayout*>(parent->layout());
        QWidget* widget = nullptr;
        if (spec.kind == ControlKind::GroupBox) {
            auto* group = new QGroupBox(captionText(spec), parent);
            group->setObjectName(spec.name);
            new QGridLayout(group);
            containers.insert(spec.name, group);
            widget = group;
        } else {
            widget = createControlWidget(spec, parent);
        }
        if (!widget) continue;
        grid->addWidget(widget, spec.row, spec.column, 1, spec.columnSpan);
        if (takesFocus(spec.kind)) {
            if (previousInFocus) QWidget::setTabOrder(previousInFocus, widget);
            previousInFocus = widget;
        }
    }
    arrangePages(*pages_);
}

}  // namespace orvo
