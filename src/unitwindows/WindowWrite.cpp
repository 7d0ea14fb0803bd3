/*
 * Runs the write job's steps in the transfer runner, reads the backup and read-back switches from
 * the value lists, and turns a WriteOutcome into status-bar text and message boxes. RunnerSteps
 * maps each WriteStep to a status text through stepText, and only the opening, backup, writing and
 * verifying steps are also named in the status bar as they begin. withBackupNamed and
 * withRestoreAdvice append the backup file to the messages that tellWriteOutcome builds, and
 * tellWriteOutcome picks an error, warning or information box by how the write ended.
 */
#include "unitwindows/WindowWrite.h"

#include "device/ConnectionSetup.h"
#include "device/LinkResult.h"
#include "form/Prompts.h"
#include "settings/OrvoIni.h"
#include "texts/StringTable.h"
#include "unitwindows/TransferRunner.h"

namespace orvo {
namespace {

constexpr int kReadFailed = 13806;
constexpr int kWriting = 15001;
constexpr int kWriteDone = 15002;
constexpr int kWrittenAndRebooting = 15003;
constexpr int kWriteFailedText = 15004;
constexpr int kNoUnit = 15005;
constexpr int kCannotConvert = 15101;
constexpr int kAskingUnit = 20101;
constexpr int kVerifying = 20102;
constexpr int kDifferencesFound = 20103;
constexpr int kReadBackIncomplete = 20104;
constexpr int kWriteCancelled = 20106;
constexpr int kBackupNamed = 20704;
constexpr int kBackingUp = 20706;
constexpr int kRestoreAdvice = 20772;
constexpr int kWrittenRebootUnconfirmed = 20792;
constexpr int kWrittenUnverifiedRebootUnconfirmed = 20793;

// The runner's status text of a step, and whether the status bar names it as it begins.
struct StepText {
    int text;
    bool shown;
};

// The steps without a text of their own fall through to the asking text with shown false, so the
// runner's dialog still has a text while the status bar keeps what it showed.
StepText stepText(WriteStep step) {
    switch (step) {
    case WriteStep::Open:
        return {kAskingUnit, true};
    case WriteStep::BackingUp:
        return {kBackingUp, true};
    case WriteStep::Writing:
        return {kWriting, true};
    case WriteStep::Verifying:
        return {kVerifying, true};
    case WriteStep::Question:
    case WriteStep::RadioCodes:
    case WriteStep::Release:
    case WriteStep::Clock:
    case WriteStep::Restart:
        break;
    }
    return {kAskingUnit, false};
}

bool settingOff(const OrvoIni& ini, const char* key) {
    // Only an explicit "0" after trimming counts as off, so both settings read as on for any other
    // value.
    return ini.readString(QStringLiteral("Setup"), QString::fromLatin1(key)).trimmed() == QLatin1String("0");
}

QString readBackFailureText(const WriteRecord& record) {
    if (record.verifyResult == kWriteIncomplete)
        return lookupText(kDifferencesFound) + QLatin1Char('\n') + record.differences.join('\n');
    return lookupText(kReadBackIncomplete);
}

}  // namespace

int RunnerSteps::run(WriteStep step, const std::function<int(const TransferControl&)>& work) {
    const StepText text = stepText(step);
    // showStatus_ may be an empty std::function, so it is called only when set; the runner gets
    // the step's text either way.
    if (text.shown && showStatus_) showStatus_(lookupText(text.text));
    return runner_.run(lookupText(text.text), work);
}

bool RunnerSteps::cancelled() const { return runner_.cancelled(); }

void setBackupAndVerify(WritePolicy& policy, const QString& valuesIniPath, const QString& configDirectory) {
    OrvoIni ini;
    ini.setPath(valuesIniPath);
    policy.backup = !settingOff(ini, "BackupBeforeWrite");
    policy.backupRoot = backupRoot(configDirectory);
    policy.valuesIniPath = valuesIniPath;
    policy.verify = !settingOff(ini, "VerifyAfterWrite");
}

QString withBackupNamed(const QString& text, const QString& backupFile) {
    // With no backup file the message comes back unchanged.
    if (backupFile.isEmpty()) return text;
    return text + QStringLiteral("\n\n") + formatText(kBackupNamed, {backupFile});
}

QString withRestoreAdvice(const QString& detail, const QString& backupFile) {
    if (backupFile.isEmpty()) return detail;
    // The backup path fills both placeholders of the advice; an empty detail gives the advice
    // alone, otherwise the detail, a blank line, then the advice.
    const QString advice = formatText(kRestoreAdvice, {backupFile, backupFile});
    return detail.isEmpty() ? advice : detail + QStringLiteral("\n\n") + advice;
}

void tellWriteOutcome(const WriteOutcome& outcome, Prompts& prompts, const UnitPorts& ports,
                      const std::function<void(const QString&)>& showStatus, bool boxOnSuccess) {
    const WriteRecord& record = outcome.record;
    // Puts the text id's text in the status bar and shows the message in an error box, with the
    // detail after a blank line when there is one.
    const auto fail = [&](int textId, const QString& message, const QString& detail) {
        showStatus(lookupText(textId));
        prompts.ask(PromptKind::Error, detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail,
                    PromptButtons::Ok);
    };
    switch (outcome.end) {
    case WriteEnd::NoUnit:
        // The box adds what the user can do about it (a missing udev rule, a unit without a
        // port) when the ports know.
        fail(kNoUnit, noConnectionText(ports), {});
        return;
    case WriteEnd::OtherUnit:
        // OtherUnit shows neither a status text nor a box.
        return;
    case WriteEnd::Refused:
        // A Values refusal gets a box without a status text, a RadioCodes refusal gets both, and
        // any other refusal returns without telling anything.
        if (outcome.refusal == WriteRefusal::Values)
            prompts.ask(PromptKind::Error, lookupText(kCannotConvert), PromptButtons::Ok);
        if (outcome.refusal == WriteRefusal::RadioCodes) fail(kReadFailed, lookupText(kReadFailed), {});
        return;
    case WriteEnd::PartlyWritten:
        // A unit unplugged in the middle holds a mix of old and new settings, as after Cancel.
        fail(kWriteFailedText, lookupText(kWriteFailedText),
             withRestoreAdvice(record.cancelled || outcome.unitLost ? lookupText(kWriteCancelled) : QString(),
                               record.backupFile));
        return;
    case WriteEnd::NotVerified:
        // The read-back's differences or its incomplete text, followed by the restore advice when
        // a backup exists.
        fail(kWriteFailedText, lookupText(kWriteFailedText), withRestoreAdvice(readBackFailureText(record), record.backupFile));
        return;
    case WriteEnd::Written:
        break;
    }
    // A restarted unit gets the rebooting text; otherwise a verified write gets the
    // reboot-unconfirmed text, and an unverified one the text that names both.
    const int text = outcome.restarted ? kWrittenAndRebooting
                     : record.verified ? kWrittenRebootUnconfirmed
                                       : kWrittenUnverifiedRebootUnconfirmed;
    showStatus(lookupText(text));
    // The box is an information box only when the unit restarted, a warning otherwise.
    if (boxOnSuccess)
        prompts.ask(outcome.restarted ? PromptKind::Information : PromptKind::Warning,
                    withBackupNamed(lookupText(text), record.backupFile), PromptButtons::Ok);
}

QString writeDoneText() { return lookupText(kWriteDone); }

}  // namespace orvo
