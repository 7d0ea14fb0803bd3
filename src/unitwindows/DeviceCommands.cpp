#include "unitwindows/DeviceCommands.h"

#include <QDir>
#include <QFileInfo>

#include "device/ConnectionSetup.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "editor/TfrmMain.h"
#include "unitwindows/TfrmSetDateTime.h"
#include "unitwindows/WindowWrite.h"
#include "unitwindows/UnitAccess.h"
#include "form/ConfigurationEditor.h"
#include "form/KeptValues.h"
#include "form/Prompts.h"
#include "report/ReportHeader.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kReading = 13804;
constexpr int kReadDone = 13805;
constexpr int kReadFailed = 13806;
constexpr int kNoUnit = 15005;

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
    WritePolicy policy;
    setBackupAndVerify(policy, window_.valuesIniPath(), configDirectory_ ? configDirectory_() : QString());
    // The log names the configuration as the report's header does, without the changed mark:
    // the column names a file or a state, and "*" would read as part of the name.
    const QString configuration = headerForFileState(buffer.fileState, buffer.fileName, false).fileName;
    policy.prepareForUnit = [this, configuration](const QString& serial, WriteRecord& record, WritePolicy&) {
        record.configuration = configuration;
        window_.showUnitSerial(serial);
        return true;
    };
    policy.log = [this, configuration](const WriteRecord& record, bool, QString*) {
        WriteRecord named = record;
        named.configuration = configuration;  // also for a unit that never answered
        if (writeLog_) writeLog_(named);
        return true;
    };
    policy.history = historyPlaces(QFileInfo(window_.valuesIniPath()).absolutePath());
    policy.historyFile = configuration;
    policy.releaseBeforeClock = true;
    policy.setClock = [this](DeviceLink&, WriteSteps&) {
        window_.setStatusText(writeDoneText());
        TfrmSetDateTime clock(unit_.ports, window_.prompts(), unit_.anchor, &window_);
        clock.exec();
        return true;
    };
    const auto showStatus = [this](const QString& text) { window_.setStatusText(text); };
    RunnerSteps steps(unit_.runner, showStatus);
    WriteJob job(unit_.link, steps, window_.prompts());
    const WriteOutcome outcome = job.write(window_.editor(), window_.controls(), buffer, policy);
    tellWriteOutcome(outcome, window_.prompts(), unit_.ports, showStatus);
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
