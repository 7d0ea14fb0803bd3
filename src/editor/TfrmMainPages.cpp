// The seven pages of the editor window, built from the control catalogue: every group box is a
// grid holding its controls at their catalogue row and column. The controls are added in steps of
// a few milliseconds, so the window can be built while another one waits for the user.

#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QTabWidget>

#include "editor/CatalogueWidgets.h"
#include "editor/PageLayout.h"
#include "editor/TfrmMain.h"
#include "editor/TfrmMainBuilding.h"
#include "form/ControlCatalogue.h"

namespace orvo {

namespace {

// A step of the building stops adding controls once this much time has gone.
constexpr qint64 kStepBudgetNs = 3'000'000;

}  // namespace

void TfrmMain::createPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgctrlMain"));
    setCentralWidget(pages_);
}

bool TfrmMain::createPageControls() {
    const auto& catalogue = controlCatalogue();
    QHash<QString, QWidget*>& containers = building_->containers;
    QElapsedTimer spent;
    spent.start();
    for (size_t& at = building_->nextItem; at < catalogue.size(); ++at) {
        if (spent.nsecsElapsed() > kStepBudgetNs) return false;
        const ControlEntry& item = catalogue[at];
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
            if (building_->previousInFocus) QWidget::setTabOrder(building_->previousInFocus, widget);
            building_->previousInFocus = widget;
        }
    }
    return true;
}

}  // namespace orvo
