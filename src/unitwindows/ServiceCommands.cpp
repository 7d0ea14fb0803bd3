/*
 * Connects the main window's Tools menu entries and buttons to single requests to the unit. Each
 * request runs through `unit_.runner` under a caption, with a lambda that calls one request
 * function on the shared `unit_.link`. The integer the runner returns decides which box or status
 * text follows. Date and time and the radio learning open their own modal windows on `unit_.ports`
 * and act on the `ModalResult` those return. `noUnit` and `noUnitWithStatus` show the common error
 * box for a unit that did not answer.
 */
#include "unitwindows/ServiceCommands.h"

#include "codec/ValueCodec.h"
#include "device/ConnectionSetup.h"
#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "device/TechnicalInfo.h"
#include "unitwindows/ModalResults.h"
#include "editor/TfrmMain.h"
#include "unitwindows/TfrmReceiveRadio.h"
#include "unitwindows/TfrmSetDateTime.h"
#include "unitwindows/UnitAccess.h"
#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kClockSet = 13707;
constexpr int kLearnAction = 13807;
constexpr int kNoUnitId = 15005;
constexpr int kNoCodeInTime = 15202;
constexpr int kAskReboot = 15204;
constexpr int kRebooting = 15205;
constexpr int kAskFactoryReset = 15206;
constexpr int kFactoryResetDone = 15207;
constexpr int kContrastRead = 15221;
constexpr int kContrastWrittenInfo = 15222;
constexpr int kContrastWritten = 15223;
constexpr int kContrastOutOfRange = 15224;
constexpr int kAskingUnit = 20101;
constexpr int kCodeDamaged = 20794;
// Handed to the learning window as the number of polls it makes before giving up with `kModalNo`.
constexpr int kRadioPolls = 20;

// Object name of the contrast edit field: the read button fills it, and the write button takes its
// value from it.
const QString kContrast = QStringLiteral("edtDisplayContrast");

}  // namespace

ServiceCommands::ServiceCommands(TfrmMain& window, UnitAccess& unit) : window_(window), unit_(unit) {
    window_.setMenuCommand("mnuToolsDateAndTimeSet", [this] { mnuToolsDateAndTimeSetClick(); });
    window_.setMenuCommand("mnuToolsTechnicalInfo", [this] { mnuToolsTechnicalInfoClick(); });
    window_.setMenuCommand("mnuToolsRebootDevice", [this] { mnuToolsRebootDeviceClick(); });
    window_.setMenuCommand("mnuToolsFactoryReset", [this] { mnuToolsFactoryResetClick(); });
    window_.setButtonCommand("btnReadDisplayContrast", [this] { btnReadDisplayContrastClick(); });
    window_.setButtonCommand("btnWriteDisplayContrast", [this] { btnWriteDisplayContrastClick(); });
    // One button per radio position, `k` 0..7. The click passes `k + 1`, so the position stays
    // 1-based, as the button tags are.
    for (int k = 0; k < 8; ++k)
        window_.setButtonCommand(familyMember("btnGetRadio_", kPositionSuffixes, k), [this, k] { btnGetRadioClick(k + 1); });
}

void ServiceCommands::mnuToolsDateAndTimeSetClick() {
    TfrmSetDateTime dialog(unit_.ports, window_.prompts(), unit_.anchor, &window_);
    const int result = dialog.exec();
    // Any result other than OK (abort, close) clears the status bar instead of leaving an earlier
    // text there.
    window_.setStatusText(result == kModalOk ? lookupText(kClockSet) : QString());
}

void ServiceCommands::mnuToolsTechnicalInfoClick() {
    TechnicalInfo info;
    const int result = unit_.runner.run(lookupText(kAskingUnit), [&](const TransferControl&) {
        return readTechnicalInfo(unit_.link, info);
    });
    // Only a missing link stops here. Any other result still shows the box, with whatever lines
    // the unit answered.
    if (result == kNoLink) {
        noUnit();
        return;
    }
    // Lines without their answer say so; the box then warns instead of informing.
    window_.prompts().ask(info.complete() ? PromptKind::Information : PromptKind::Warning, technicalInfoText(info),
                          PromptButtons::Ok);
}

void ServiceCommands::mnuToolsRebootDeviceClick() {
    if (window_.prompts().ask(PromptKind::Information, lookupText(kAskReboot), PromptButtons::YesNo,
                              QuestionId::RebootUnit) !=
        PromptAnswer::Yes)
        return;
    const bool acknowledged =
        unit_.runner.run(lookupText(kAskingUnit), [&](const TransferControl&) { return rebootUnit(unit_.link); });
    if (acknowledged)
        window_.prompts().ask(PromptKind::Information, lookupText(kRebooting), PromptButtons::Ok);
    else
        noUnit();
}

