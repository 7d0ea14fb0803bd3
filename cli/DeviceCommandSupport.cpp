#include "DeviceCommandSupport.h"

#include <cstdio>

#include "ExitStatus.h"
#include "device/ConfigTransfer.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"
#include "unit/WriteVerify.h"

#ifdef Q_OS_WIN
#include <io.h>
#define ORVO_ISATTY _isatty
#define ORVO_FILENO _fileno
#else
#include <unistd.h>
#define ORVO_ISATTY isatty
#define ORVO_FILENO fileno
#endif

namespace orvo::cli {
namespace {

bool stderrIsTerminal() { return ORVO_ISATTY(ORVO_FILENO(stderr)) != 0; }

}  // namespace

UnitConnection::UnitConnection(const CommandContext& context) : ports_(context.port), link_(ports_) {
    setDeviceTraceEnabled(context.verbose);
}

int UnitConnection::noUnit(CommandContext& context, const char* command) const {
    context.err << "orvo " << command << ": no ORVO unit answered: " << link_.openProblem() << ".\n";
    // A port in use is there and plugged in: the reason above says what to do.
    if (ports_.problemKind() != PortProblem::InUse)
        context.err << "Check that the unit is switched on and its USB cable is plugged in, or name its port with "
                       "--port PATH (or ORVO_PORT).\n";
    return kExitUnitFailed;
}

std::function<void(int, int)> terminalProgress(CommandContext& context, const QString& text) {
    if (!stderrIsTerminal()) return {};
    return [&context, text](int done, int total) {
        context.err << "\r" << text << ": " << done << "/" << total << Qt::flush;
    };
}

void endProgress(CommandContext& context) {
    if (stderrIsTerminal()) context.err << "\n" << Qt::flush;
}

namespace {

// After a write that did not end well: where the unit's former configuration is, and how to put
// it back.
void tellHowToRestore(CommandContext& context, const WriteRecord* record) {
    if (!record || record->backupFile.isEmpty()) return;
    context.err << "orvo write: the unit's configuration before this write is kept in " << record->backupFile
                << "; to put it back: orvo write \"" << record->backupFile << "\"\n";
}

}  // namespace

int writeAndVerify(CommandContext& context, UnitConnection& unit, const ConfigBuffer& buffer, bool writePin,
                   bool verify, WriteRecord* record) {
    TransferControl control;
    control.progress = terminalProgress(context, "Writing to the unit (blocks)");
    const int result = WriteAll(unit.link(), buffer, writePin, control);
    endProgress(context);
    if (record) record->writeResult = result;
    if (result == kNoLink) return unit.noUnit(context, "write");
    if (result != kLinkOk) {
        context.err << "orvo write: the write to the unit was incomplete: not every block was acknowledged, so the "
                       "unit may now hold a mix of old and new settings. Check the connection and write again.\n";
        tellHowToRestore(context, record);
        return kExitUnitFailed;
    }
    if (!verify) return kExitDone;
    control.progress = terminalProgress(context, "Reading back what was written (blocks)");
    const VerifyOutcome outcome = VerifyWrite(unit.link(), buffer, writePin, control);
    endProgress(context);
    if (record) {
        record->verified = true;
        record->verifyResult = outcome.result;
        record->differences = outcome.differenceNames();
    }
    if (outcome.result == kLinkOk) return kExitDone;
    if (outcome.result == kWriteIncomplete) {
        context.err << "orvo write: the unit acknowledged every block, but reading them back shows it does not "
                       "hold what was sent in these fields:\n";
        for (const QString& name : outcome.differenceNames()) context.err << "  " << name << "\n";
        context.err << "Write again; if the difference stays, the unit's memory may be faulty.\n";
    } else {
        context.err << "orvo write: the blocks were acknowledged, but reading them back for the check did not "
                       "complete, so the write is not verified. Check the connection and write again.\n";
    }
    tellHowToRestore(context, record);
    return kExitUnitFailed;
}

}  // namespace orvo::cli
