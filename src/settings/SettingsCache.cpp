#include "settings/SettingsCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace orvo {
namespace {

// What tells one version of a file from the next without reading it.
struct FileStamp {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;  // the inode's change time: moved into place by an atomic save

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

struct Entry {
    FileStamp stamp;
    CachedSettings settings;
};

QMutex& cacheLock() {
    static QMutex lock;
    return lock;
}

QHash<QString, Entry>& cache() {
    static QHash<QString, Entry> entries;
    return entries;
}

}  // namespace

CachedSettings cachedSettings(const QString& path) {
    const FileStamp stamp = stampOf(path);
    {
        const QMutexLocker locker(&cacheLock());
        const auto found = cache().constFind(path);
        if (found != cache().cend() && found->stamp == stamp && stamp.exists) return found->settings;
    }
    auto file = std::make_shared<SettingsFile>();
    CachedSettings read{file->load(path), nullptr};
    read.file = std::move(file);
    // A file that changed while it was read gets a new stamp on the next call and is read again.
    if (read.result == SettingsFile::LoadResult::Loaded) {
        const QMutexLocker locker(&cacheLock());
        cache().insert(path, Entry{stamp, read});
    }
    return read;
}

void rememberSavedSettings(const QString& path, const SettingsFile& saved) {
    const FileStamp stamp = stampOf(path);
    const QMutexLocker locker(&cacheLock());
    if (!stamp.exists) {
        cache().remove(path);
        return;
    }
    cache().insert(path, Entry{stamp, {SettingsFile::LoadResult::Loaded, std::make_shared<SettingsFile>(saved)}});
}

}  // namespace orvo
