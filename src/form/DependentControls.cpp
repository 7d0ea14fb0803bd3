/*
 * Rules that enable, disable, check or fill controls according to other controls, working only
 * through the Controls interface and the list code maps of an EditorContext. The public rules are
 * meant to be run when a control changes; postLoadRules runs them, and the postLoad helpers, once
 * after a configuration was applied. Two values come from EditorMemory rather than the controls:
 * the per-position radio test intervals and the header letters. Everything else the rules need is
 * read back from the controls, so a rule's result depends on the order in which earlier rules set
 * them.
 */
#include "form/DependentControls.h"

#include <initializer_list>

#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "codec/DecimalNumber.h"
#include "form/EditorLists.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"

namespace orvo::rules {
namespace {

constexpr int kRadioTestWarningId = 15210;
constexpr int kPositions = 8;
constexpr int kWhiteListEntries = 16;

const QString kSwitchedOffTime = QStringLiteral("00:00");
const QString kDefaultRadioTestInterval = QStringLiteral("73");
const QString kRadioTestInterval = QStringLiteral("edtRadioTestAlarmInterval");
const QString kSensor = QStringLiteral("cbMdSensorActive");
const QString kManDownActivation = QStringLiteral("cbAlarmTypeActivation_B");
const QString kAlertsWhen = QStringLiteral("cbbxMdAlertsWhen");

QString timeBox(int row) { return familyMember("cbTimeControl_", kPositionSuffixes, row); }
QString onTime(int row) { return familyMember("medtTimeControlOn_", kPositionSuffixes, row); }
QString offTime(int row) { return familyMember("medtTimeControlOff_", kPositionSuffixes, row); }

void enableAll(Controls& controls, std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names) controls.setEnabled(QString::fromLatin1(name), enabled);
}

void enableManDownValues(Controls& controls) {
    enableAll(controls,
              {"cbbxMdAlertsWhen", "edtMdNoAlarmDuration", "edtMdPreAlarmDuration", "edtMdMotionSensitivity",
               "edtMdAngle"},
              controls.isChecked(kSensor));
}

void postLoadTimeWindows(EditorContext& context) {
    Controls& controls = context.controls;
    for (int row = 0; row < kPositions; ++row) {
        // A window counts as switched on when its two times differ: "08:00" and "17:00" is on,
        // "00:00" and "00:00" is off.
        const bool switchedOn = controls.text(onTime(row)) != controls.text(offTime(row));
        // Only a box that disagrees runs the rule, with byUser false so no focus name is wanted; a
        // window read as off with equal times "12:00" and "12:00" is then reset to "00:00" by the
        // rule.
        if (controls.isChecked(timeBox(row)) != switchedOn) {
            controls.setChecked(timeBox(row), switchedOn);
            timeWindow(context, row, false);
        }
        // Set on every row, also where the box already agreed and timeWindow did not run.
        controls.setEnabled(onTime(row), switchedOn);
        controls.setEnabled(offTime(row), switchedOn);
    }
}

void postLoadHeaderBox(EditorContext& context) {
    const auto& letters = context.memory.headerLetters;
    // Checked only for the letters 'Q' then 'E'; any other pair, including the zeroed memory,
    // unchecks it.
    context.controls.setChecked(QStringLiteral("cbMPTPHeader"), letters[0] == 'Q' && letters[1] == 'E');
}

void postLoadManDown(EditorContext& context) {
    // The values were set by the records, with no rule run in between: bring the enabled states
    // in line even when the coupling changes nothing.
    if (!manDownCoupling(context)) enableManDownValues(context.controls);
}

// The positions share one interval: their common value wins, disagreeing values leave it open.
void postLoadRadioTestInterval(EditorContext& context) {
    const auto& values = context.memory.radioTestValues;
    uint8_t common = 0;
    bool disagree = false;
    // Zero positions are skipped; common holds the last non-zero value and disagree stays set once
    // two differ: {0, 5, 5} gives "5", {5, 7} gives an empty box.
    for (const uint8_t value : values) {
        if (value == 0) continue;
        if (common != 0 && value != common) disagree = true;
        common = value;
    }
    Controls& controls = context.controls;
    // Only a place for readDecimal to write into; its value is not used.
    qint64 number = 0;
    if (disagree)
        controls.setText(kRadioTestInterval, QString());
    else if (common != 0)
        controls.setText(kRadioTestInterval, QString::number(common));
    else if (!readDecimal(controls.text(kRadioTestInterval), number))
        controls.setText(kRadioTestInterval, kDefaultRadioTestInterval);
}

}  // namespace