void ServiceCommands::mnuToolsFactoryResetClick() {
    if (window_.prompts().ask(PromptKind::Information, lookupText(kAskFactoryReset), PromptButtons::YesNoDefaultNo,
                              QuestionId::FactoryReset) !=
        PromptAnswer::Yes)
        return;
    const int result =
        unit_.runner.run(lookupText(kAskingUnit), [&](const TransferControl&) { return factoryReset(unit_.link); });
    // Results other than `kNoLink` and `kLinkOk` end without any box or status text.
    if (result == kNoLink)
        noUnit();
    else if (result == kLinkOk)
        window_.prompts().ask(PromptKind::Information, lookupText(kFactoryResetDone), PromptButtons::Ok);
}

void ServiceCommands::btnReadDisplayContrastClick() {
    int value = 0;
    const int result = unit_.runner.run(lookupText(kAskingUnit), [&](const TransferControl&) {
        return readDisplayContrast(unit_.link, value);
    });
    // Any failure is reported as no unit, and the status bar says so as well.
    if (result != kLinkOk) {
        noUnitWithStatus();
        return;
    }
    // The field gets the unit's value, even if it is outside the range the write button accepts.
    window_.controls().setText(kContrast, QString::number(value));
    window_.setStatusText(lookupText(kContrastRead));
}

void ServiceCommands::btnWriteDisplayContrastClick() {
    bool number = false;
    const int value = window_.controls().text(kContrast).toInt(&number);
    // The field's own check can be passed by (a value typed and the button clicked at once):
    // nothing outside the range reaches the unit.
    if (!number || value < kMinDisplayContrast || value > kMaxDisplayContrast) {
        window_.prompts().ask(PromptKind::Error, lookupText(kContrastOutOfRange), PromptButtons::Ok);
        return;
    }
    const int result = unit_.runner.run(lookupText(kAskingUnit), [&](const TransferControl&) {
        return writeDisplayContrast(unit_.link, value);
    });
    if (result != kLinkOk) {
        noUnitWithStatus();
        return;
    }
    window_.prompts().ask(PromptKind::Information, lookupText(kContrastWrittenInfo), PromptButtons::Ok);
    window_.setStatusText(lookupText(kContrastWritten));
}

void ServiceCommands::btnGetRadioClick(int position) {
    // A presence check before the window opens.
    const int present = unit_.runner.run(lookupText(kAskingUnit), [&](const TransferControl&) {
        // The link is closed again at once, so the device is free when the learning window opens
        // its own link on the same ports.
        const int opened = unit_.link.Open();
        unit_.link.Close();
        return opened;
    });
    if (present != kLinkOk) {
        noUnit();
        return;
    }
    TfrmReceiveRadio dialog(unit_.ports, unit_.anchor, &window_);
    dialog.setActionText(formatText(kLearnAction, {position}));
    dialog.setPolls(kRadioPolls);
    // The status bar is cleared while the window is open; only the outcomes below set it again.
    window_.setStatusText(QString());
    const int result = dialog.exec();
    if (result == kModalOk) {
        const uint16_t code = dialog.receivedCode();
        // The 16-bit code is handed over low byte first. For example, 0x1234 becomes the bytes
        // 0x34, 0x12.
        const char bytes[] = {char(code & 0xFF), char(code >> 8)};
        window_.controls().setText(familyMember("edtRadioPos_", kPositionSuffixes, position - 1),
                                   codec::decodeTransmitterCode(QByteArrayView(bytes, 2)));
    } else if (result == kModalNo) {
        // The learning window has closed by itself: a box says why, the status bar keeps it.
        window_.setStatusText(lookupText(kNoCodeInTime));
        window_.prompts().ask(PromptKind::Information, lookupText(kNoCodeInTime), PromptButtons::Ok);
    } else if (result == kModalRetry) {
        window_.setStatusText(lookupText(kCodeDamaged));
        window_.prompts().ask(PromptKind::Warning, lookupText(kCodeDamaged), PromptButtons::Ok);
    }
}

// Only the box is shown; the status bar is left unchanged.
void ServiceCommands::noUnit() {
    window_.prompts().ask(PromptKind::Error, noConnectionText(unit_.ports), PromptButtons::Ok);
}

// Sets the status bar text before the box, so the text stays after the box is closed.
void ServiceCommands::noUnitWithStatus() {
    window_.setStatusText(lookupText(kNoUnitId));
    noUnit();
}

}  // namespace orvo
