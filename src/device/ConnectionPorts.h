#pragma once
// Ports that follow the program's connection setup: each search for a unit takes the ports of
// the connection in force at that moment (the user's choice, ORVO_PORT, or the demo's unit), so
// a link kept for the program's life still sees a choice made later.

#include <memory>

#include "device/UnitPorts.h"

namespace orvo {

class ConnectionPorts : public UnitPorts {
public:
    // A search for a unit starts with the HID unit: the ports in force are taken anew there.
    std::unique_ptr<HidReports> openHid() override;
    QStringList serialCandidates() override;
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override;
    QString problem() const override;
    PortProblem problemKind() const override;
    QString problemDevice() const override;
    PortHolder problemHolder() const override;
    QList<AttachedDevice> attachedDevices() override;

private:
    UnitPorts& current();

    std::unique_ptr<UnitPorts> current_;
};

}  // namespace orvo
