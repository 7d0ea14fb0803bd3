#include "settings/AppendedLine.h"

#include <QByteArray>
#include <QFile>

#include "settings/SystemErrors.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvo {
namespace {

// What goes in: the header for an empty file, a line break after a cut-off last line.
QByteArray textToAppend(qint64 size, char lastByte, QByteArrayView header, QByteArrayView line) {
    QByteArray text;
    if (size == 0) {
        text = header.toByteArray();
    } else if (lastByte != '\n') {
        text = "\n";
    }
    return text + line.toByteArray();
}

#ifdef Q_OS_UNIX

bool fail(QString* error, int errorNumber) {
    if (error) *error = systemErrorText(errorNumber);
    return false;
}

// Holds the open file and its advisory lock; both end with the object.
class LockedFile {
public:
    explicit LockedFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) {}
    ~LockedFile() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    int fd() const { return fd_; }
    bool lock() const {
        int result;
        do {
            result = ::flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const QByteArray& text) {
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += count;
    }
    return ::fsync(fd) == 0;
}

#endif

}  // namespace

#ifdef Q_OS_UNIX

bool appendWholeLine(const QString& path, QByteArrayView header, QByteArrayView line, QString* error) {
    const LockedFile file(path);
    if (file.fd() < 0) return fail(error, errno);
    if (!file.lock()) return fail(error, errno);
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) return fail(error, errno);
    if (!S_ISREG(status.st_mode)) return fail(error, EINVAL);
    char lastByte = '\n';
    if (status.st_size > 0 && ::pread(file.fd(), &lastByte, 1, status.st_size - 1) != 1) return fail(error, errno);
    if (writeAll(file.fd(), textToAppend(status.st_size, lastByte, header, line))) return true;
    const int reason = errno;
    // Cut back what went in of the line, so no half line is left for the next one to run on.
    [[maybe_unused]] const int ignored = ::ftruncate(file.fd(), status.st_size);
    return fail(error, reason);
}

#else

// Without advisory locks the line is still added whole or not at all.
bool appendWholeLine(const QString& path, QByteArrayView header, QByteArrayView line, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error) *error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    char lastByte = '\n';
    if (size > 0 && !(file.seek(size - 1) && file.getChar(&lastByte))) lastByte = '\n';
    const QByteArray text = textToAppend(size, lastByte, header, line);
    if (file.write(text) == text.size() && file.flush()) return true;
    if (error) *error = file.errorString();
    file.resize(size);
    return false;
}

#endif

}  // namespace orvo
