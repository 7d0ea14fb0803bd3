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
#include "form/ControlCatalogue.h"

namespace orvo {

void TfrmMain::createPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgctrlMain"));
    setCentralWidget(pages_);

    QHash<QString, QWidget*> containers;
    QWidget* previousInFocus = nullptr;
    for (const ControlEntry& item : controlCatalogue()) {
        if (isMenuEntry(item.kind)) continue;
        if (item.kind == ControlKind::Page) {
            auto* page = new QWidget(pages_);
            page->setObjectName(item.name);
            new QGridLayout(page);
            pages_->addTab(page, captionText(item));
            containers.insert(item.name, page);
            continue;
        }
        QWidget* parent = containers.value(item.parent);
        if (!parent) continue;
        auto* grid = static_cast<QGridLayout*>(parent->layout());
        QWidget* widget = nullptr;
        if (item.kind == ControlKind::GroupBox) {
            auto* group = new QGroupBox(captionText(item), parent);
            group->setObjectName(item.name);
            new QGridLayout(group);
            containers.insert(item.name, group);
            widget = group;
        } else {
            widget = createControlWidget(item, parent);
        }
        if (!widget) continue;
        grid->addWidget(widget, item.row, item.column, 1, item.columnSpan);
        if (takesFocus(item.kind)) {
            if (previousInFocus) QWidget::setTabOrder(previousInFocus, widget);
            previousInFocus = widget;
        }
    }
    arrangePages(*pages_);
}

}  // namespace orvo
