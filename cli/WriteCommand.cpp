// write FILE.Orvo: the editor's Write from the command line. The file is applied as Open
// applies it; the write job then asks the questions before a write (printed here; a question
// needs --yes), writes the configuration, reads it back and compares it, sets the unit's clock
// and reboots the unit.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "BackupSupport.h"
#include "ConfigurationInput.h"
#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "HistorySupport.h"
#include "InputFiles.h"
#include "TableRow.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"
#include "device/RadioCodeChoice.h"
#include "device/ServiceRequests.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/Prompts.h"
#include "model/ConfigBuffer.h"
#include "settings/WritableFolder.h"
#include "history/ProgrammingHistory.h"
#include "unit/WriteJob.h"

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

// The questions of the editor, printed and answered by what they ask: what the unit cannot
// carry out only with --yes; the PIN question by --write-pin (Yes) or its absence (No: the unit
// keeps its PIN). When the unit's PIN could not be read, only --write-pin answers (without it
// nothing is sent), or --pin, whose PIN is written then.
class CommandLinePrompts : public Prompts {
public:
    CommandLinePrompts(QTextStream& err, const WriteOptions& options) : err_(err), options_(options) {}

    PromptAnswer ask(PromptKind, const QString& text, PromptButtons buttons, QuestionId question) override {
        switch (question) {
        case QuestionId::WriteWithoutBackup:
            return PromptAnswer::No;  // refused; the command says why once the job has ended
        case QuestionId::PinUnreadable:
            if (!options_.newPin.isEmpty()) {
                err_ << "orvo write: the unit's SIM PIN could not be read; the PIN of --pin is written.\n";
                return PromptAnswer::Yes;
            }
            print(text);
            if (options_.writePin) return answered(PromptAnswer::Yes, "  -> yes (--write-pin)\n");
            pinUnanswered_ = true;
            return answered(PromptAnswer::Cancel, "  -> not answered: give --write-pin to write the file's PIN\n");
        case QuestionId::ReplacePin:
            print(text);
            return options_.writePin
                       ? answered(PromptAnswer::Yes, "  -> yes (--write-pin)\n")
                       : answered(PromptAnswer::No,
                                  "  -> no: the unit keeps its PIN (give --write-pin to write the file's)\n");
        case QuestionId::None:
            print(text);
            return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
        default:
            print(text);
            if (options_.yes) return answered(PromptAnswer::Yes, "  -> yes (--yes)\n");
            refused_ = true;
            return PromptAnswer::No;
        }
    }

    bool refused() const { return refused_; }
    bool pinUnanswered() const { return pinUnanswered_; }

private:
    void print(QString text) {
        text.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).replace('\r', '\n');
        err_ << "orvo write: " << text << "\n";
    }
    PromptAnswer answered(PromptAnswer answer, const char* note) {
        err_ << note;
        return answer;
    }

    QTextStream& err_;
    const WriteOptions& options_;
    bool refused_ = false;
    bool pinUnanswered_ = false;
};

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

// What the options ask of the write job. `rowStatus` receives the status of a table row that
// was refused.
WritePolicy writePolicy(CommandContext& context, const WriteOptions& options, HeadlessForm& form,
                        ConfigurationEditor& editor, int& rowStatus) {
    WritePolicy policy;
    if (!options.newPin.isEmpty()) {
        // The new PIN replaces the file's: the file's PIN is not asked about.
        policy.pinSource = PinSource::Replacement;
        policy.pin = options.newPin;
        policy.coupleManDown = true;
    }
    policy.radio = options.radio;
    policy.verify = options.verify;
    const QString configuration = QFileInfo(options.file).fileName();
    policy.historyFile = configuration;
    if (!options.table.table.isEmpty()) policy.tableRow = options.table.row;
    policy.prepareForUnit = [&, configuration](const QString& serial, WriteRecord& record, WritePolicy&) {
        record.configuration = configuration;
        if (options.table.table.isEmpty()) return true;
        rowStatus = applyTableRow(context, "write", options.table, form, editor, serial);
        if (rowStatus != kExitDone) {
            context.err << "orvo write: nothing was sent to the unit\n";
            return false;
        }
        record.configuration = tableRowLogName(configuration, options.table);
        return true;
    };
    if (!options.logPath.isEmpty())
        policy.log = [&options, configuration](const WriteRecord& record, bool, QString* error) {
            WriteRecord named = record;
            if (named.configuration.isEmpty()) named.configuration = configuration;  // no unit answered
            return appendProgrammingLog(options.logPath, named, error);
        };
    if (options.clock)
        policy.setClock = [](DeviceLink& link, WriteSteps& steps) {
            return steps.run(WriteStep::Clock, [&link](const TransferControl&) {
                return setUnitClock(link, QDateTime::currentDateTime());
            }) == kLinkOk;
        };
    policy.restart = options.reboot;
    return policy;
}

// Why nothing was sent, when a question or the table row stopped the write.
int explainStop(CommandContext& context, const WriteOutcome& outcome, const CommandLinePrompts& prompts,
                int rowStatus) {
    if (outcome.refusal == WriteRefusal::Preparation) return rowStatus;
    if (prompts.pinUnanswered())
        context.err << "orvo write: the unit's SIM PIN could not be read, so whether the file's PIN is to be "
                       "written was not answered (give --write-pin to write it); nothing was sent to the unit\n";
    else
        context.err << "orvo write: a question was not answered Yes"
                    << (prompts.refused() ? " (give --yes to answer it Yes)" : "") << "; nothing was sent to the unit\n";
    return kExitRejected;
}

