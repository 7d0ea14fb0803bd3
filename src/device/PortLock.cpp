#include "device/PortLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace orvo {
namespace {

// Where serial lock files are kept; the serial library and older programs differ in which one
// they use, so every one is looked at.
QStringList lockFolders() {
    QStringList folders{QStringLiteral("/var/lock"),         QStringLiteral("/run/lock"),
                        QStringLiteral("/var/lock/lockdev"), QStringLiteral("/etc/locks"),
                        QStringLiteral("/var/spool/locks"),  QStringLiteral("/var/spool/uucp"),
                        QStringLiteral("/tmp"),              QStringLiteral("/var/tmp")};
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (!temp.isEmpty() && !folders.contains(temp)) folders << temp;
    return folders;
}

QString lockFileName(const QString& devicePath) {
    QString name = devicePath.startsWith(QLatin1String("/dev/")) ? devicePath.mid(5) : devicePath;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

bool processRuns(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return false;
#endif
}

// The program's name as the system lists the process, else the name the lock file gives.
QString programName(qint64 pid, const QList<QByteArray>& lockLines) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        if (!name.isEmpty()) return name;
    }
    return lockLines.size() > 1 ? QString::fromLocal8Bit(lockLines[1]).trimmed() : QString();
}

}  // namespace

PortHolder portHolder(const QString& devicePath) {
    if (devicePath.isEmpty()) return {};
    const QString fileName = lockFileName(devicePath);
    for (const QString& folder : lockFolders()) {
        QFile lock(QDir(folder).filePath(fileName));
        if (!lock.open(QIODevice::ReadOnly)) continue;
        // The process number comes as text (the usual) or, from very old programs, as 4 bytes.
        const QList<QByteArray> lines = lock.read(4096).split('\n');
        const qint64 pid = lines.isEmpty() ? 0 : lines.first().trimmed().toLongLong();
        if (!processRuns(pid)) continue;  // a lock left behind by a process that has ended
        return {true, pid, programName(pid, lines)};
    }
    return {};
}

bool mayOpenDeviceFile(const QString& devicePath) {
#ifdef Q_OS_UNIX
    const QByteArray file = QFile::encodeName(devicePath);
    return !file.startsWith('/') || ::access(file.constData(), F_OK) != 0 || ::access(file.constData(), R_OK | W_OK) == 0;
#else
    Q_UNUSED(devicePath);
    return true;
#endif
}

OpenRefusal whyRefused(const QString& devicePath) {
    if (portHolder(devicePath).held) return OpenRefusal::InUse;
#ifdef Q_OS_UNIX
    // Asked of the system itself: a refused right, or a device held exclusively (EBUSY). A device
    // that opens now was refused by a lock whose holder this user cannot see.
    const int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return OpenRefusal::InUse;
    }
    return errno == EACCES || errno == EPERM || errno == EROFS ? OpenRefusal::NoAccess : OpenRefusal::InUse;
#else
    return mayOpenDeviceFile(devicePath) ? OpenRefusal::InUse : OpenRefusal::NoAccess;
#endif
}

QString inUseText(const QString& devicePath, const PortHolder& holder) {
    QString text = QStringLiteral("%1 is in use by another program").arg(devicePath);
    if (holder.held) {
        text += holder.program.isEmpty() ? QStringLiteral(" (process %1)").arg(holder.pid)
                                         : QStringLiteral(" (%1, process %2)").arg(holder.program).arg(holder.pid);
    }
    return text + QStringLiteral("; close that program or wait until it is done, then try again");
}

}  // namespace orvo
