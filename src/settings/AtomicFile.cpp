#include "settings/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvo {
namespace {

// QSaveFile carries the permissions of the file it replaces over, but not its owner: a file
// saved by root (or by a member of the file's group) would otherwise change hands.
void keepOwnerOf(const QString& path, int handle) {
#ifdef Q_OS_UNIX
    struct stat original {};
    if (::stat(QFile::encodeName(path).constData(), &original) != 0) return;
    if (::fchown(handle, original.st_uid, original.st_gid) != 0) {
        // Not allowed to give the file away: keep at least its group where we may.
        [[maybe_unused]] const int ignored = ::fchown(handle, uid_t(-1), original.st_gid);
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(handle);
#endif
}

bool failed(QSaveFile& file, QString* error) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
}

}  // namespace

bool writeWholeFile(const QString& path, QByteArrayView content, QString* error, NewFileAccess access) {
    const bool replacing = QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full, size limit) shows in write()'s result instead of
    // being lost in a buffered flush at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed(file, error);
    if (replacing) {
        keepOwnerOf(path, file.handle());
    } else if (access == NewFileAccess::OwnerOnly &&
               !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return failed(file, error);
    }
    // A write that stops short is tried again for the rest: the second try fails with the
    // system's reason, which the first, partial one does not give.
    qsizetype written = 0;
    while (written < content.size()) {
        const qint64 count = file.write(content.data() + written, content.size() - written);
        if (count <= 0) return failed(file, error);
        written += qsizetype(count);
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace orvo
