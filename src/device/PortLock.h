#pragma once
// Who holds a serial device: programs that use a serial device (this one included) announce it
// in a lock file "LCK..<device>" in one of the system's lock folders, with the holder's process
// number on its first line. A port held so is in use, which is not the same as one this user
// may not open.

#include <QString>

namespace orvo {

struct PortHolder {
    bool held = false;
    qint64 pid = 0;
    QString program;  // the holder's program name, when the system tells it
};

// The live holder of the serial device at `devicePath` ("/dev/ttyUSB0"), from its lock file; not
// held when no lock file names a running process.
PortHolder portHolder(const QString& devicePath);

// Whether this user may read and write the device file (the rights the udev rule grants); true
// where the system has no such file to ask about.
bool mayOpenDeviceFile(const QString& devicePath);

// Why the system refused to open a device that exists: the serial library calls a held lock, a
// device opened exclusively elsewhere (EBUSY) and missing rights all "permission denied". Only
// missing rights are a permission problem; the rest is a port in use.
enum class OpenRefusal { InUse, NoAccess };
OpenRefusal whyRefused(const QString& devicePath);

// "in use by another program (orvo, process 4242)" and the like, for the command line.
QString inUseText(const QString& devicePath, const PortHolder& holder);

}  // namespace orvo
