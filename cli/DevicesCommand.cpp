#include "DevicesCommand.h"

#include "ExitStatus.h"
#include "Usage.h"
#include "device/ConnectionSetup.h"
#include "device/DeviceLink.h"
#include "device/ServiceRequests.h"
#include "texts/StringTable.h"

namespace orvo::cli {
namespace {

constexpr int kNoAccessId = 20903;
constexpr int kNoAnswerId = 20904;
constexpr int kInUseId = 20905;

// The unit's serial number when it answers at `path`; else why not.
QString unitAt(const ConnectionSetup& setup, const QString& path) {
    const std::unique_ptr<UnitPorts> ports = setup.makePorts(path);
    DeviceLink link(*ports);
    QString serial;
    if (readIdentity(link, serial) == 0) return serial;
    switch (ports->problemKind()) {
    case PortProblem::NoAccess: return lookupText(kNoAccessId);
    case PortProblem::InUse: return lookupText(kInUseId);
    default: return lookupText(kNoAnswerId);
    }
}

}  // namespace

int runDevices(CommandContext& context) {
    if (!context.args.isEmpty()) return usageError(context, "devices", "takes no arguments");
    // The list the connection window shows, and the device --port or ORVO_PORT names.
    const ConnectionSetup setup;
    const QList<AttachedDevice> devices = setup.makePorts(context.port)->attachedDevices();
    for (const AttachedDevice& device : devices) {
        context.out << (device.kind == AttachedDevice::Kind::Hid ? "hid" : "serial") << '\t' << device.path << '\t'
                    << unitAt(setup, device.path) << '\n';
    }
    if (devices.isEmpty()) context.err << "orvo devices: no unit and no serial converter of the unit is attached\n";
    return kExitDone;
}

}  // namespace orvo::cli
