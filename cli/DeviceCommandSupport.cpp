#include "DeviceCommandSupport.h"

#include <QDir>
#include <cstdio>

#include "ExitStatus.h"
#include "device/ConfigTransfer.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"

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

int TerminalSteps::run(WriteStep step, const std::function<int(const TransferControl&)>& work) {
    QString text;
    if (step == WriteStep::BackingUp) text = QStringLiteral("Reading the unit for the backup (blocks)");
    if (step == WriteStep::Writing) text = QStringLiteral("Writing to the unit (blocks)");
    if (step == WriteStep::Verifying) text = QStringLiteral("Reading back what was written (blocks)");
    TransferControl control;
    if (!text.isEmpty()) control.progress = terminalProgress(context_, text);
    const int result = work(control);
    if (!text.isEmpty()) endProgress(context_);
    return result;
}

namespace {

// After a write that did not end well: where the unit's former configuration is, and how to put
// it back.
void tellHowToRestore(CommandContext& context, const WriteRecord& record) {
    if (record.backupFile.isEmpty()) return;
    context.err << "orvo write: the unit's configuration before this write is kept in " << record.backupFile
                << "; to put it back: orvo write \"" << record.backupFile << "\"\n";
}

int explainNoBackup(CommandContext& context, const WriteOutcome& outcome, const QString& backupRoot) {
    switch (outcome.backupFailure) {
    case BackupFailure::NotConverted:
        context.err << "orvo write: the unit's configuration was read for the backup before the write, but it "
                       "cannot be kept as a configuration file ("
                    << outcome.backupError
                    << "), so nothing was sent to the unit. Give --no-backup to write without a backup.\n";
        return kExitRejected;
    case BackupFailure::NotSaved:
        context.err << "orvo write: the backup of the unit's configuration could not be saved in "
                    << QDir::toNativeSeparators(backupRoot) << " (" << outcome.backupError
                    << "), so nothing was sent to the unit. Give --backup-dir DIR for another folder, or "
                       "--no-backup to write without a backup.\n";
        return kExitOutputFailed;
    case BackupFailure::None:
        break;
    }
    context.err << "orvo write: the unit's configuration could not be read whole for the backup before the "
                   "write, so nothing was sent to the unit. Check the connection and write again, or give "
                   "--no-backup to write without a backup.\n";
    return kExitUnitFailed;
}

int explainRefusal(CommandContext& context, const WriteOutcome& outcome, const QString& backupRoot,
                   const QString& file) {
    switch (outcome.refusal) {
    case WriteRefusal::Backup:
        return explainNoBackup(context, outcome, backupRoot);
    case WriteRefusal::Values:
        for (const EncodingFailure& failure : outcome.encodingFailures)
            context.err << "orvo write: " << file << ": cannot encode " << failure.control << ": " << failure.reason
                        << "\n";
        context.err << "orvo write: nothing was sent to the unit\n";
        return kExitRejected;
    case WriteRefusal::RadioCodes:
        context.err << "orvo write: the unit's radio transmitter codes could not be read whole (--radio); nothing "
                       "was sent to the unit. Check the connection and write again.\n";
        return kExitUnitFailed;
    case WriteRefusal::None:
    case WriteRefusal::Preparation:
    case WriteRefusal::Cancelled:
    case WriteRefusal::Question:
        break;  // told by the caller
    }
    return kExitRejected;
}

int explainNotVerified(CommandContext& context, const WriteRecord& record) {
    if (record.verifyResult == kWriteIncomplete) {
        context.err << "orvo write: the unit acknowledged every block, but reading them back shows it does not "
                       "hold what was sent in these fields:\n";
        for (const QString& name : record.differences) context.err << "  " << name << "\n";
        context.err << "Write again; if the difference stays, the unit's memory may be faulty.\n";
    } else {
        context.err << "orvo write: the blocks were acknowledged, but reading them back for the check did not "
                       "complete, so the write is not verified. Check the connection and write again.\n";
    }
    tellHowToRestore(context, record);
    return kExitUnitFailed;
}

}  // namespace

int explainWriteEnd(CommandContext& context, const UnitConnection& unit, const WriteOutcome& outcome,
                    const QString& backupRoot, const QString& file) {
    switch (outcome.end) {
    case WriteEnd::NoUnit:
        if (!outcome.unanswered) return unit.noUnit(context, "write");
        // What the unit supports is not known: nothing is sent, and no question is put about it.
        context.err << "orvo write: the unit stopped answering the questions before the write (no reply to two "
                       "requests); nothing was sent to the unit. Check the connection and write again.\n";
        return kExitUnitFailed;
    case WriteEnd::Refused:
        return explainRefusal(context, outcome, backupRoot, file);
    case WriteEnd::PartlyWritten:
        context.err << "orvo write: the write to the unit was incomplete: not every block was acknowledged, so the "
                       "unit may now hold a mix of old and new settings. Check the connection and write again.\n";
        tellHowToRestore(context, outcome.record);
        return kExitUnitFailed;
    case WriteEnd::NotVerified:
        return explainNotVerified(context, outcome.record);
    case WriteEnd::OtherUnit:
    case WriteEnd::Written:
        break;
    }
    return kExitDone;
}

}  // namespace orvo::cli