// The clock and the restart after a write that went through.
int explainFinish(CommandContext& context, const WriteOptions& options, const WriteOutcome& outcome) {
    int status = kExitDone;
    if (outcome.clockSet == false) {
        context.err << "orvo write: the configuration was written and verified, but the unit did not accept "
                       "the clock; set it with 'orvo clock'.\n";
        status = kExitUnitFailed;
    }
    if (options.reboot && !outcome.restarted) {
        context.err << "orvo write: the configuration was written and verified, but the unit did not acknowledge "
                       "the reboot; restart it with 'orvo reboot' or switch it off and on.\n";
        status = kExitUnitFailed;
    }
    return status;
}

// The status of the command with the log's own failure.
int withLog(CommandContext& context, const WriteOptions& options, const WriteOutcome& outcome, int status) {
    if (outcome.logged) return status;
    context.err << "orvo write: the programming log " << options.logPath << " could not be extended ("
                << outcome.logError << "); the write itself "
                << (outcome.end == WriteEnd::Written ? "succeeded" : "failed") << ".\n";
    return status == kExitDone ? kExitOutputFailed : status;
}

// One line when the write's history entry could not be uploaded (or kept at all).
void tellHistoryNote(CommandContext& context, const WriteOutcome& outcome) {
    if (!outcome.historyNote.isEmpty()) context.err << "orvo write: " << outcome.historyNote << "\n";
}

int writeRaw(CommandContext& context, QStringList args) {
    const bool writePin = args.removeAll(QStringLiteral("--write-pin")) > 0;
    const bool verify = args.removeAll(QStringLiteral("--no-verify")) == 0;
    BackupOptions backup;
    const QString problem = takeBackupOptions(context, args, backup);
    if (!problem.isEmpty() || args.size() != 1 || args[0].startsWith('-'))
        return usageError(context, "write",
                          (problem.isEmpty() ? QString() : problem + "; ") + "give " ORVO_WRITE_RAW_SYNOPSIS);
    const QString in = args[0];
    if (const int status = checkInputFile(context, "write", in); status != kExitDone) return status;
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        context.err << "orvo write: " << in << ": cannot be read: " << file.errorString() << "\n";
        return kExitInputMissing;
    }
    if (file.size() != kImageSize) {
        context.err << "orvo write: " << in << ": not a device image: it has " << file.size()
                    << " bytes, an image has " << kImageSize << "; nothing was written to the unit\n";
        return kExitInputMissing;
    }
    const QByteArray image = file.read(kImageSize);
    if (image.size() != kImageSize) {
        context.err << "orvo write: " << in << ": cannot be read: " << file.errorString() << "\n";
        return kExitInputMissing;
    }
    ConfigBuffer buffer;
    buffer.reset();
    buffer.image().write(0, image);
    WritePolicy policy;
    if (!setBackupPolicy(context, backup, policy)) return kExitInputMissing;
    policy.pinSource = writePin ? PinSource::Configuration : PinSource::UnitKeeps;
    policy.verify = verify;
    policy.restart = false;
    policy.history = historyPlaces(historyAppDir(context));
    policy.historyFile = QFileInfo(in).fileName();
    UnitConnection unit(context);
    TerminalSteps steps(context);
    UnwatchedPrompts noQuestions;  // an image is written as it is; a missing backup is refused
    WriteJob job(unit.link(), steps, noQuestions);
    const WriteOutcome outcome = job.writeImage(buffer, policy);
    tellHistoryNote(context, outcome);
    if (outcome.end != WriteEnd::Written) return explainWriteEnd(context, unit, outcome, backup.root, in);
    const WriteRecord& record = outcome.record;
    context.out << "Wrote " << in << " to the unit " << record.serialNumber
                << (writePin ? ", with its PIN" : ", PIN left as it was")
                << (verify ? ", and read it back unchanged" : "") << ". Run 'orvo reboot' so the unit starts with it.\n";
    printBackup(context, record);
    return kExitDone;
}

int writeConfiguration(CommandContext& context, QStringList args) {
    WriteOptions options;
    if (const QString problem = parseWriteOptions(context, args, options); !problem.isEmpty())
        return usageError(context, "write",
                          problem + "; give " ORVO_WRITE_SYNOPSIS " or " ORVO_WRITE_RAW_SYNOPSIS);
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

    int rowStatus = kExitDone;
    WritePolicy policy = writePolicy(context, options, form, editor, rowStatus);
    if (!setBackupPolicy(context, options.backup, policy)) return kExitInputMissing;
    policy.history = historyPlaces(historyAppDir(context));
    UnitConnection unit(context);
    TerminalSteps steps(context);
    WriteJob job(unit.link(), steps, prompts);
    const WriteOutcome outcome = job.write(editor, form, buffer, policy);
    tellHistoryNote(context, outcome);
    if (outcome.end == WriteEnd::Refused &&
        (outcome.refusal == WriteRefusal::Question || outcome.refusal == WriteRefusal::Preparation))
        return explainStop(context, outcome, prompts, rowStatus);
    if (outcome.end != WriteEnd::Written)
        return withLog(context, options, outcome,
                       explainWriteEnd(context, unit, outcome, options.backup.root, options.file));
    const int status = withLog(context, options, outcome, explainFinish(context, options, outcome));
    const WriteRecord& record = outcome.record;
    context.out << "Wrote " << options.file << " to the unit" << (record.serialNumber.isEmpty() ? "" : " ")
                << record.serialNumber << (record.pinWritten ? " with its PIN" : "")
                << (options.verify ? " and read it back unchanged" : "") << ".\n";
    printBackup(context, record);
    return status;
}

}  // namespace

int runWrite(CommandContext& context) {
    QStringList args = context.args;
    if (args.removeAll(QStringLiteral("--raw")) > 0) return writeRaw(context, args);
    return writeConfiguration(context, args);
}

}  // namespace orvo::cli
