// write FILE.Orvo: the editor's Write from the command line. The file is applied as Open
// applies it, the questions before a write are printed (a question needs --yes), then the
// configuration is written, read back and compared, the unit's clock set and the unit rebooted.

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "BackupSupport.h"
#include "ConfigurationInput.h"
#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "TableRow.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"
#include "device/RadioCodeChoice.h"
#include "device/ServiceRequests.h"
#include "unit/UnitBeforeWrite.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/WritePreChecks.h"
#include "model/ConfigBuffer.h"
#include "settings/WritableFolder.h"

namespace orvo::cli {
namespace {

struct WriteOptions {
    QString file;
    bool yes = false;
    bool writePin = false;
    bool verify = true;
    bool clock = true;
    bool reboot = true;
    QString newPin;  // --pin: the unit's new SIM PIN, written when it differs from the unit's
    std::optional<RadioCodeChoice> radio;  // unset: the file's own radio codes
    QString logPath;
    BackupOptions backup;
    TableChoice table;  // --table UNITS.csv --row N: the row's fields set on the file
};

// Takes "--name VALUE" out of `args`; false when the option is there without a value.
bool takeValue(QStringList& args, const QString& name, QString& value) {
    const qsizetype at = args.indexOf(name);
    if (at < 0) return true;
    if (at + 1 >= args.size()) return false;
    value = args[at + 1];
    args.remove(at, 2);
    return args.indexOf(name) < 0;  // given once
}

bool parseRadio(const QString& word, std::optional<RadioCodeChoice>& radio) {
    if (word == QLatin1String("file")) return true;
    if (word == QLatin1String("keep")) radio = RadioCodeChoice::KeepAll;
    else if (word == QLatin1String("first")) radio = RadioCodeChoice::KeepFirst;
    else if (word == QLatin1String("clear")) radio = RadioCodeChoice::ClearAll;
    else return false;
    return true;
}

// A usage problem in words, or empty when the arguments are fine.
QString parseWriteOptions(const CommandContext& context, QStringList args, WriteOptions& options) {
    if (const QString problem = takeBackupOptions(context, args, options.backup); !problem.isEmpty()) return problem;
    options.yes = args.removeAll(QStringLiteral("--yes")) > 0;
    options.writePin = args.removeAll(QStringLiteral("--write-pin")) > 0;
    options.verify = args.removeAll(QStringLiteral("--no-verify")) == 0;
    options.clock = args.removeAll(QStringLiteral("--no-clock")) == 0;
    options.reboot = args.removeAll(QStringLiteral("--no-reboot")) == 0;
    if (const QString problem = takeTableChoice(args, options.table); !problem.isEmpty()) return problem;
    const bool pinGiven = args.contains(QStringLiteral("--pin"));
    QString radio = QStringLiteral("file");
    if (!takeValue(args, QStringLiteral("--pin"), options.newPin) || !takeValue(args, QStringLiteral("--radio"), radio) ||
        !takeValue(args, QStringLiteral("--log"), options.logPath))
        return QStringLiteral("--pin, --radio and --log each take one value");
    if (pinGiven && !QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(options.newPin).hasMatch())
        return QStringLiteral("--pin takes the new SIM PIN of exactly 4 digits, not '%1'").arg(options.newPin);
    if (pinGiven && options.writePin) return QStringLiteral("--pin and --write-pin exclude each other");
    if (!parseRadio(radio, options.radio))
        return QStringLiteral("--radio takes file, keep, first or clear, not '%1'").arg(radio);
    if (args.size() != 1 || args[0].startsWith('-')) return QStringLiteral("give one configuration file");
    options.file = args[0];
    return {};
}

// The questions of the editor, printed. A capability question is answered Yes only with --yes;
// the PIN question is answered by --write-pin (Yes) or its absence (No: the unit keeps its PIN).
// When the unit's PIN could not be read, only --write-pin answers: without it nothing is sent.
class CommandLinePrompts : public Prompts {
public:
    CommandLinePrompts(QTextStream& err, const WriteOptions& options) : err_(err), options_(options) {}

    // The text of the question asked when the unit's PIN cannot be read.
    void setUnreadablePinQuestion(const QString& text) { unreadablePin_ = text; }

