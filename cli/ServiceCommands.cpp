// The service commands: information, clock, reboot, factory reset, display contrast and
// radio learning.

#include <QDateTime>

#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "device/LinkResult.h"
#include "device/RadioLearning.h"
#include "device/ServiceRequests.h"
#include "device/TechnicalInfo.h"
#include "codec/ZoneShift.h"

namespace orvo::cli {
namespace {

// learn-radio accepts positions 1 to kPositions.
constexpr int kPositions = 8;

// The shared message for a unit that was reached but did not answer; it always returns
// kExitUnitFailed.
int noAnswer(CommandContext& context, const char* command, const char* what) {
    context.err << "orvo " << command << ": the unit did not " << what
                << ". Check the connection and try again.\n";
    return kExitUnitFailed;
}

}  // namespace

int runInfo(CommandContext& context) {
    if (!context.args.isEmpty()) return usageError(context, "info", "takes no arguments");
    UnitConnection unit(context);
    TechnicalInfo info;
    // Only a missing link stops the command here; a partial answer is still printed below.
    if (readTechnicalInfo(unit.link(), info) == kNoLink) return unit.noUnit(context, "info");
    // The unit's own lines (serial number and man down among them) as the program shows them;
    // a line without its answer says so.
    if (!info.identityReply.isEmpty())
        context.out << "Identity: " << QString::fromLatin1(info.identityReply.mid(1)) << "\n\n";
    // The text is printed even when some requests went unanswered, so the partial information
    // comes before the error.
    context.out << technicalInfoText(info) << "\n";
    if (info.complete()) return kExitDone;
    context.err << "orvo info: the unit gave no valid answer to these requests: " << info.unanswered.join(", ")
                << ". Check the connection and try again.\n";
    return kExitUnitFailed;
}

int runClock(CommandContext& context) {
    // Without --time the computer's current local time is sent.
    QDateTime local = QDateTime::currentDateTime();
    if (!context.args.isEmpty()) {
        // Exactly "--time" followed by one value is accepted; any other arguments are a usage
        // error.
        if (context.args.size() != 2 || context.args[0] != QLatin1String("--time"))
            return usageError(context, "clock", "give clock [--time \"YYYY-MM-DD hh:mm:ss\"]");
        // The value must match the format exactly, with 24-hour hours and seconds.
        local = QDateTime::fromString(context.args[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!local.isValid())
            return usageError(context, "clock",
                              QStringLiteral("'%1' is not a date and time as \"YYYY-MM-DD hh:mm:ss\"").arg(context.args[1]));
    }
    // The offset in minutes is sent with the time and is also used for the UTC line printed below.
    const int bias = codec::UtcOffsetMinutes();
    UnitConnection unit(context);
    const int result = setUnitClock(unit.link(), local, bias);
    if (result == kNoLink) return unit.noUnit(context, "clock");
    if (result != kLinkOk) return noAnswer(context, "clock", "acknowledge the new time");
    // UTC is the local wall time plus the offset in minutes, e.g. 12:00:00 with an offset of -60
    // prints as 11:00:00 UTC.
    const QDateTime utc = QDateTime(local.date(), local.time(), Qt::UTC).addSecs(qint64(bias) * 60);
    context.out << "Set the unit's clock to " << local.toString("yyyy-MM-dd HH:mm:ss") << " local time ("
                << utc.toString("yyyy-MM-dd HH:mm:ss") << " UTC).\n";
    return kExitDone;
}

int runReboot(CommandContext& context) {
    if (!context.args.isEmpty()) return usageError(context, "reboot", "takes no arguments");
    UnitConnection unit(context);
    // rebootUnit only reports success or failure; openProblem then tells a missing unit apart from
    // a unit that did not acknowledge.
    if (rebootUnit(unit.link())) {
        context.out << "The unit restarts now; wait a few seconds and do not unplug it meanwhile.\n";
        return kExitDone;
    }
    if (!unit.link().openProblem().isEmpty()) return unit.noUnit(context, "reboot");
    return noAnswer(context, "reboot", "acknowledge the reboot request");
}

int runFactoryReset(CommandContext& context) {
    // The arguments must be exactly "--yes"; an empty list, other words or anything beyond "--yes"
    // are all refused before connecting.
    if (context.args != QStringList{QStringLiteral("--yes")})
        return usageError(context, "factory-reset",
                          "this resets every setting of the unit to its factory values; add --yes to confirm");
    UnitConnection unit(context);
    const int result = factoryReset(unit.link());
    if (result == kNoLink) return unit.noUnit(context, "factory-reset");
    if (result != kLinkOk) return noAnswer(context, "factory-reset", "take the factory reset request");
    // The unit does not answer this request: that it was sent is all that is known.
    context.out << "The factory reset request was sent to the unit; it gives no reply, so whether the settings "
                   "were reset cannot be told here. A unit that takes it restarts by itself within about 30 "
                   "seconds: do not unplug it meanwhile, and read it afterwards to see its settings.\n";
    return kExitDone;
}

int runContrast(CommandContext& context) {
    if (context.args.size() > 1) return usageError(context, "contrast", "give contrast [VALUE]");
    UnitConnection unit(context);
    // No argument reads the contrast; one argument writes it.
    if (context.args.isEmpty()) {
        int value = 0;
        const int result = readDisplayContrast(unit.link(), value);
        if (result == kNoLink) return unit.noUnit(context, "contrast");
        if (result != kLinkOk) return noAnswer(context, "contrast", "report its display contrast");
        context.out << value << "\n";
        return kExitDone;
    }
    bool number = false;
    // The value must be a whole number inside kMinDisplayContrast to kMaxDisplayContrast
    // inclusive, checked before any request is sent.
    const int value = context.args[0].toInt(&number);
    if (!number || value < kMinDisplayContrast || value > kMaxDisplayContrast)
        return usageError(context, "contrast",
                          QStringLiteral("'%1' is outside the display contrast range %2 to %3")
                              .arg(context.args[0])
                              .arg(kMinDisplayContrast)
                              .arg(kMaxDisplayContrast));
    const int result = writeDisplayContrast(unit.link(), value);
    if (result == kNoLink) return unit.noUnit(context, "contrast");
    if (result != kLinkOk) return noAnswer(context, "contrast", "acknowledge the display contrast");
    context.out << "Display contrast " << value
                << " sent. The unit uses it after a restart: run 'orvo reboot' or switch it off and on.\n";
    return kExitDone;
}

int runLearnRadio(CommandContext& context) {
    bool number = false;
    // Any argument count other than one leaves `number` false, so it takes the usage error below
    // just as a non-number or out-of-range position does.
    const int position = context.args.size() == 1 ? context.args[0].toInt(&number) : 0;
    if (!number || position < 1 || position > kPositions)
        return usageError(context, "learn-radio", "give learn-radio POSITION with POSITION 1 to 8");
    UnitConnection unit(context);
    RadioLearning learning(unit.link());
    // When the start fails with the link closed, the unit was not reached; with the link open, it
    // did not switch mode.
    if (!learning.start()) {
        if (!unit.link().isOpen()) return unit.noUnit(context, "learn-radio");
        return noAnswer(context, "learn-radio", "switch to radio learning");
    }
    context.err << "Trigger the radio transmitter for position " << position << " now (waiting up to "
                << RadioLearning::kPolls << " seconds)...\n"
                << Qt::flush;
    // The loop polls kPolls times, and the message above counts each poll as one second.
    for (int polls = 0; polls < RadioLearning::kPolls; ++polls) {
        const RadioLearning::Poll poll = learning.poll();
        // A damaged code ends the wait at once instead of polling on.
        if (poll.kind == RadioLearning::Poll::Kind::Damaged) {
            learning.finish();
            context.err << "orvo learn-radio: the code of the radio transmitter arrived damaged and was not taken. "
                           "Trigger the transmitter again (run learn-radio once more).\n";
            return kExitUnitFailed;
        }
        if (poll.kind == RadioLearning::Poll::Kind::Code) {
            learning.finish();
            // The code is printed as four upper-case hexadecimal digits, zero-padded, e.g. 0x2A
            // gives "002A".
            context.out << QStringLiteral("%1").arg(poll.code, 4, 16, QLatin1Char('0')).toUpper() << "\n";
            return kExitDone;
        }
    }
    // finish is called on each way out after a successful start, including this timeout.
    learning.finish();
    context.err << "orvo learn-radio: no radio transmitter code came within " << RadioLearning::kPolls
                << " seconds. Trigger the transmitter close to the unit and try again.\n";
    return kExitUnitFailed;
}

}  // namespace orvo::cli
