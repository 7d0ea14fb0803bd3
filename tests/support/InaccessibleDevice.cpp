#include "support/InaccessibleDevice.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvo::testing {
namespace {

bool refusesReadWrite(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    return fd < 0 && errno == EACCES;
}

}  // namespace

QString inaccessibleDevicePath(const QString& scratchDir) {
    // A file without rights stops everyone but root; a read-only kernel attribute stops root too.
    const QString locked = QDir(scratchDir).filePath("ttyLocked");
    QFile file(locked);
    if (file.open(QIODevice::WriteOnly)) {
        file.close();
        file.setPermissions(QFileDevice::Permissions());
        if (refusesReadWrite(locked)) return locked;
    }
    for (const char* path : {"/sys/kernel/notes", "/sys/kernel/vmcoreinfo"}) {
        if (QFile::exists(path) && refusesReadWrite(path)) return path;
    }
    return {};
}

}  // namespace orvo::testing
