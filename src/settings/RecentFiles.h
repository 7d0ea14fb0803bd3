#pragma once
// The configuration files last opened or saved, newest first, at most five. Kept per user in a
// settings file of their own beside the value lists (never in Values.ini, whose writer keeps
// every line as the installer left it).

#include <QString>
#include <QStringList>

namespace orvo {

class RecentFiles {
public:
    static constexpr int kMaxFiles = 5;
    static constexpr const char* kFileName = "RecentFiles.ini";

    // Reads the list kept in `settingsPath` (none yet: empty).
    explicit RecentFiles(QString settingsPath);

    const QStringList& files() const { return files_; }
    // `path` goes to the front (once); the oldest beyond five drops out. Kept at once.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void keep() const;

    QString settingsPath_;
    QStringList files_;
};

}  // namespace orvo
