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
#include "unit/WriteJob.h"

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

// The steps of a write job run here and now, with a progress line on a terminal for the long
// ones.
class TerminalSteps : public WriteSteps {
public:
    explicit TerminalSteps(CommandContext& context) : context_(context) {}
    int run(WriteStep step, const std::function<int(const TransferControl&)>& work) override;

private:
    CommandContext& context_;
};

// What orvo says when a write job ended other than written: the reason on standard error, and
// the exit status. `command` and `file` name the write in the messages.
int explainWriteEnd(CommandContext& context, const UnitConnection& unit, const WriteOutcome& outcome,
                    const QString& backupRoot, const QString& file);

}  // namespace orvo::cli
