#include "editor/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "editor/TfrmMain.h"

namespace orvo {

RecentFilesMenu::RecentFilesMenu(TfrmMain& window, const QString& settingsPath,
                                 std::function<bool(const QString&)> open)
    : list_(settingsPath), open_(std::move(open)) {
    auto* exit = window.findChild<QAction*>(QStringLiteral("mnuFileExit"));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    if (!exit || !menu) return;
    // Five entries above "Beenden", hidden while they name no file; the separator parts them.
    for (int i = 1; i <= RecentFiles::kMaxFiles; ++i) {
        auto* entry = new QAction(menu);
        entry->setObjectName(QStringLiteral("mnuFileRecent_%1").arg(i));
        QObject::connect(entry, &QAction::triggered, menu, [this, entry] { pick(entry->data().toString()); });
        menu->insertAction(exit, entry);
        entries_.append(entry);
    }
    separator_ = new QAction(menu);
    separator_->setSeparator(true);
    menu->insertAction(exit, separator_);
    rebuild();
}

void RecentFilesMenu::fileUsed(const QString& path) {
    list_.add(path);
    rebuild();
}

void RecentFilesMenu::pick(const QString& path) {
    if (!open_(path) && !QFileInfo::exists(path)) {
        list_.remove(path);
        rebuild();
    }
}

void RecentFilesMenu::rebuild() {
    const QStringList& files = list_.files();
    // Names alone, unless two files share one.
    QStringList names;
    for (const QString& path : files) names << QFileInfo(path).fileName();
    for (int i = 0; i < entries_.size(); ++i) {
        QAction* entry = entries_[i];
        entry->setVisible(i < files.size());
        if (i >= files.size()) continue;
        const QString shown = names.count(names[i]) > 1 ? QDir::toNativeSeparators(files[i]) : names[i];
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        entry->setStatusTip(QDir::toNativeSeparators(files[i]));
        entry->setData(files[i]);
    }
    if (separator_) separator_->setVisible(!files.isEmpty());
}

}  // namespace orvo
