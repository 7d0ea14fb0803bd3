#pragma once
// The desk on which the emulated units stand: one unit at a time is plugged in (HID or serial)
// or none; a new one can be plugged in between two commands. What the program sees of it are
// the ports of the unit plugged in at the moment.

#include <QList>
#include <memory>

#include "device/SystemPorts.h"
#include "device/UnitPorts.h"
#include "model/ParameterTable.h"
#include "sim/FactoryMemory.h"
#include "sim/InProcessPorts.h"
#include "sim/SimUnit.h"

namespace orvo::testing {

class UnitDesk : public UnitPorts {
public:
    UnitDesk() { plug(); }

    sim::SimUnit& plug(sim::UnitOptions options = {}, sim::InProcessPorts::Attach attach = sim::InProcessPorts::Attach::Hid) {
        ports_.reset();
        units_.append(std::make_shared<sim::SimUnit>(options, sim::factoryMemory()));
        ports_ = std::make_unique<sim::InProcessPorts>(*units_.last(), attach);
        return *units_.last();
    }
    // A unit whose parameter memory holds `memory` instead of the factory's.
    sim::SimUnit& plugWithMemory(const QByteArray& memory) {
        ports_.reset();
        units_.append(std::make_shared<sim::SimUnit>(sim::UnitOptions{}, memory));
        ports_ = std::make_unique<sim::InProcessPorts>(*units_.last(), sim::InProcessPorts::Attach::Hid);
        return *units_.last();
    }
    void unplug() {
        ports_.reset();
        ports_ = std::make_unique<sim::InProcessPorts>(*units_.last(), sim::InProcessPorts::Attach::None);
    }
    // A unit behind a real serial device (the emulator's pseudo-terminal).
    void plugSerialDevice(const QString& path) { ports_ = std::make_unique<SystemPorts>(path); }
    // The unit plugged in last.
    sim::SimUnit& unit() { return *units_.last(); }

    std::unique_ptr<HidReports> openHid() override { return ports_->openHid(); }
    QStringList serialCandidates() override { return ports_->serialCandidates(); }
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override { return ports_->openSerial(name); }
    QList<AttachedDevice> attachedDevices() override { return ports_->attachedDevices(); }

private:
    QList<std::shared_ptr<sim::SimUnit>> units_;  // each kept, so a test can look at it afterwards
    std::unique_ptr<UnitPorts> ports_;
};

// Whether a block write reached the unit.
inline bool anyBlockWritten(const sim::SimUnit& unit) {
    for (const QByteArray& request : unit.engine().requests())
        if (!request.isEmpty() && (request[0] == 0x01 || request[0] == 0x02)) return true;
    return false;
}

// The bytes of a parameter (all its elements) in the unit's memory.
inline QByteArray memoryField(const sim::SimUnit& unit, uint16_t id) {
    ParamRow row;
    getRow(id, row);
    return unit.engine().memory().mid(row.offset, row.elementSize * row.count);
}

}  // namespace orvo::testing
