// The menu bar of the editor window, from the control catalogue.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "editor/TfrmMain.h"
#include "model/ControlCatalogue.h"

namespace orvo {

void TfrmMain::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    QMenu* menu = nullptr;
    for (const ControlSpec& spec : controlCatalogue()) {
        QAction* action = nullptr;
        if (spec.kind == ControlKind::Menu) {
            menu = bar->addMenu(captionText(spec));
            menu->setObjectName(spec.name);
            action = menu->menuAction();
        } else if (spec.kind == ControlKind::MenuItem && menu) {
            action = menu->addAction(captionText(spec));
            if (!spec.shortcut.isEmpty()) action->setShortcut(QKeySequence(spec.shortcut, QKeySequence::PortableText));
            // Every command is off until its feature connects it (setMenuCommand).
            action->setEnabled(false);
        } else if (spec.kind == ControlKind::MenuSeparator && menu) {
            action = menu->addSeparator();
        } else {
            continue;
        }
        action->setObjectName(spec.name);
        // Owned by the window too, so a shortcut still works while its entry is out of the menu.
        addAction(action);
    }
}

}  // namespace orvo
