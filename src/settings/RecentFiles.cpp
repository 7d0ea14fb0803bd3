/*
 * Mirrors the recent-file list to its own INI file through QSettings: the constructor reads the
 * stored array, and each change rewrites the whole array at once.
 */
#include "settings/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace orvo {
namespace {

constexpr char kArray[] = "RecentFiles";
constexpr char kKey[] = "Path";

}  // namespace

RecentFiles::RecentFiles(QString settingsPath) : settingsPath_(std::move(settingsPath)) {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    const int count = settings.beginReadArray(kArray);
    for (int i = 0; i < count && files_.size() < kMaxFiles; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(kKey).toString();
        // Empty and repeated paths are dropped, and reading stops at five, so a hand-edited file
        // cannot grow the list.
        if (!path.isEmpty() && !files_.contains(path)) files_.append(path);
    }
    settings.endArray();
}

void RecentFiles::add(const QString& path) {
    // Paths are stored absolute, so a relative and a full spelling of one file make a single
    // entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > kMaxFiles) files_.removeLast();
    keep();
}

void RecentFiles::remove(const QString& path) {
    if (files_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) keep();
}

// An entry per file: QSettings would split a single list value at commas in a file name.
void RecentFiles::keep() const {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    // The old array goes first, so a shorter list leaves no stale entries behind.
    settings.remove(kArray);
    settings.beginWriteArray(kArray, int(files_.size()));
    for (int i = 0; i < files_.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kKey, files_[i]);
    }
    settings.endArray();
}

}  // namespace orvo
