#pragma once
// Where DeviceLink finds a unit: the HID device and the serial converters that may be one.
// SystemPorts looks at the machine; the emulated unit offers in-process ports.

#include <QString>
#include <QStringList>
#include <memory>

#include "device/RawPorts.h"

namespace orvo {

class UnitPorts {
public:
    virtual ~UnitPorts() = default;
    // The first HID unit found (product 4, then 7, then 9), or null.
    virtual std::unique_ptr<HidReports> openHid() = 0;
    // The serial devices that may be a unit, in the order to try them.
    virtual QStringList serialCandidates() = 0;
    // The device opened at 115200 baud, 8N1, no flow control; null when it cannot be opened.
    virtual std::unique_ptr<SerialBytes> openSerial(const QString& name) = 0;
    // The devices attached now that may be a unit (HID and serial), looked up without opening
    // any: a unit's arrival and departure show here.
    virtual QStringList attachedUnits() { return serialCandidates(); }
    // Why the last search found no usable device (for example a permission problem), in
    // words for the user; empty when there is nothing to add.
    virtual QString problem() const { return {}; }
};

}  // namespace orvo
