#pragma once
// Datei: the configurations last opened or saved, "&1 Kunde.Orvo" to "&5 ...", above "Beenden".
// Picking one opens it (after the save question); one that is gone is said so by the opening
// and leaves the list.

#include <QList>
#include <QString>
#include <functional>

#include "settings/RecentFiles.h"

class QAction;

namespace orvo {

class TfrmMain;

class RecentFilesMenu {
public:
    // `open` opens a file in the editor and tells whether it did.
    RecentFilesMenu(TfrmMain& window, const QString& settingsPath, std::function<bool(const QString&)> open);

    // A configuration was opened or saved: it comes first.
    void fileUsed(const QString& path);
    const QStringList& files() const { return list_.files(); }

private:
    void rebuild();
    void pick(const QString& path);

    RecentFiles list_;
    std::function<bool(const QString&)> open_;
    QList<QAction*> entries_;  // owned by the menu
    QAction* separator_ = nullptr;
};

}  // namespace orvo
