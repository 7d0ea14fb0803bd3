#pragma once
// What the device commands share: the link to the unit the user chose, the messages of a
// missing unit, and progress on a terminal.

#include <QString>
#include <functional>
#include <memory>

#include "CommandContext.h"
#include "Usage.h"
#include "device/DeviceLink.h"
#include "device/SystemPorts.h"

namespace orvo {
class ConfigBuffer;
struct WriteRecord;
}

namespace orvo::cli {

// The unit named by --port / ORVO_PORT, or found by the scan; turns on the trace with -v.
class UnitConnection {
public:
    explicit UnitConnection(const CommandContext& context);
    DeviceLink& link() { return link_; }

    // Prints why no unit answered and returns the exit status for it.
    int noUnit(CommandContext& context, const char* command) const;

private:
    SystemPorts ports_;
    DeviceLink link_;
};

// Prints "text: done/total" in place while it runs, when standard error is a terminal.
std::function<void(int, int)> terminalProgress(CommandContext& context, const QString& text);
// Ends the progress line (when one was shown).
void endProgress(CommandContext& context);

// WriteAll, then (with `verify`) the read-back of every block written. kExitDone, or the
// status of a failure already explained on stderr (each differing field named). `record`, when
// given, receives what the write and the read-back did.
int writeAndVerify(CommandContext& context, UnitConnection& unit, const ConfigBuffer& buffer, bool writePin,
                   bool verify, WriteRecord* record = nullptr);

}  // namespace orvo::cli