    PromptAnswer ask(PromptKind, const QString& text, PromptButtons buttons) override {
        QString shown = text;
        shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).replace('\r', '\n');
        err_ << "orvo write: " << shown << "\n";
        if (buttons == PromptButtons::YesNoCancel && text == unreadablePin_ && !options_.writePin) {
            err_ << "  -> not answered: give --write-pin to write the file's PIN\n";
            pinUnanswered_ = true;
            return PromptAnswer::Cancel;
        }
        switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::YesNoCancel:
            err_ << (options_.writePin ? "  -> yes (--write-pin)\n"
                                       : "  -> no: the unit keeps its PIN (give --write-pin to write the file's)\n");
            return options_.writePin ? PromptAnswer::Yes : PromptAnswer::No;
        case PromptButtons::YesNo:
        case PromptButtons::YesNoDefaultNo:
            if (options_.yes) {
                err_ << "  -> yes (--yes)\n";
                return PromptAnswer::Yes;
            }
            refused_ = true;
            return PromptAnswer::No;
        }
        return PromptAnswer::No;
    }

    bool refused() const { return refused_; }
    bool pinUnanswered() const { return pinUnanswered_; }

private:
    QTextStream& err_;
    const WriteOptions& options_;
    QString unreadablePin_;
    bool refused_ = false;
    bool pinUnanswered_ = false;
};

int finishOnUnit(CommandContext& context, UnitConnection& unit, const WriteOptions& options) {
    int status = kExitDone;
    if (options.clock) {
        const int result = setUnitClock(unit.link(), QDateTime::currentDateTime());
        if (result != kLinkOk) {
            context.err << "orvo write: the configuration was written and verified, but the unit did not accept "
                           "the clock; set it with 'orvo clock'.\n";
            status = kExitUnitFailed;
        }
    }
    if (options.reboot && !rebootUnit(unit.link())) {
        context.err << "orvo write: the configuration was written and verified, but the unit did not acknowledge "
                       "the reboot; restart it with 'orvo reboot' or switch it off and on.\n";
        status = kExitUnitFailed;
    }
    return status;
}

// The PIN of --pin: written when it differs from the unit's, and when the unit's could not be
// read (the PIN named on the command line is the one wanted either way).
void settleNewPin(CommandContext& context, UnitQuestions& unit, const WriteOptions& options, bool& writePin) {
    QString current;
    if (unit.readPin(current)) {
        writePin = current != options.newPin;
        return;
    }
    if (unit.unanswered()) return;  // the command ends: nothing is sent
    context.err << "orvo write: the unit's SIM PIN could not be read; the PIN of --pin is written.\n";
    writePin = true;
}

// The unit's radio codes for the kept positions, the others cleared. An exit status.
int takeUnitRadioCodes(CommandContext& context, UnitConnection& unit, ConfigBuffer& buffer, RadioCodeChoice choice) {
    const KeptPositions kept = keptPositions(choice);
    const int result = ReadRadioCodes(unit.link(), buffer, kept.first, kept.last);
    if (result == kLinkOk) return kExitDone;
    if (result == kNoLink) return unit.noUnit(context, "write");
    context.err << "orvo write: the unit's radio transmitter codes could not be read whole (--radio); nothing was "
                   "sent to the unit. Check the connection and write again.\n";
    return kExitUnitFailed;
}

// The log of --log tried before anything is sent (its folder made with its parents): a write
// to a unit must not end in a log that cannot take its line.
int prepareLogFolder(CommandContext& context, const WriteOptions& options) {
    if (options.logPath.isEmpty()) return kExitDone;
    QString reason;
    if (!programmingLogTakesLines(options.logPath, &reason)) {
        context.err << "orvo write: the programming log " << options.logPath << " cannot take a line (" << reason
                    << "); nothing was sent to the unit\n";
        return kExitOutputFailed;
    }
    const QString folder = QFileInfo(options.logPath).absolutePath();
    reason = makeWritableFolder(folder);
    if (reason.isEmpty()) return kExitDone;
    context.err << "orvo write: the folder " << folder << " of the programming log cannot be created or written ("
                << reason << "); nothing was sent to the unit\n";
    return kExitOutputFailed;
}

// Appends the write's line to --log; the status of the command with the log's own failure.
int logWrite(CommandContext& context, const WriteOptions& options, const WriteRecord& record, int status) {
    if (options.logPath.isEmpty()) return status;
    QString error;
    if (appendProgrammingLog(options.logPath, record, &error)) return status;
    context.err << "orvo write: the programming log " << options.logPath << " could not be extended (" << error
                << "); the write itself " << (status == kExitDone ? "succeeded" : "failed") << ".\n";
    return status == kExitDone ? kExitOutputFailed : status;
}

}  // namespace

