/*
 * Runs a whole write as a fixed sequence of stages on one held link: hold, serial check, optional
 * preparation, backup read and save, the questions before the write, collect, radio codes, send,
 * read-back, then clock and restart. Every exchange with the unit goes through WriteSteps::run, so
 * the caller decides which thread does it, and cancel is read from the steps afterwards. Each
 * stage either returns true to go on or settles the outcome through end, which records history and
 * logs, or through refuse, which does neither. configuration_ and collected_ carry the current
 * write's buffer to recordInHistory and hold only while run is under way.
 */
#include "unit/WriteJob.h"

#include <QDir>
#include <QFile>

#include "device/ConfigTransfer.h"
#include "device/DeviceLink.h"
#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "form/ConfigurationEditor.h"
#include "form/EditorFields.h"
#include "form/Prompts.h"
#include "form/WritePreChecks.h"
#include "history/HistoryEntry.h"
#include "history/ProgrammingHistory.h"
#include "model/ConfigBuffer.h"
#include "texts/StringTable.h"
#include "unit/WriteVerify.h"

namespace orvo {
namespace {

// Numbers of texts in the string table, filled in by formatText or read with lookupText.
constexpr int kNoBackupQuestion = 20701;
constexpr int kBackupReadFailed = 20702;
constexpr int kBackupNotSaved = 20703;
constexpr int kBackupNotConverted = 20716;

// The questions on the link, each one step of its own (the window runs it in its worker).
class StepQuestions : public UnitQuestions {
public:
    // Wraps LinkQuestions so that each question is a Question step of its own; the unanswered flag
    // is read from it directly, outside any step.
    StepQuestions(WriteSteps& steps, DeviceLink& link) : steps_(steps), onLink_(link) {}

    bool supportsServerText() override { return ask([this] { return onLink_.supportsServerText(); }); }
    bool supportsManDown() override { return ask([this] { return onLink_.supportsManDown(); }); }
    bool supportsAreaTracking() override { return ask([this] { return onLink_.supportsAreaTracking(); }); }
    bool readPin(QString& pin) override { return ask([this, &pin] { return onLink_.readPin(pin); }); }
    bool unanswered() const override { return onLink_.unanswered(); }

private:
    template <typename Probe>
    bool ask(Probe probe) {
        // The probe's bool crosses run as 1 or 0 and is turned back into a bool here.
        return steps_.run(WriteStep::Question, [&](const TransferControl&) { return probe() ? 1 : 0; }) != 0;
    }

