#include "sim/DemoUnit.h"

#include "codec/ValueCodec.h"
#include "codec/ZoneShift.h"
#include "model/ParameterTable.h"
#include "sim/FactoryMemory.h"
#include "sim/InProcessPorts.h"
#include "sim/UnitMemoryFile.h"
#include "device/Protocol.h"

namespace orvo::sim {

using namespace orvo::protocol;
namespace {


// The emulated unit as both kinds of device at once; the connection decides which one a
// link may use.
class DemoPorts : public UnitPorts {
public:
    DemoPorts(SimUnit& unit, QString connection)
        : unit_(unit), hid_(unit, InProcessPorts::Attach::Hid), serial_(unit, InProcessPorts::Attach::Serial),
          connection_(std::move(connection)) {}

    std::unique_ptr<HidReports> openHid() override {
        return connection_.isEmpty() || connection_ == QLatin1String(DemoUnit::kHidPath) ? hid_.openHid() : nullptr;
    }
    QStringList serialCandidates() override {
        if (connection_.isEmpty()) return serial_.serialCandidates();
        return connection_ == QLatin1String(DemoUnit::kHidPath) ? QStringList() : QStringList{connection_};
    }
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override {
        std::unique_ptr<SerialBytes> port = serial_.openSerial(name);
        if (!port) problem_ = QStringLiteral("%1 is not a device of the demo; the demo's unit is %2 or %3")
                                  .arg(name, QLatin1String(DemoUnit::kHidPath),
                                       QLatin1String(InProcessPorts::kSerialName));
        return port;
    }
    QString problem() const override { return problem_; }
    QList<AttachedDevice> attachedDevices() override {
        // The serial number the unit's identity gives, as a real unit's converter would carry it.
        const QString serial = unit_.engine().options().serialNumber();
        return {{AttachedDevice::Kind::Hid, QLatin1String(DemoUnit::kHidPath), serial, QStringLiteral("Demo")},
                {AttachedDevice::Kind::Serial, QLatin1String(InProcessPorts::kSerialName), serial,
                 QStringLiteral("Demo")}};
    }

private:
    SimUnit& unit_;
    InProcessPorts hid_;
    InProcessPorts serial_;
    QString connection_;
    QString problem_;
};

}  // namespace

const char* const DemoUnit::kTransmitterCodes[3] = {"A3F1", "0B7C", "5E20"};

std::unique_ptr<DemoUnit> DemoUnit::create(const QString& configurationFile, QString& error) {
    QByteArray memory = factoryMemory();
    if (!loadConfigurationMemory(configurationFile, codec::UtcOffsetMinutes(), memory, error)) return nullptr;
    ParamRow codes;
    if (getRow(kTransmitterCode, codes)) {
        for (int position = 0; position < int(std::size(kTransmitterCodes)); ++position) {
            const QByteArray code = codec::encodeTransmitterCode(QLatin1String(kTransmitterCodes[position]));
            memory.replace(elementOffset(codes, position), code.size(), code);
        }
    }
    return std::unique_ptr<DemoUnit>(new DemoUnit(memory));
}

UnitOptions DemoUnit::demoOptions() {
    UnitOptions options;
    options.pin = QByteArray(kPin);
    options.latencyMs = 2;  // a real unit takes a moment too
    return options;
}

DemoUnit::DemoUnit(QByteArray memory) : unit_(demoOptions(), std::move(memory)) {}

std::unique_ptr<UnitPorts> DemoUnit::ports(const QString& connection) {
    return std::make_unique<DemoPorts>(unit_, connection);
}

ConnectionSetup::PortsFactory DemoUnit::portsFactory() {
    return [this](const QString& connection) { return ports(connection); };
}

}  // namespace orvo::sim