int writeConfiguration(CommandContext& context, QStringList args) {
    WriteOptions options;
    if (const QString problem = parseWriteOptions(context, args, options); !problem.isEmpty())
        return usageError(context, "write",
                          problem + "; give write FILE.Orvo [--yes] [--write-pin | --pin NNNN] "
                                    "[--radio file|keep|first|clear] [--no-verify] [--no-clock] [--no-reboot] "
                                    "[--log FILE.csv] [--no-backup] [--backup-dir DIR] [--table UNITS.csv --row N] "
                                    "or write --raw IN [--write-pin] [--no-verify] [--no-backup] [--backup-dir DIR]");
    HeadlessForm form;
    CommandLinePrompts prompts(context.err, options);
    ConfigurationEditor editor(form, prompts);
    ConfigBuffer buffer;
    const Loaded loaded = loadInput(context, "write", options.file, editor, buffer);
    if (loaded.status != kExitDone) return loaded.status;
    if (const int status = prepareLogFolder(context, options); status != kExitDone) return status;
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, "write", options.file, loaded);
        context.err << "; nothing was sent to the unit\n";
        return kExitRejected;
    }
    warnAboutKeptValues(context, "write", options.file, editor.keptValues());

    UnitConnection unit(context);
    WriteRecord record;
    record.configuration = QFileInfo(options.file).fileName();
    // One link from the first question to the reboot; without a unit the capability questions
    // would speak of a unit that is not there.
    if (unit.link().hold() != kLinkOk) {
        record.writeResult = kNoLink;  // the attempt is logged as the editor logs it
        return logWrite(context, options, record, unit.noUnit(context, "write"));
    }
    record.serialNumber = unit.link().handshakeSerial();
    if (!options.table.table.isEmpty()) {
        if (const int status = applyTableRow(context, "write", options.table, form, editor, record.serialNumber);
            status != kExitDone) {
            context.err << "orvo write: nothing was sent to the unit\n";
            return status;
        }
        record.configuration = tableRowLogName(record.configuration, options.table);
    }
    prompts.setUnreadablePinQuestion(unreadablePinQuestion(form.text(QStringLiteral("edtPinCode"))));
    UnitReading reading;
    if (const int status = backUpBeforeWrite(context, unit, options.backup, reading, record); status != kExitDone)
        return status;
    LinkQuestions onLink(unit.link());
    AnswersFromReading questions(reading, onLink);
    WritePlan plan;
    if (options.newPin.isEmpty()) {
        plan = checkBeforeWrite(editor, form, prompts, questions);
    } else {
        // The new PIN replaces the file's: the file's PIN is not asked about.
        editor.coupleManDown();
        plan.goOn = unitSupportAccepted(editor, form, prompts, questions);
    }
    if (!options.newPin.isEmpty() && plan.goOn) settleNewPin(context, questions, options, plan.writePin);
    if (questions.unanswered()) {
        // What the unit supports is not known: nothing is sent, and no question is put about it.
        context.err << "orvo write: the unit stopped answering the questions before the write (no reply to two "
                       "requests); nothing was sent to the unit. Check the connection and write again.\n";
        record.writeResult = kNoLink;
        return logWrite(context, options, record, kExitUnitFailed);
    }
    if (!plan.goOn) {
        if (prompts.pinUnanswered())
            context.err << "orvo write: the unit's SIM PIN could not be read, so whether the file's PIN is to be "
                           "written was not answered (give --write-pin to write it); nothing was sent to the unit\n";
        else
            context.err << "orvo write: a question was not answered Yes"
                        << (prompts.refused() ? " (give --yes to answer it Yes)" : "") << "; nothing was sent to the unit\n";
        return kExitRejected;
    }
    std::vector<EncodingFailure> failures;
    if (!editor.collect(buffer, &failures, CollectFor::Unit)) {
        for (const EncodingFailure& failure : failures)
            context.err << "orvo write: " << options.file << ": cannot encode " << failure.control << ": "
                        << failure.reason << "\n";
        context.err << "orvo write: nothing was sent to the unit\n";
        return kExitRejected;
    }
    if (plan.writePin && !options.newPin.isEmpty()) buffer.image().storePinText(options.newPin);
    if (options.radio) {
        if (const int status = takeUnitRadioCodes(context, unit, buffer, *options.radio); status != kExitDone)
            return status;
    }
    record.pinWritten = plan.writePin;
    if (const int status = writeAndVerify(context, unit, buffer, plan.writePin, options.verify, &record);
        status != kExitDone)
        return logWrite(context, options, record, status);
    const int status = logWrite(context, options, record, finishOnUnit(context, unit, options));
    context.out << "Wrote " << options.file << " to the unit" << (record.serialNumber.isEmpty() ? "" : " ")
                << record.serialNumber << (plan.writePin ? " with its PIN" : "")
                << (options.verify ? " and read it back unchanged" : "") << ".\n";
    printBackup(context, record);
    return status;
}

}  // namespace orvo::cli
