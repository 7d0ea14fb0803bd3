/*
 * Checks how ConfigurationEditor keeps dependent controls of a headless form in step with the
 * controls that govern them. Check boxes and list picks enable or disable groups of values,
 * applied configuration records set time windows and man-down states, and the access level decides
 * which groups, menus and page titles are shown. Each test drives a HeadlessEditor through the
 * editor's own handlers and reads the form back. The last test fires the check-box handler on
 * every state change, as window signals would, and expects the same collected stream, enabled
 * states and no prompts as an editor without signals.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "form/ControlCatalogue.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// Every value control that cbGPRSActive enables or disables; the box itself is not in the list.
const char* const kGprsValues[] = {"edtGPRSID", "edtGPRSAPN", "edtGPRSPort", "edtGPRSServerAddress",
                                   "medtGPRSDNS1", "medtGPRSDNS2", "edtGPRSUserName", "edtGPRSPassword",
                                   "edtGPRSServiceNumber", "cbbxGPRSConnectionMode",
                                   "edtGPRSReconnectionInterval", "cbInternationalRoamingBlock"};
const char* const kManDownValues[] = {"cbbxMdAlertsWhen", "edtMdNoAlarmDuration", "edtMdPreAlarmDuration",
                                      "edtMdMotionSensitivity", "edtMdAngle"};
const char* const kAreaTrackingValues[] = {"cbbxAreaTrackingAlarmInOut", "edtAreaTrackingCentrepoint",
                                           "edtAreaTrackingRadius", "edtAreaTrackingInterval"};

// The array reference keeps N, so each name list can be passed without a separate count.
template <size_t N>
void expectEnabled(const HeadlessForm& form, const char* const (&names)[N], bool enabled) {
    for (const char* name : names) EXPECT_EQ(form.isEnabled(name), enabled) << name;
}

// Builds a record holding a time in minutes as two little-endian bytes: 480 (08:00) gives {0xE0,
// 0x01}, and 1050 (17:30) gives {0x1A, 0x04}.
Record timeRecord(uint16_t id, uint8_t index, int minutes) {
    return {id, index, bytes({minutes & 0xFF, minutes >> 8})};
}

}  // namespace

TEST(EditorDependentControlsTest, TimeWindowBoxEnablesItsTimes) {
    HeadlessEditor e;
    e.form.setChecked("cbTimeControl_2", true);
    // A click by the user returns the name of the control that should take the focus: the row's
    // start time.
    EXPECT_EQ(e.editor.cbTimeControlClick(2, true), "medtTimeControlOn_2");
    e.form.setText("medtTimeControlOn_2", "08:00");
    e.form.setText("medtTimeControlOff_2", "17:30");

    // Unchecking the box resets both times of the row to 00:00 and disables them.
    e.form.setChecked("cbTimeControl_2", false);
    EXPECT_EQ(e.editor.checkBoxChanged("cbTimeControl_2", true), "");
    EXPECT_EQ(e.form.text("medtTimeControlOn_2"), "00:00");
    EXPECT_EQ(e.form.text("medtTimeControlOff_2"), "00:00");
    EXPECT_FALSE(e.form.isEnabled("medtTimeControlOn_2"));
    EXPECT_FALSE(e.form.isEnabled("medtTimeControlOff_2"));

    e.form.setChecked("cbTimeControl_2", true);
    EXPECT_EQ(e.editor.checkBoxChanged("cbTimeControl_2", false), "");  // not the user: no focus move
    EXPECT_TRUE(e.form.isEnabled("medtTimeControlOn_2"));
    // Checking the box again enables the times but does not bring the old values back.
    EXPECT_EQ(e.form.text("medtTimeControlOn_2"), "00:00");
    EXPECT_FALSE(e.form.isEnabled("medtTimeControlOn_3"));  // other rows untouched
}

TEST(EditorDependentControlsTest, TimeWindowsFollowTheAppliedTimes) {
    struct Case {
        const char* what;
        bool checkedBefore;
        int on;
        int off;
        bool checkedAfter;
        const char* onText;
    };
    // Equal times uncheck the box. The times are cleared to 00:00 only when the box was checked
    // before, so the clearing runs only for a box that changes state.
    const Case cases[] = {
        {"equal times, box was on", true, 480, 480, false, "00:00"},
        {"equal times, box was off", false, 480, 480, false, "08:00"},
        {"different times", false, 480, 1050, true, "08:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEditor e;
        e.form.setChecked("cbTimeControl_2", c.checkedBefore);
        // Records 0x0103 and 0x0104 at index 3 set the times shown in row 2 of the form.
        applyRecords(e, {timeRecord(0x0103, 3, c.on), timeRecord(0x0104, 3, c.off)});
        EXPECT_EQ(e.form.isChecked("cbTimeControl_2"), c.checkedAfter);
        EXPECT_EQ(e.form.isEnabled("medtTimeControlOn_2"), c.checkedAfter);
        EXPECT_EQ(e.form.isEnabled("medtTimeControlOff_2"), c.checkedAfter);
        EXPECT_EQ(e.form.text("medtTimeControlOn_2"), c.onText);
    }
}

TEST(EditorDependentControlsTest, TrackingSequenceEnablesAreaTracking) {
    HeadlessEditor e;
    // Each code is picked in turn on the same editor, so every pick must also undo the one before
    // it.
    for (const int32_t code : {2, 0, 8}) {
        SCOPED_TRACE(code);
        e.selectCode("cbbxAlarmTypeGroup_9", code);
        e.editor.listPicked("cbbxAlarmTypeGroup_9");
        expectEnabled(e.form, kAreaTrackingValues, code != 0);
        // Simple tracking stays enabled whatever the code is.
        EXPECT_TRUE(e.form.isEnabled("cbSimpleTrackingActivated"));
    }
    e.form.selectPosition("cbbxAlarmTypeGroup_9", -1);  // no selection counts as 0
    // The direct change handler must treat a missing selection in the same way listPicked treats
    // code 0.
    e.editor.cbbxAlarmTypeGroup_9Change();
    expectEnabled(e.form, kAreaTrackingValues, false);
}

TEST(EditorDependentControlsTest, WhiteListModeEnablesItsColumns) {
    struct Case {
        int mode;  // -1: nothing selected
        bool numbers;
        bool options;
        bool actions;
    };
    // Mode 0 and no selection disable all columns; mode 1 adds the options, mode 2 adds the
    // actions, and mode 3 enables both.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, true, false}, Case{2, true, false, true},
                          Case{3, true, true, true}, Case{-1, false, false, false}}) {
        SCOPED_TRACE(c.mode);
        HeadlessEditor e;
        if (c.mode < 0)
            e.form.selectPosition("cbbxWhiteListMode", -1);
        else
            e.selectCode("cbbxWhiteListMode", c.mode);
        e.editor.listPicked("cbbxWhiteListMode");
        // A sample of the entry suffixes is checked, not every row.
        for (const char* entry : {"0", "7", "8", "F"}) {
            EXPECT_EQ(e.form.isEnabled(QStringLiteral("edtWLNumber_") + entry), c.numbers) << entry;
            EXPECT_EQ(e.form.isEnabled(QStringLiteral("cbWLLoc_") + entry), c.options) << entry;
            EXPECT_EQ(e.form.isEnabled(QStringLiteral("cbWLTrack_") + entry), c.options) << entry;
            EXPECT_EQ(e.form.isEnabled(QStringLiteral("cbbxWLCall_") + entry), c.actions) << entry;
        }
    }
}

TEST(EditorDependentControlsTest, GprsActiveEnablesTheGprsValues) {
    HeadlessEditor e;
    e.form.setChecked("cbGPRSActive", true);
    // Both paths are tested: the generic check-box handler switches the values on, and the box's
    // own click handler switches them off.
    e.editor.checkBoxChanged("cbGPRSActive", true);
    expectEnabled(e.form, kGprsValues, true);
    e.form.setChecked("cbGPRSActive", false);
    e.editor.cbGPRSActiveClick();
    expectEnabled(e.form, kGprsValues, false);
    EXPECT_TRUE(e.form.isEnabled("cbGPRSActive"));
}

TEST(EditorDependentControlsTest, ManDownSensorEnablesItsValuesAndSetsTheActivation) {
    HeadlessEditor e;
    e.form.selectPosition("cbbxMdAlertsWhen", -1);
    e.form.setChecked("cbMdSensorActive", true);
    e.editor.checkBoxChanged("cbMdSensorActive", true);
    // With no alert mode selected, switching the sensor on selects the first position.
    EXPECT_EQ(e.form.selectedPosition("cbbxMdAlertsWhen"), 0);
    expectEnabled(e.form, kManDownValues, true);
    EXPECT_TRUE(e.form.isChecked("cbAlarmTypeActivation_B"));

    e.selectCode("cbbxMdAlertsWhen", 2);
    e.form.setChecked("cbMdSensorActive", false);
    e.editor.cbMdSensorActiveClick();
    expectEnabled(e.form, kManDownValues, false);
    EXPECT_FALSE(e.form.isChecked("cbAlarmTypeActivation_B"));
    // Switching the sensor off disables the values and clears the activation, but keeps the chosen
    // alert mode.
    EXPECT_EQ(e.code("cbbxMdAlertsWhen"), 2);  // the value stays
}

TEST(EditorDependentControlsTest, ManDownActivationSwitchesTheSensorOnAfterApply) {
    for (const bool sensorBefore : {false, true}) {
        SCOPED_TRACE(sensorBefore);
        HeadlessEditor e;
        e.form.setChecked("cbMdSensorActive", sensorBefore);
        // A 0x0204 record whose second byte is 0x08 checks the activation, and applying it
        // switches the sensor on whatever its state was before.
        applyRecords(e, {{0x0204, 0, bytes({0x00, 0x08})}, {0x0701, 0, bytes({0})}});
        EXPECT_TRUE(e.form.isChecked("cbMdSensorActive"));
        EXPECT_TRUE(e.form.isChecked("cbAlarmTypeActivation_B"));
        expectEnabled(e.form, kManDownValues, true);
    }
    HeadlessEditor e;
    // With that byte zero, the sensor stays off and its values disabled.
    applyRecords(e, {{0x0204, 0, bytes({0x00, 0x00})}, {0x0701, 0, bytes({0})}});
    EXPECT_FALSE(e.form.isChecked("cbMdSensorActive"));
    expectEnabled(e.form, kManDownValues, false);

    // Before a write, the coupling alone.
    e.form.setChecked("cbAlarmTypeActivation_B", true);
    // coupleManDown applies only the rule that a checked activation turns the sensor on.
    e.editor.coupleManDown();
    EXPECT_TRUE(e.form.isChecked("cbMdSensorActive"));
    expectEnabled(e.form, kManDownValues, true);
}

TEST(EditorDependentControlsTest, RadioTestWarningOnlyForTheUsersClickWithoutInterval) {
    struct Case {
        const char* interval;
        bool checked;
        bool byUser;
        bool warned;
    };
    // An empty, zero or non-numeric interval warns; a valid interval, an unchecked box or a change
    // not made by the user does not.
    const Case cases[] = {
        {"", true, true, true},    {"0", true, true, true},   {"x", true, true, true},
        {"5", true, true, false},  {"", false, true, false},  {"", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + (c.checked ? " checked" : "") + (c.byUser ? " by user" : ""));
        HeadlessEditor e;
        e.form.setText("edtRadioTestAlarmInterval", c.interval);
        e.form.setChecked("cbRadioTestAlarmCheck_4", c.checked);
        e.editor.checkBoxChanged("cbRadioTestAlarmCheck_4", c.byUser);
        // ASSERT stops the case before the prompt list is indexed when the warning count is wrong.
        ASSERT_EQ(e.prompts.shown().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(e.prompts.shown()[0].kind, PromptKind::Warning);
            EXPECT_EQ(e.prompts.shown()[0].buttons, PromptButtons::Ok);
            EXPECT_TRUE(e.prompts.shown()[0].text.startsWith("Das Feld 'Funkstreckenalarm Interval'"));
        }
        EXPECT_EQ(e.form.isChecked("cbRadioTestAlarmCheck_4"), c.checked);  // the warning undoes nothing
    }
}

TEST(EditorDependentControlsTest, AccessLevelDecidesTheView) {
    struct Case {
        int level;
        bool full;
        bool display;
        const char* page;
    };
    for (const Case& c : {Case{2, false, false, "GPS"}, Case{3, false, false, "GPS"},
                          Case{4, true, true, "GPRS/GPS"}, Case{5, true, false, "GPRS/GPS"}}) {
        SCOPED_TRACE(c.level);
        HeadlessEditor e;
        e.editor.applyAccessLevel(4);  // from a full view ...
        e.editor.applyAccessLevel(c.level);  // ... to the one under test
        for (const char* name : {"lblMptpHeaderTranslationEnabled", "cbMPTPHeader", "gbxGPRS",
                                 "mnuToolsChangePasswords", "mnuToolsFactoryReset"})
            EXPECT_EQ(e.form.isVisible(name), c.full) << name;
        EXPECT_EQ(e.form.isVisible("gbxDisplay"), c.display);
        EXPECT_TRUE(e.form.isVisible("gbxGPS"));
        EXPECT_TRUE(e.form.isVisible("gbxAreaTracking"));
        // The page title names GPRS only where the GPRS group is shown.
        EXPECT_EQ(e.form.text("tbsGprsGps"), c.page);
        EXPECT_EQ(e.editor.mptpHeaderShown(), c.full);
        EXPECT_EQ(e.editor.gprsShown(), c.full);
    }
    HeadlessEditor e;
    e.editor.applyAccessLevel(4);
    e.editor.applyAccessLevel(0);  // an unknown level clears the flags and changes no control
    EXPECT_FALSE(e.editor.mptpHeaderShown());
    EXPECT_FALSE(e.editor.gprsShown());
    EXPECT_TRUE(e.form.isVisible("gbxGPRS"));
}

namespace {

// Runs the editor's check-box handler on every state change, as the window's signals do.
class SignallingForm : public HeadlessForm {
public:
    // Stays null until the test links an editor, and the form fires no handler while it is null.
    ConfigurationEditor* editor = nullptr;
    void setChecked(const QString& name, bool checked) override {
        // The state is compared before it is set, so only a real change fires the handler, like a
        // widget signal.
        const bool changed = isChecked(name) != checked;
        HeadlessForm::setChecked(name, checked);
        // Passed as not by the user, so no focus move or warning follows.
        if (changed && editor) editor->checkBoxChanged(name, false);
    }
};

// The collected byte stream and the enabled state of every catalogued control, in catalogue order,
// so that two runs can be compared whole.
struct FormState {
    QByteArray stream;
    std::vector<std::pair<QString, bool>> enabled;
};

// The image has no version record to reset the man-down values, so what the controls held before
// matters: the sensor's rule must not run halfway through.
FormState applyAndCollect(HeadlessForm& form, ConfigurationEditor& editor, const ConfigBuffer& source) {
    // The image is applied, collected back into a fresh buffer, and then the enabled state of each
    // control is read.
    EXPECT_TRUE(editor.applyImage(source));
    FormState state;
    ConfigBuffer buffer;
    EXPECT_TRUE(editor.collect(buffer));
    state.stream = buffer.stream();
    for (const ControlEntry& item : controlCatalogue()) state.enabled.push_back({item.name, form.isEnabled(item.name)});
    return state;
}

}  // namespace

TEST(EditorDependentControlsTest, SignalsOfTheEditorsOwnChangesChangeNothing) {
    HeadlessEditor source;
    enterRichConfiguration(source);
    // The source leaves the sensor unchecked, so only the activation can turn man down on when the
    // image is applied.
    source.form.setChecked("cbMdSensorActive", false);  // the activation alone switches man down on
    ConfigBuffer buffer;
    ASSERT_TRUE(source.editor.collect(buffer));

    HeadlessEditor plain;
    SignallingForm signalling;
    ScriptedPrompts prompts;
    // This editor drives the signalling form, while the plain one keeps its own form without
    // signals.
    ConfigurationEditor editor(signalling, prompts);
    signalling.editor = &editor;
    editor.fillLists(valuesTemplate());
    // Both forms start with the sensor checked, so that any rule left halfway by a signal would
    // show up as a difference.
    signalling.setChecked("cbMdSensorActive", true);  // state left by an earlier configuration
    plain.form.setChecked("cbMdSensorActive", true);

    const FormState expected = applyAndCollect(plain.form, plain.editor, buffer);
    const FormState actual = applyAndCollect(signalling, editor, buffer);
    EXPECT_TRUE(signalling.isChecked("cbMdSensorActive"));
    // The same stream and enabled states show that the signals raised by the editor's own changes
    // altered nothing.
    EXPECT_EQ(actual.stream, expected.stream);
    EXPECT_EQ(actual.enabled, expected.enabled);
    // No prompt may come up, since every signalled change is marked as not made by the user.
    EXPECT_TRUE(prompts.shown().isEmpty());
}
