#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace orvo::sim {
namespace {

QString systemError(const char* what) { return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno))); }

}  // namespace

PseudoTerminal::~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PseudoTerminal::open(QString& error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = systemError("cannot create a pseudo-terminal");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        error = systemError("cannot name the pseudo-terminal");
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    termios settings{};
    if (slave_ < 0 || ::tcgetattr(slave_, &settings) != 0) {
        error = systemError("cannot open the pseudo-terminal");
        return false;
    }
    // Raw: no echo of the unit's replies back to it, no line editing, no translation.
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
        error = systemError("cannot set the pseudo-terminal to raw mode");
        return false;
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

QByteArray PseudoTerminal::readAvailable() {
    QByteArray bytes;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) break;
        bytes.append(chunk, n);
    }
    return bytes;
}

bool PseudoTerminal::writeAll(const QByteArray& bytes) {
    constexpr int kPatienceMs = 1000;
    qsizetype done = 0;
    int waited = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EAGAIN && waited++ < kPatienceMs) {
            ::usleep(1000);  // nobody reads the terminal yet; give the program a moment
            continue;
        }
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace orvo::sim
