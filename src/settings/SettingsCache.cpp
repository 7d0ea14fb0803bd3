#include "settings/SettingsCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace orvo {
namespace {

// What tells one version of a file from the next without reading it: its size, its times and,
// where the system has them, its inode and the times to the nanosecond (an atomic save puts a
// new inode in place, so even a file of the same size saved in the same millisecond differs).
struct FileStamp {
    bool exists = false;
    qint64 size = -1;
    qint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // Not a plain file of the system (a resource of the program): its size and times.
        const QFileInfo info(path);
        if (!info.exists()) return {};
        return {true, info.size(), 0, info.lastModified().toMSecsSinceEpoch(), 0};
    }
    const auto ns = [](const timespec& time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return {true, qint64(status.st_size), qint64(status.st_ino), ns(status.st_mtim), ns(status.st_ctim)};
#else
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {true, info.size(), 0, info.lastModified().toMSecsSinceEpoch(),
            info.metadataChangeTime().toMSecsSinceEpoch()};
#endif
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