    WriteSteps& steps_;
    LinkQuestions onLink_;
};

// The reason shown in the question about writing without a backup. None means the read itself did
// not complete (saveBackup was never called), so the read-failed text is used; NotSaved puts the
// system's reason on a line of its own below the folder's text.
QString backupProblem(BackupFailure failure, const QString& error, const QString& root) {
    switch (failure) {
    case BackupFailure::NotConverted:
        return formatText(kBackupNotConverted, {error});
    case BackupFailure::NotSaved:
        return formatText(kBackupNotSaved, {QDir::toNativeSeparators(root)}) + QLatin1Char('\n') + error;
    case BackupFailure::None:
        break;
    }
    return lookupText(kBackupReadFailed);
}

}  // namespace

// The link held from the first question to the end of the write; let go in the steps' thread,
// which is the one that opened it.
class WriteJob::Hold {
public:
    Hold(WriteSteps& steps, DeviceLink& link) : steps_(steps), link_(link) {}
    ~Hold() { release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    bool open() {
        // Set before the attempt, so a failed hold still gets its Release step when the Hold is
        // destroyed.
        held_ = true;
        return steps_.run(WriteStep::Open, [this](const TransferControl&) { return link_.hold(); }) == kLinkOk;
    }
    void release() {
        // A second release does nothing: finish may release early, and the destructor then skips
        // the Release step.
        if (!held_) return;
        held_ = false;
        steps_.run(WriteStep::Release, [this](const TransferControl&) {
            link_.release();
            return 0;
        });
    }

private:
    WriteSteps& steps_;
    DeviceLink& link_;
    bool held_ = false;
};

WriteOutcome WriteJob::write(ConfigurationEditor& editor, Controls& controls, ConfigBuffer& buffer,
                             const WritePolicy& policy) {
    return run(Configuration{&editor, &controls, buffer}, policy);
}

WriteOutcome WriteJob::writeImage(const ConfigBuffer& buffer, const WritePolicy& policy) {
    // The caller's buffer is const, so this copy is what the radio codes may be read into.
    ConfigBuffer image = buffer;
    return run(Configuration{nullptr, nullptr, image}, policy);
}

WriteOutcome WriteJob::run(Configuration configuration, WritePolicy policy) {
    // Points at run's own parameter: it stays valid only until run returns, which covers every
    // call of recordInHistory made through end.
    configuration_ = &configuration;
    collected_ = !configuration.editor;  // an image goes as it is
    WriteOutcome outcome;
    WriteRecord& record = outcome.record;
    // Made after configuration_ is set and destroyed when run returns, so every return path
    // releases the link in a step.
    Hold hold(steps_, link_);
    if (!hold.open()) {
        record.writeResult = kNoLink;
        end(outcome, WriteEnd::NoUnit, policy);
        return outcome;
    }
    record.serialNumber = link_.handshakeSerial();
    // Another unit ends the write without end: it is neither logged nor recorded in the history.
    if (!policy.expectedSerial.isEmpty() && record.serialNumber != policy.expectedSerial) {
        outcome.end = WriteEnd::OtherUnit;
        return outcome;
    }
    // The policy is run's own copy, so what prepareForUnit settles for this unit never reaches the
    // caller's policy.
    if (policy.prepareForUnit && !policy.prepareForUnit(record.serialNumber, record, policy)) {
        refuse(outcome, WriteRefusal::Preparation);
        return outcome;
    }
    UnitReading reading;
    if (!backUp(policy, reading, outcome)) return outcome;
    if (configuration.editor) {
        if (!askBeforeWrite(configuration, reading, policy, outcome)) return outcome;
    } else {
        // An image puts no questions: its PIN block goes only with PinSource::Configuration;
        // Replacement and UnitKeeps both leave it out.
        record.pinWritten = policy.pinSource == PinSource::Configuration;
    }
    if (policy.radio && !takeRadioCodes(configuration.buffer, *policy.radio, policy, outcome)) return outcome;
    sendAndVerify(configuration.buffer, policy, outcome);
    // Clock and restart follow only a write that ended Written, including one left unverified
    // because the policy skips the read-back.
    if (outcome.end == WriteEnd::Written) finish(policy, outcome, hold);
    return outcome;
}

bool WriteJob::backUp(const WritePolicy& policy, UnitReading& reading, WriteOutcome& outcome) {
    if (!policy.backup) return true;
    QString error;
    BackupFailure failure = BackupFailure::None;
    QString path;
    steps_.run(WriteStep::BackingUp, [&](const TransferControl& control) {
        readUnitBeforeWrite(link_, reading, control);
        // Only a complete read is saved; an incomplete one leaves path empty and failure None.
        if (reading.complete())
            path = saveBackup(policy.valuesIniPath, reading.buffer, policy.backupRoot, link_.handshakeSerial(), error,
                              failure);
        return reading.result;
    });
    if (!path.isEmpty()) {
        outcome.record.backupFile = QDir::toNativeSeparators(path);
        return true;
    }
    // Cancel during the backup's read stops the write itself.
    if (steps_.cancelled()) {
        refuse(outcome, WriteRefusal::Cancelled);
        return false;
    }
    // A vanished unit ends the write without asking, while any other failure (incomplete read,
    // conversion, saving) is put to the user.
    if (reading.result == kNoLink) {
        outcome.record.writeResult = kNoLink;
        end(outcome, WriteEnd::NoUnit, policy);
        return false;
    }
    outcome.backupFailure = failure;
    outcome.backupError = error;
    const QString question = formatText(kNoBackupQuestion, {backupProblem(failure, error, policy.backupRoot)});
    // No is the default. Yes goes on with backupFile left empty, while backupFailure and
    // backupError still tell what went wrong.
    if (prompts_.ask(PromptKind::Warning, question, PromptButtons::YesNoDefaultNo, QuestionId::WriteWithoutBackup) ==
        PromptAnswer::Yes)
        return true;
    refuse(outcome, WriteRefusal::Backup);
    return false;
}

bool WriteJob::askBeforeWrite(Configuration configuration, const UnitReading& reading, const WritePolicy& policy,
                              WriteOutcome& outcome) {
    ConfigurationEditor& editor = *configuration.editor;
    Controls& controls = *configuration.controls;
    StepQuestions onLink(steps_, link_);
    // The reading is consulted first; only what a complete reading cannot tell becomes a Question
    // step on the link, and man down always does.
    AnswersFromReading questions(reading, onLink);
    WritePlan plan;
    if (policy.pinSource == PinSource::Configuration) {
        plan = checkBeforeWrite(editor, controls, prompts_, questions);
    } else {
        // The coupling comes before the questions so that they see the boxes as they will be
        // collected.
        if (policy.coupleManDown) editor.coupleManDown();
        plan.goOn = unitSupportAccepted(editor, controls, prompts_, questions);
        if (plan.goOn && policy.pinSource == PinSource::Replacement)
            plan = settleReplacementPin(prompts_, questions, policy.pin, policy.askBeforeReplacingPin);
    }
    // What the unit supports is not known: nothing is sent, and no question is put about it.
    if (questions.unanswered()) {
        // This is checked before goOn, so an unanswered question overrides any refusal the
        // questions produced and the write ends as NoUnit, with the handshake's serial still in
        // the record.
        outcome.unanswered = true;
        outcome.record.writeResult = kNoLink;
        end(outcome, WriteEnd::NoUnit, policy);
        return false;
    }
    if (!plan.goOn) {
        refuse(outcome, WriteRefusal::Question);
        return false;
    }
    // Collected after the questions: the man-down coupling may have changed the boxes.
    if (!editor.collect(configuration.buffer, &outcome.encodingFailures, CollectFor::Unit)) {
        refuse(outcome, WriteRefusal::Values);
        return false;
    }
    // From here on, recordInHistory stores this buffer as what was written.
    collected_ = true;
    // A replacement PIN goes into the collected image only now; if storePinText fails, the PIN is
    // not written and pinWritten says so.
    if (plan.writePin && policy.pinSource == PinSource::Replacement)
        plan.writePin = configuration.buffer.image().storePinText(policy.pin);
    outcome.record.pinWritten = plan.writePin;
    return true;
}

bool WriteJob::takeRadioCodes(ConfigBuffer& buffer, RadioCodeChoice choice, const WritePolicy& policy,
                              WriteOutcome& outcome) {
    // keptPositions turns the choice into the first and last positions handed to ReadRadioCodes
    // along with the buffer.
    const KeptPositions kept = keptPositions(choice);
    const auto result = LinkResult(steps_.run(WriteStep::RadioCodes, [&](const TransferControl&) {
        return ReadRadioCodes(link_, buffer, kept.first, kept.last);
    }));
    if (result == kLinkOk) return true;
    // kNoLink ends as NoUnit; any other failure refuses, with nothing sent yet.
    if (result == kNoLink) {
        outcome.record.writeResult = kNoLink;
        end(outcome, WriteEnd::NoUnit, policy);
    } else {
        refuse(outcome, WriteRefusal::RadioCodes);
    }
    return false;
}

void WriteJob::sendAndVerify(const ConfigBuffer& buffer, const WritePolicy& policy, WriteOutcome& outcome) {
    WriteRecord& record = outcome.record;
    // The PIN decision made earlier drives both the write and the read-back.
    const bool writePin = record.pinWritten;
    bool unitLost = false;
    record.writeResult = LinkResult(steps_.run(WriteStep::Writing, [&](const TransferControl& control) {
        return WriteAll(link_, buffer, writePin, control, &unitLost);
    }));
    record.cancelled = steps_.cancelled();
    outcome.unitLost = unitLost;
    // Any result other than kLinkOk or kNoLink, cancel included, ends as PartlyWritten.
    if (record.writeResult == kNoLink) return end(outcome, WriteEnd::NoUnit, policy);
    if (record.writeResult != kLinkOk) return end(outcome, WriteEnd::PartlyWritten, policy);
    // Without a read-back, Written leaves verified false, which the history records as Unverified.
    if (!policy.verify) return end(outcome, WriteEnd::Written, policy);
    VerifyOutcome verify;
    steps_.run(WriteStep::Verifying, [&](const TransferControl& control) {
        verify = VerifyWrite(link_, buffer, writePin, control);
        return verify.result;
    });
    // verified means the read-back ran, not that it matched; verifyResult and differences tell how
    // it went.
    record.verified = true;
    record.verifyResult = verify.result;
    record.differences = verify.differenceNames();
    end(outcome, verify.result == kLinkOk ? WriteEnd::Written : WriteEnd::NotVerified, policy);
}

void WriteJob::finish(const WritePolicy& policy, WriteOutcome& outcome, Hold& hold) {
    // The early release leaves the Hold's destructor nothing to do.
    if (policy.releaseBeforeClock) hold.release();
    // setClock also receives the steps, so it can run steps of its own.
    if (policy.setClock) outcome.clockSet = policy.setClock(link_, steps_);
    if (policy.restart)
        outcome.restarted =
            steps_.run(WriteStep::Restart, [this](const TransferControl&) { return rebootUnit(link_) ? 1 : 0; }) != 0;
}

void WriteJob::end(WriteOutcome& outcome, WriteEnd how, const WritePolicy& policy) {
    outcome.end = how;
    // Stays true unless a log is set and refuses the line, so a write without a log counts as
    // logged.
    outcome.logged = true;
    // The history entry comes before the log line, for every end, whether or not any block was
    // sent.
    recordInHistory(policy, outcome);
    if (!policy.log) return;
    QString error;
    outcome.logged = policy.log(outcome.record, outcome.sent(), &error);
    outcome.logError = error;
}

namespace {

HistoryResult historyResult(const WriteOutcome& outcome) {
    // Written splits by whether the read-back ran; a differing or incomplete read-back counts as
    // partly written, like an unacknowledged block; every end before sending is Failed.
    switch (outcome.end) {
    case WriteEnd::Written:
        return outcome.record.verified ? HistoryResult::Verified : HistoryResult::Unverified;
    case WriteEnd::PartlyWritten:
    case WriteEnd::NotVerified:
        return HistoryResult::PartlyWritten;
    case WriteEnd::NoUnit:
    case WriteEnd::OtherUnit:
    case WriteEnd::Refused:
        break;
    }
    return HistoryResult::Failed;
}

QByteArray fileBytes(const QString& nativePath) {
    // An empty path (no backup kept) or a file that cannot be opened gives empty bytes.
    QFile file(QDir::fromNativeSeparators(nativePath));
    return !nativePath.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A unit that answered is recorded whatever became of the write; an attempt that found none
// concerns no unit.
void WriteJob::recordInHistory(const WritePolicy& policy, WriteOutcome& outcome) {
    const WriteRecord& record = outcome.record;
    // A NoUnit without a serial number is skipped; a NoUnit after the handshake gave a serial,
    // such as one from unanswered questions, is recorded as Failed.
    if (!policy.history || (outcome.end == WriteEnd::NoUnit && record.serialNumber.isEmpty())) return;
    HistoryEntry entry = newHistoryEntry();
    entry.serial = record.serialNumber;
    entry.configuration = policy.historyFile;
    entry.tableRow = policy.tableRow;
    entry.result = historyResult(outcome);
    entry.pinWritten = record.pinWritten;
    entry.before = fileBytes(record.backupFile);
    // An editor write that ended before its collect, such as one with unanswered questions, stores
    // no written bytes, only the backup's.
    if (collected_) {
        const ConfigBuffer& buffer = configuration_->buffer;
        // Only usedLength bytes of the record stream are stored, not the whole buffer.
        entry.written = QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), buffer.usedLength());
        if (configuration_->controls) entry.exportText = fieldLines(*configuration_->controls);
    }
    HistoryOutcome kept;
    steps_.run(WriteStep::Record, [&](const TransferControl&) {
        // Built and destroyed within the Record step, so the history exists only in the thread
        // that runs the steps.
        ProgrammingHistory history(*policy.history);
        kept = history.record(entry);
        return 0;
    });
    outcome.historyNote = kept.summary();
}

// Sets only end and refusal: a refusal is neither logged nor recorded in the history.
void WriteJob::refuse(WriteOutcome& outcome, WriteRefusal refusal) {
    outcome.end = WriteEnd::Refused;
    outcome.refusal = refusal;
}

}  // namespace orvo
