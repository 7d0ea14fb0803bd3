#pragma once
// Where DeviceLink finds a unit: the HID device and the serial converters that may be one.
// SystemPorts looks at the machine; the emulated unit offers in-process ports.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "device/PortLock.h"
#include "device/RawPorts.h"

namespace orvo {

// A device attached now that may be a unit, as the connection window lists it.
struct AttachedDevice {
    enum class Kind { Hid, Serial };
    Kind kind = Kind::Serial;
    QString path;          // what a connection choice names: a serial device, or "hid:" + HID path
    QString serialNumber;  // the USB serial number; empty when the device has none
    QString description;   // the product as the system names it
    bool noAccess = false;  // this user may not open it (the udev rule for the unit is missing)
    PortHolder holder{};    // another program holds it (its lock file says so)
};

// Why the last search found no usable unit, when the user can do something about it.
enum class PortProblem {
    None,
    NoAccess,         // a device is there but this user may not open it (udev rule missing)
    InUse,            // a device is there but another program holds it
    UnitWithoutPort,  // a USB device of the unit's maker is attached but offers no port
};

class UnitPorts {
public:
    virtual ~UnitPorts() = default;
    // The first HID unit found (product 4, then 7, then 9), or null.
    virtual std::unique_ptr<HidReports> openHid() = 0;
    // The serial devices that may be a unit, in the order to try them.
    virtual QStringList serialCandidates() = 0;
    // The device opened at 115200 baud, 8N1, no flow control; null when it cannot be opened.
    virtual std::unique_ptr<SerialBytes> openSerial(const QString& name) = 0;
    // Why the last search found no usable device (for example a permission problem), in
    // words for the user; empty when there is nothing to add.
    virtual QString problem() const { return {}; }
    virtual PortProblem problemKind() const { return PortProblem::None; }
    // With InUse: the device, and the program that holds it when its lock file names one.
    virtual QString problemDevice() const { return {}; }
    virtual PortHolder problemHolder() const { return {}; }
    // What is attached now, looked up without opening anything (the connection window lists it,
    // series programming watches units come and go); empty where the ports cannot tell.
    virtual QList<AttachedDevice> attachedDevices() { return {}; }
};

}  // namespace orvo