QString timeWindow(EditorContext& context, int row, bool byUser) {
    Controls& controls = context.controls;
    const bool checked = controls.isChecked(timeBox(row));
    controls.setEnabled(onTime(row), checked);
    controls.setEnabled(offTime(row), checked);
    // Switching a window off also resets both times, so its stored times read as equal and thus as
    // off.
    if (!checked) {
        controls.setText(onTime(row), kSwitchedOffTime);
        controls.setText(offTime(row), kSwitchedOffTime);
        return {};
    }
    return byUser ? onTime(row) : QString();
}

void radioTestWarning(const EditorContext& context, Prompts& prompts, int position, bool byUser) {
    const Controls& controls = context.controls;
    // Nothing is asked on a load or for a position whose test box is unchecked.
    if (!byUser || !controls.isChecked(familyMember("cbRadioTestAlarmCheck_", kPositionSuffixes, position))) return;
    // A warning follows only when the shared interval reads as 0.
    if (decimalOrZero(controls.text(kRadioTestInterval)) != 0) return;
    prompts.ask(PromptKind::Warning, lookupText(kRadioTestWarningId), PromptButtons::Ok);
}

void trackingSequence(EditorContext& context) {
    // codeOf gives 0 for no selection, so any selected entry with a non-zero code counts as
    // tracking.
    const bool tracking = context.lists.codeOf(context.controls, QStringLiteral("cbbxAlarmTypeGroup_9")) != 0;
    enableAll(context.controls,
              {"cbbxAreaTrackingAlarmInOut", "edtAreaTrackingCentrepoint", "edtAreaTrackingRadius",
               "edtAreaTrackingInterval"},
              tracking);
}

void whiteListMode(EditorContext& context) {
    Controls& controls = context.controls;
    const int32_t mode = context.lists.codeOf(controls, QStringLiteral("cbbxWhiteListMode"));
    // A code outside 0..3 disables every white-list control; 2, for example, enables the numbers
    // and calls but not "Loc" and "Track".
    const bool known = mode >= 0 && mode <= 3;
    const bool options = known && (mode & 1);
    const bool actions = known && (mode & 2);
    for (int entry = 0; entry < kWhiteListEntries; ++entry) {
        controls.setEnabled(familyMember("edtWLNumber_", kWhiteListSuffixes, entry), options || actions);
        controls.setEnabled(familyMember("cbWLLoc_", kWhiteListSuffixes, entry), options);
        controls.setEnabled(familyMember("cbWLTrack_", kWhiteListSuffixes, entry), options);
        controls.setEnabled(familyMember("cbbxWLCall_", kWhiteListSuffixes, entry), actions);
    }
}

void gprsActive(EditorContext& context) {
    Controls& controls = context.controls;
    enableAll(controls,
              {"edtGPRSID", "edtGPRSAPN", "edtGPRSPort", "edtGPRSServerAddress", "medtGPRSDNS1", "medtGPRSDNS2",
               "edtGPRSUserName", "edtGPRSPassword", "edtGPRSServiceNumber", "cbbxGPRSConnectionMode",
               "edtGPRSReconnectionInterval", "cbInternationalRoamingBlock"},
              controls.isChecked(QStringLiteral("cbGPRSActive")));
}

void manDownSensor(EditorContext& context) {
    Controls& controls = context.controls;
    enableManDownValues(controls);
    const bool on = controls.isChecked(kSensor);
    // Position 0 is the first entry; an existing selection is kept.
    if (on && controls.selectedPosition(kAlertsWhen) < 0) controls.selectPosition(kAlertsWhen, 0);
    controls.setChecked(kManDownActivation, on);
}

bool manDownCoupling(EditorContext& context) {
    Controls& controls = context.controls;
    const bool sensorWasOn = controls.isChecked(kSensor);
    // The coupling can only switch on: both off stay off, and either on turns both on.
    const bool on = sensorWasOn || controls.isChecked(kManDownActivation);
    controls.setChecked(kManDownActivation, on);
    controls.setChecked(kSensor, on);
    // With the sensor already on, nothing changed for it and the sensor rule is not run; the
    // activation may still have been checked.
    if (on == sensorWasOn) return false;
    manDownSensor(context);
    return true;
}

void postLoadRules(EditorContext& context) {
    postLoadTimeWindows(context);
    postLoadHeaderBox(context);
    gprsActive(context);
    trackingSequence(context);
    postLoadManDown(context);
    whiteListMode(context);
    postLoadRadioTestInterval(context);
}

}  // namespace orvo::rules
