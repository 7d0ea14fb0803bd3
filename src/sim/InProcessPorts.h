#pragma once
// An emulated unit reached without a device: DeviceLink finds it either as a HID unit (the
// frames travel in 64-byte reports, as over USB) or as a serial converter (a byte pipe).
// Time passes on the given clock; a wait for a reply sleeps on it.

#include <QString>

#include "device/LinkClock.h"
#include "device/UnitPorts.h"
#include "sim/SimSerialEndpoint.h"
#include "sim/SimUnit.h"

namespace orvo::sim {

class InProcessPorts : public UnitPorts {
public:
    enum class Attach { Hid, Serial, None };

    InProcessPorts(SimUnit& unit, Attach attach, LinkClock& clock = systemClock());

    std::unique_ptr<HidReports> openHid() override;
    QStringList serialCandidates() override;
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override;
    QList<AttachedDevice> attachedDevices() override;

    // Every output report written by the program, report number included (HID only).
    const QList<QByteArray>& reportsWritten() const { return reportsWritten_; }

    static constexpr const char* kSerialName = "sim0";

private:
    SimUnit& unit_;
    Attach attach_;
    LinkClock& clock_;
    SimSerialEndpoint serial_;
    QList<QByteArray> reportsWritten_;
};

}  // namespace orvo::sim
