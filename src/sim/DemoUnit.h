#pragma once
// The unit of `orvo-programmer --demo`: an emulated unit inside the program, its memory
// filled from the shipped default configuration with a few transmitter codes, a plausible
// identity and a SIM PIN. Every link of the program reaches it, as a HID unit or as a serial
// converter, and no real device is ever opened.

#include <QByteArray>
#include <QString>
#include <memory>

#include "device/ConnectionSetup.h"
#include "sim/SimUnit.h"

namespace orvo::sim {

class DemoUnit {
public:
    // Where the connection window lists the emulated unit.
    static constexpr const char* kHidPath = "hid:demo";
    static constexpr const char* kPin = "4711";

    // The unit with the memory `configurationFile` gives (the default configuration); null
    // with `error` set when the file cannot be read.
    static std::unique_ptr<DemoUnit> create(const QString& configurationFile, QString& error);

    // Ports on this unit for one link; `connection` picks the HID unit, the serial
    // converter or (empty) both, HID first, as the scan would find them.
    std::unique_ptr<UnitPorts> ports(const QString& connection);
    ConnectionSetup::PortsFactory portsFactory();

    SimUnit& unit() { return unit_; }

    // The transmitter codes in positions 1 to 3 of the demo memory.
    static const char* const kTransmitterCodes[3];

private:
    explicit DemoUnit(QByteArray memory);
    static UnitOptions demoOptions();

    SimUnit unit_;
};

}  // namespace orvo::sim
