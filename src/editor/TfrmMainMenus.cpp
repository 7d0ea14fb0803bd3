// The menu bar of the editor window, from the control catalogue.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "editor/TfrmMain.h"
#include "form/ControlCatalogue.h"

namespace orvo {

void TfrmMain::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    QMenu* menu = nullptr;
    for (const ControlEntry& item : controlCatalogue()) {
        QAction* action = nullptr;
        if (item.kind == ControlKind::Menu) {
            menu = bar->addMenu(captionText(item));
            menu->setObjectName(item.name);
            action = menu->menuAction();
        } else if (item.kind == ControlKind::MenuItem && menu) {
            action = menu->addAction(captionText(item));
            if (!item.shortcut.isEmpty()) action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            // Every command is off until its feature connects it (setMenuCommand).
            action->setEnabled(false);
        } else if (item.kind == ControlKind::MenuSeparator && menu) {
            action = menu->addSeparator();
        } else {
            continue;
        }
        action->setObjectName(item.name);
        // Owned by the window too, so a shortcut still works while its entry is out of the menu.
        addAction(action);
    }
}

}  // namespace orvo
