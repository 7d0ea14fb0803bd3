/*
 * Keeps the program's connection choice and builds ports for it. The choice lives in memory when
 * other ports were put behind the links with ChoiceStore::ThisRun, or when no settings file is
 * set; otherwise it lives in the Setup section of the settings file. ORVO_PORT overrides the
 * choice, except in the memory-only case. The file also turns the problem the ports report into
 * the text shown to the user.
 */
#include "device/ConnectionSetup.h"

#include "device/SystemPorts.h"
#include "settings/OrvoIni.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kNoConnectionText = 15005;
constexpr int kNoAccessText = 20501;
constexpr int kUnitWithoutPortText = 20502;
constexpr int kUdevRuleText = 20503;
constexpr int kInUseByText = 20518;
constexpr int kInUseText = 20519;
constexpr int kInUseAdviceText = 20520;

// When the ports know who holds the device, the text names the holding program and its process id;
// otherwise it names only the device. Both forms end with the advice text.
QString inUseText(const UnitPorts& ports) {
    const PortHolder holder = ports.problemHolder();
    const QString device = ports.problemDevice();
    const QString text = holder.held ? formatText(kInUseByText, {device, holder.program, holder.pid})
                                     : formatText(kInUseText, {device});
    return text + "\n\n" + lookupText(kInUseAdviceText);
}

}  // namespace

ConnectionSetup::ConnectionSetup()
    : factory_([](const QString& connection) { return std::make_unique<SystemPorts>(connection); }) {}

void ConnectionSetup::setSettingsFile(const QString& valuesIniPath) { settingsFile_ = valuesIniPath; }

void ConnectionSetup::setPortsFactory(PortsFactory factory, ChoiceStore store) {
    factory_ = std::move(factory);
    // Only ChoiceStore::ThisRun switches to memory; SettingsFile keeps reading and writing the
    // file once one is set.
    keepInMemory_ = store == ChoiceStore::ThisRun;
}

QString ConnectionSetup::chosen() const {
    if (keepInMemory_ || settingsFile_.isEmpty()) return memoryChoice_;
    OrvoIni ini;
    ini.setPath(settingsFile_);
    return ini.readString(kSection, kKey).trimmed();
}

bool ConnectionSetup::choose(const QString& connection) {
    if (keepInMemory_ || settingsFile_.isEmpty()) {
        memoryChoice_ = connection.trimmed();
        return true;
    }
    OrvoIni ini;
    ini.setPath(settingsFile_);
    return ini.writeString(kSection, kKey, connection.trimmed());
}

QString ConnectionSetup::inForce() const {
    return environmentWins() ? qEnvironmentVariable(kEnvironmentVariable) : chosen();
}

// A run whose links reach other ports (the demo) has no use for a device of this machine.
bool ConnectionSetup::environmentWins() const {
    // An empty variable counts as unset, so the stored choice applies.
    return !keepInMemory_ && !qEnvironmentVariable(kEnvironmentVariable).isEmpty();
}

std::unique_ptr<UnitPorts> ConnectionSetup::makePorts(const QString& connection) const { return factory_(connection); }

ConnectionSetup& programConnection() {
    static ConnectionSetup setup;
    return setup;
}

// PortProblem::None, and any problem without its own text, falls through to the text saying that
// no unit answered.
QString noConnectionText(const UnitPorts& ports) {
    switch (ports.problemKind()) {
    case PortProblem::NoAccess:
        return lookupText(kNoAccessText) + "\n\n" + lookupText(kUdevRuleText);
    case PortProblem::InUse:
        return inUseText(ports);
    case PortProblem::UnitWithoutPort:
        return lookupText(kUnitWithoutPortText) + "\n\n" + lookupText(kUdevRuleText);
    case PortProblem::None:
        break;
    }
    return lookupText(kNoConnectionText);
}

}  // namespace orvo
