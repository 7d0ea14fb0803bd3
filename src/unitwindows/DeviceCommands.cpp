#include "unitwindows/DeviceCommands.h"

#include <QDir>

#include "device/ConnectionSetup.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "editor/TfrmMain.h"
#include "unitwindows/TfrmSetDateTime.h"
#include "unitwindows/VerifiedWrite.h"
#include "unitwindows/WriteSession.h"
#include "unitwindows/UnitAccess.h"
#include "form/ConfigurationEditor.h"
#include "form/KeptValues.h"
#include "form/Prompts.h"
#include "form/WritePreChecks.h"
#include "report/ReportHeader.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kReading = 13804;
constexpr int kReadDone = 13805;
constexpr int kReadFailed = 13806;
constexpr int kWriting = 15001;
constexpr int kWriteDone = 15002;
constexpr int kWrittenAndRebooting = 15003;
constexpr int kWriteFailedText = 15004;
constexpr int kNoUnit = 15005;
constexpr int kCannotConvert = 15101;
constexpr int kAskingUnit = 20101;
constexpr int kVerifying = 20102;
constexpr int kWriteCancelled = 20106;
constexpr int kWrittenRebootUnconfirmed = 20792;
constexpr int kWrittenUnverifiedRebootUnconfirmed = 20793;

}  // namespace

DeviceCommands::DeviceCommands(TfrmMain& window, UnitAccess& unit) : window_(window), unit_(unit) {
    window_.setMenuCommand("mnuCommRead", [this] { mnuCommReadClick(); });
    window_.setMenuCommand("mnuCommWrite", [this] { mnuCommWriteClick(); });
}

void DeviceCommands::mnuCommReadClick() {
    if (beforeRead_ && !beforeRead_()) return;
    window_.setStatusText(lookupText(kReading));
    // The read lands in a buffer of its own: a read that does not complete never reaches the
    // editor's configuration.
    ConfigBuffer received;
    const int result = unit_.runner.run(lookupText(kReading), [&](const TransferControl& control) {
        return ReadAll(unit_.link, received, control);
    });
    if (result == kNoLink) {
        noUnit();
        return;
    }
    if (result != kLinkOk) {
        failure(kReadFailed);
        return;
    }
    ConfigBuffer& buffer = window_.buffer();
    buffer.image().write(0, received.image().bytes());
    if (!window_.editor().applyImage(buffer)) {
        failure(kReadFailed);
        return;
    }
    buffer.fileState = FileState::ReadFromUnit;
    // The read's handshake told which unit this is.
    buffer.unitSerial = unit_.link.handshakeSerial();
    window_.showUnitSerial(buffer.unitSerial);
    window_.updateTitle(buffer.fileState, buffer.fileName);
    window_.setStatusText(lookupText(kReadDone));
    tellKeptValues(window_.editor().keptValues(), window_.prompts());
}

void DeviceCommands::mnuCommWriteClick() {
    if (beforeWrite_ && !beforeWrite_()) return;
    ConfigBuffer& buffer = window_.buffer();
    WriteRecord record;
    // The log names the configuration as the report's header does, without the changed mark:
    // the column names a file or a state, and "*" would read as part of the name.
    record.configuration = headerForFileState(buffer.fileState, buffer.fileName, false).fileName;
    // From the first question to the read-back, one link.
    WriteSession session(unit_.runner, unit_.link, window_.prompts());
    session.setStatusShown([this](const QString& text) { window_.setStatusText(text); });
    if (!session.open()) {
        record.writeResult = kNoLink;
        logWrite(record);
        noUnit();
        return;
    }
    record.serialNumber = session.serialNumber();
    window_.showUnitSerial(record.serialNumber);
    const QString configDirectory = configDirectory_ ? configDirectory_() : QString();
    if (!session.backUp(backupPlace(window_.valuesIniPath(), configDirectory), record)) return;
    const WritePlan plan = checkBeforeWrite(window_.editor(), window_.controls(), window_.prompts(), session.questions());
    if (plan.unanswered) {
        // The unit stopped answering the questions: nothing was written.
        record.writeResult = kNoLink;
        logWrite(record);
        noUnit();
        return;
    }
    if (!plan.goOn) return;

    if (!window_.editor().collect(buffer, nullptr, CollectFor::Unit)) {
        window_.prompts().ask(PromptKind::Error, lookupText(kCannotConvert), PromptButtons::Ok);
        return;
    }
    window_.setStatusText(lookupText(kWriting));
    record.pinWritten = plan.writePin;
    bool unitLost = false;
    const int result = unit_.runner.run(lookupText(kWriting), [&](const TransferControl& control) {
        return WriteAll(unit_.link, buffer, plan.writePin, control, &unitLost);
    });
    record.writeResult = result;
    record.cancelled = unit_.runner.cancelled();
    if (result == kNoLink) {
        logWrite(record);
        noUnit();
        return;
    }
    if (result != kLinkOk) {
        logWrite(record);
        // A unit unplugged in the middle holds a mix of old and new settings, as after Cancel.
        failure(kWriteFailedText,
                withRestoreAdvice(unit_.runner.cancelled() || unitLost ? lookupText(kWriteCancelled) : QString(),
                                  record.backupFile));
        return;
    }
    if (verifyAfterWriteEnabled(window_.valuesIniPath()) && !verifyWritten(plan.writePin, record)) return;
    session.close();
    logWrite(record);
    finishWrite(record.verified, record.backupFile);
}

bool DeviceCommands::verifyWritten(bool pinWritten, WriteRecord& record) {
    window_.setStatusText(lookupText(kVerifying));
    if (readBackWritten(unit_.runner, unit_.link, window_.buffer(), pinWritten, record)) return true;
    logWrite(record);
    failure(kWriteFailedText, withRestoreAdvice(readBackFailureText(record), record.backupFile));
    return false;
}

void DeviceCommands::logWrite(const WriteRecord& record) {
    if (writeLog_) writeLog_(record);
}

void DeviceCommands::finishWrite(bool verified, const QString& backupFile) {
    window_.setStatusText(lookupText(kWriteDone));
    TfrmSetDateTime clock(unit_.ports, window_.prompts(), unit_.anchor, &window_);
    clock.exec();
    const bool rebooting = unit_.runner.run(lookupText(kAskingUnit),
                                            [&](const TransferControl&) { return rebootUnit(unit_.link); });
    if (!rebooting) {
        const int text = verified ? kWrittenRebootUnconfirmed : kWrittenUnverifiedRebootUnconfirmed;
        window_.setStatusText(lookupText(text));
        window_.prompts().ask(PromptKind::Warning, withBackupNamed(lookupText(text), backupFile), PromptButtons::Ok);
        return;
    }
    window_.setStatusText(lookupText(kWrittenAndRebooting));
    window_.prompts().ask(PromptKind::Information, withBackupNamed(lookupText(kWrittenAndRebooting), backupFile),
                          PromptButtons::Ok);
}

// The status bar says that no unit answered; the box adds what the user can do about it (a
// missing udev rule, a unit without a port) when the ports know.
void DeviceCommands::noUnit() {
    window_.setStatusText(lookupText(kNoUnit));
    window_.prompts().ask(PromptKind::Error, noConnectionText(unit_.ports), PromptButtons::Ok);
}

void DeviceCommands::failure(int textId, const QString& detail) {
    window_.setStatusText(lookupText(textId));
    const QString text = detail.isEmpty() ? lookupText(textId) : lookupText(textId) + QStringLiteral("\n\n") + detail;
    window_.prompts().ask(PromptKind::Error, text, PromptButtons::Ok);
}

}  // namespace orvo
