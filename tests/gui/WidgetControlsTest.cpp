// The controls seam on the editor window's widgets: texts (masked boxes included) go in and come
// out as the rules name them, the widgets' signals run the rules between controls, and the window
// turns a configuration into the same bytes as the headless form.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor/TfrmMain.h"
#include "editor/WidgetControls.h"
#include "model/ConfigBuffer.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "support/ScriptedPrompts.h"
#include "support/ValuesFixture.h"
#include "texts/StringTable.h"

using namespace orvo;

// Each test gets a new editor window built on the temporary application folder with prompts_
// recording its prompts, so no test sees controls, focus or prompts left by another.
class WidgetControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test: the folder and its Values.ini must exist before init hands that
    // folder to TfrmMain.
    void initTestCase();
    // Qt calls init before every test function and before every data row, so each row of the
    // round-trip table also gets its own window; clearing prompts_ first keeps prompt counts to
    // the current test.
    void init();
    // Deletes the window after each test or row, so the next init never meets a window touched
    // earlier.
    void cleanup();

    // Each row names a control, the text written to it and the text expected back; the same text
    // goes to the window and to a headless form.
    void textsRoundTripLikeTheHeadlessForm_data();
    void textsRoundTripLikeTheHeadlessForm();
    void maskedBoxesShowTheRuleTextsPositionByPosition();
    void storedTextsLongerThanTheLimitStayWhole();
    void checksListsAndFlagsRoundTrip();
    void unknownNamesAreNoControls();
    void hiddenMenuEntriesReturnToTheirPlace();
    void timeWindowFollowsTheUsersClick();
    void radioTestWarningOnlyForTheUsersClick();
    void pickingAWhiteListModeEnablesItsColumns();
    void windowAndHeadlessFormGiveTheSameBytes();

private:
    // The Values.ini that initTestCase writes; the headless editor in the byte comparison fills
    // its lists from it.
    QString valuesPath() const { return QDir(appDir_.path()).filePath(QStringLiteral("Values.ini")); }
    // Clicks and key presses need an active window, so tests that use them call this first.
    void showActive();

    // Valid only if creation succeeded, which initTestCase checks; it and its files are removed
    // when the test object is destroyed.
    QTemporaryDir appDir_;
    // Records every prompt a window shows, with its text and kind; tests read shown() to check
    // which prompts appeared and in what number.
    ScriptedPrompts prompts_;
    // Declared after prompts_ and appDir_, so it is destroyed before them and the window never
    // outlives the prompts it points to.
    std::unique_ptr<TfrmMain> window_;
};

void WidgetControlsTest::initTestCase() {
    QVERIFY(appDir_.isValid());
    // Fails the whole run if the value lists cannot be written, since every window would then
    // start without them.
    QVERIFY(testing::writeValuesIni(appDir_.path()));
}

void WidgetControlsTest::init() {
    prompts_.clearShown();
    // The window gets the folder and the address of prompts_, so all its prompts land in the
    // recorder.
    window_ = std::make_unique<TfrmMain>(appDir_.path(), &prompts_);
}

void WidgetControlsTest::cleanup() { window_.reset(); }

namespace {

// Clicks where a check box takes clicks: its indicator (a box without caption may be wider).
void clickCheckBox(QCheckBox* box) {
    // The option is filled from the box itself, so the style computes the click rectangle for that
    // box's current size, font and state.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    // The press and release reach the box as a user click, so it toggles and emits the signals the
    // window's rules listen to, unlike setChecked.
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

}  // namespace

void WidgetControlsTest::showActive() {
    window_->show();
    // Waits with a timeout; a QVERIFY failure here returns only from this helper, so the test is
    // marked failed but the caller keeps running.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WidgetControlsTest::textsRoundTripLikeTheHeadlessForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    // Texts the input checks let through: they filter and range-check what the program sets too.
    QTest::newRow("telephone") << "edtTele_A" << "+4930p1234#" << "+4930p1234#";
    QTest::newRow("text with blanks") << "edtText_A" << "Haus (Nord)" << "Haus (Nord)";
    // Four characters read back whole although typing allows fewer, matching the headless form.
    QTest::newRow("longer than typing allows") << "edtCallAttempts_B" << "0255" << "0255";
    QTest::newRow("digits box holding letters") << "edtPinCode" << "12a4" << "12a4";
    QTest::newRow("time") << "medtTimeControlOn_0" << "08:00" << "08:00";
    QTest::newRow("end of day") << "medtTimeControlOff_7" << "24:00" << "24:00";
    // An empty time keeps its blanks and its separator: five characters, like "08:00".
    QTest::newRow("empty time") << "medtTimeControlOn_3" << "  :  " << "  :  ";
    QTest::newRow("one-digit hour") << "medtTimeControlOn_4" << " 8:05" << " 8:05";
    // Addresses are four groups of three positions joined by dots, blanks for unused positions:
    // "192.168.1  .20 " is 15 characters, as every address row here is.
    QTest::newRow("padded address") << "medtGPRSDNS1" << "192.168.1  .20 " << "192.168.1  .20 ";
    QTest::newRow("empty address") << "medtGPRSDNS2" << "   .   .   .   " << "   .   .   .   ";
    QTest::newRow("short groups") << "medtGPRSDNS1" << "10 .0  .0  .5  " << "10 .0  .0  .5  ";
    QTest::newRow("host name") << "edtGPRSServerAddress" << "alarm.example.org" << "alarm.example.org";
    QTest::newRow("label") << "lblRadioPos_0" << "Sender 1" << "Sender 1";
    QTest::newRow("group") << "gbxGPRS" << "Daten" << "Daten";
    QTest::newRow("page") << "tbsGprsGps" << "GPS" << "GPS";
    // The ampersand comes back as written, so reading a menu text does not strip the mnemonic
    // marker.
    QTest::newRow("menu") << "mnuFileNew" << "&Neu!" << "&Neu!";
    QTest::newRow("check box caption") << "cbAlarmTypeActivation_0" << "An" << "An";
}

void WidgetControlsTest::textsRoundTripLikeTheHeadlessForm() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QString, read);
    HeadlessForm headless;
    // controls() hands out the same Controls interface that HeadlessForm answers, so both receive
    // identical calls.
    Controls& window = window_->controls();
    window.setText(name, written);
    headless.setText(name, written);
    // Both are compared with the expected text, so a fault shared by window and headless form
    // still fails.
    QCOMPARE(window.text(name), read);
    QCOMPARE(headless.text(name), read);
}

void WidgetControlsTest::maskedBoxesShowTheRuleTextsPositionByPosition() {
    WidgetControls& controls = window_->widgetControls();
    // qobject_cast returns null if the name has no widget or it is not a line edit; the QVERIFY
    // below catches either.
    auto* time = qobject_cast<QLineEdit*>(controls.widget(QStringLiteral("medtTimeControlOn_1")));
    auto* address = qobject_cast<QLineEdit*>(controls.widget(QStringLiteral("medtGPRSDNS1")));
    QVERIFY(time && address);
    controls.setText(QStringLiteral("medtTimeControlOn_1"), QStringLiteral(" 8:05"));
    // The widget shows blank positions as underscores, while the rule text keeps the blank: "
    // 8:05" shows as "_8:05".
    QCOMPARE(time->displayText(), QStringLiteral("_8:05"));
    controls.setText(QStringLiteral("medtGPRSDNS1"), QStringLiteral("192.168.1  .20 "));
    QCOMPARE(address->displayText(), QStringLiteral("192.168.1__.20_"));
    QCOMPARE(address->text(), QStringLiteral("192.168.1.20"));

    // What the user types reads back with its blanks where they stand.
    controls.setEnabled(QStringLiteral("medtGPRSDNS1"), true);
    address->clear();
    address->setFocus();
    // After clear the cursor is set to the first position, so typing fills the address from its
    // first group.
    address->setCursorPosition(0);
    QTest::keyClicks(address, QStringLiteral("10.0.0.5"));
    QCOMPARE(controls.text(QStringLiteral("medtGPRSDNS1")), QStringLiteral("10 .0  .0  .5  "));
    controls.setEnabled(QStringLiteral("medtTimeControlOn_1"), true);
    time->clear();
    time->setFocus();
    time->setCursorPosition(0);
    // The four digits fill the hour and minute positions; the colon is a mask literal that typing
    // skips, giving "07:30".
    QTest::keyClicks(time, QStringLiteral("0730"));
    QCOMPARE(controls.text(QStringLiteral("medtTimeControlOn_1")), QStringLiteral("07:30"));
    time->clear();
    // A cleared time reads back as the empty time "  :  ", the same text the round-trip table
    // writes and reads.
    QCOMPARE(controls.text(QStringLiteral("medtTimeControlOn_1")), QStringLiteral("  :  "));
}

void WidgetControlsTest::storedTextsLongerThanTheLimitStayWhole() {
    WidgetControls& controls = window_->widgetControls();
    const QString name = QStringLiteral("edtText_A");
    auto* edit = qobject_cast<QLineEdit*>(controls.widget(name));
    const QString stored = QStringLiteral("Zentrale Nord 1");  // 15 characters, the box takes 12
    // The program's own text keeps all 15 characters although typing stops at 12.
    controls.setText(name, stored);
    QCOMPARE(controls.text(name), stored);
    // The user cannot make it longer, but can shorten it, and then not grow it past 12 again.
    edit->setCursorPosition(int(stored.size()));
    QTest::keyClicks(edit, QStringLiteral("x"));
    // The typed x is refused because the text is already past the limit, so the stored text stays
    // as it was.
    QCOMPARE(controls.text(name), stored);
    // Five backspaces take the 15 characters "Zentrale Nord 1" down to the 10 characters "Zentrale
    // N".
    for (int i = 0; i < 5; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(controls.text(name), QStringLiteral("Zentrale N"));
    QTest::keyClicks(edit, QStringLiteral("ord 1"));
    // Of "ord 1" only "or" fits before the limit of 12, giving "Zentrale Nor".
    QCOMPARE(controls.text(name), QStringLiteral("Zentrale Nor"));
}

void WidgetControlsTest::checksListsAndFlagsRoundTrip() {
    Controls& controls = window_->controls();
    const QString box = QStringLiteral("cbContinue_C");
    controls.setChecked(box, true);
    QVERIFY(controls.isChecked(box));
    controls.setChecked(box, false);
    QVERIFY(!controls.isChecked(box));

    const QString list = QStringLiteral("cbbxProtocol_D");
    // Positions count from 0; 2 is accepted and read back, while 3 is past the entries.
    controls.selectPosition(list, 2);
    QCOMPARE(controls.selectedPosition(list), 2);
    controls.selectPosition(list, 3);  // past the entries
    // A position past the entries clears the selection instead of keeping position 2.
    QCOMPARE(controls.selectedPosition(list), -1);
    controls.selectPosition(list, -1);
    QCOMPARE(controls.selectedPosition(list), -1);
    // Drop-down lists report true and edits false.
    QVERIFY(controls.choiceList(list));
    QVERIFY(!controls.choiceList(QStringLiteral("edtTele_A")));

    // Own flags: hiding or disabling a group leaves its controls' flags alone.
    controls.setVisible(QStringLiteral("gbxGPRS"), false);
    QVERIFY(!controls.isVisible(QStringLiteral("gbxGPRS")));
    // The edit still reports visible while its group is hidden, so isVisible reads the control's
    // own flag, not whether it is on screen.
    QVERIFY(controls.isVisible(QStringLiteral("edtGPRSAPN")));
    controls.setVisible(QStringLiteral("gbxGPRS"), true);
    QVERIFY(controls.isVisible(QStringLiteral("gbxGPRS")));
    // Showing the group again does not enable its edit, which was disabled and stays so until
    // enabled by name.
    QVERIFY(!controls.isEnabled(QStringLiteral("edtGPRSAPN")));
    controls.setEnabled(QStringLiteral("edtGPRSAPN"), true);
    QVERIFY(controls.isEnabled(QStringLiteral("edtGPRSAPN")));
    // A tab page is hidden by name like any other control and reports its own flag.
    controls.setVisible(QStringLiteral("tbsManDown"), false);
    QVERIFY(!controls.isVisible(QStringLiteral("tbsManDown")));
}

void WidgetControlsTest::unknownNamesAreNoControls() {
    Controls& controls = window_->controls();
    const QString unknown = QStringLiteral("edtRadioPos_8");
    // This name has no control in the window.
    QVERIFY(!controls.hasControl(unknown));
    // Every setter on an unknown name must return quietly; the getters below then give the empty
    // defaults.
    controls.setText(unknown, QStringLiteral("1"));
    controls.setChecked(unknown, true);
    controls.selectPosition(unknown, 1);
    controls.setEnabled(unknown, true);
    controls.setVisible(unknown, true);
    // Getters on unknown names give an empty string, false, -1 and no choice list.
    QCOMPARE(controls.text(unknown), QString());
    QVERIFY(!controls.isChecked(unknown));
    QCOMPARE(controls.selectedPosition(unknown), -1);
    QVERIFY(!controls.isEnabled(unknown));
    QVERIFY(!controls.isVisible(unknown));
    QVERIFY(!controls.choiceList(unknown));
    // A check-box call on an edit changes nothing.
    controls.setChecked(QStringLiteral("edtTele_A"), true);
    QVERIFY(!controls.isChecked(QStringLiteral("edtTele_A")));
}

void WidgetControlsTest::hiddenMenuEntriesReturnToTheirPlace() {
    WidgetControls& controls = window_->widgetControls();
    auto* tools = window_->findChild<QMenu*>(QStringLiteral("mnuTools"));
    QVERIFY(tools);
    // Gives the menu's action names in order, so both whether an entry is there and where it
    // stands are compared.
    auto names = [tools] {
        QStringList shown;
        for (QAction* action : tools->actions()) shown.append(action->objectName());
        return shown;
    };
    const QStringList before = names();
    controls.setVisible(QStringLiteral("mnuToolsFactoryReset"), false);
    // Hiding takes the action out of the menu's list instead of only marking it invisible.
    QVERIFY(!names().contains(QStringLiteral("mnuToolsFactoryReset")));
    controls.setVisible(QStringLiteral("mnuToolsFactoryReset"), true);
    // Shown twice in a row to check that a second show does not insert the entry again.
    controls.setVisible(QStringLiteral("mnuToolsFactoryReset"), true);
    // The entry is back at its old position, not appended at the end.
    QCOMPARE(names(), before);
    controls.setVisible(QStringLiteral("mnuToolsChangePasswords"), true);
    // An entry that was not in the menu at first is appended at the end when shown.
    QCOMPARE(names(), before + QStringList{QStringLiteral("mnuToolsChangePasswords")});
}

void WidgetControlsTest::timeWindowFollowsTheUsersClick() {
    showActive();
    WidgetControls& controls = window_->widgetControls();
    auto* box = qobject_cast<QCheckBox*>(controls.widget(QStringLiteral("cbTimeControl_2")));
    QVERIFY(box);
    // A real click, so the box's user-click signal runs the time-window rule.
    clickCheckBox(box);
    QVERIFY(box->isChecked());
    QVERIFY(controls.isEnabled(QStringLiteral("medtTimeControlOn_2")));
    QVERIFY(controls.isEnabled(QStringLiteral("medtTimeControlOff_2")));
    // The rule also moves focus to the On box.
    QCOMPARE(QApplication::focusWidget(), controls.widget(QStringLiteral("medtTimeControlOn_2")));
    // The time typed at once lands in the box, from its first position.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0745"));
    // Typing starts at the first position: "0745" reads back as "07:45", not shifted by the
    // cursor.
    QCOMPARE(controls.text(QStringLiteral("medtTimeControlOn_2")), QStringLiteral("07:45"));

    controls.setText(QStringLiteral("medtTimeControlOn_2"), QStringLiteral("08:00"));
    controls.setText(QStringLiteral("medtTimeControlOff_2"), QStringLiteral("17:30"));
    clickCheckBox(box);
    QVERIFY(!box->isChecked());
    QVERIFY(!controls.isEnabled(QStringLiteral("medtTimeControlOn_2")));
    QCOMPARE(controls.text(QStringLiteral("medtTimeControlOn_2")), QStringLiteral("00:00"));
    // Unchecking by click disables the boxes and replaces both times set just before with "00:00".
    QCOMPARE(controls.text(QStringLiteral("medtTimeControlOff_2")), QStringLiteral("00:00"));
}

void WidgetControlsTest::radioTestWarningOnlyForTheUsersClick() {
    showActive();
    WidgetControls& controls = window_->widgetControls();
    // An empty interval and a check set by the program: no warning appears, because setChecked is
    // not a user click.
    controls.setText(QStringLiteral("edtRadioTestAlarmInterval"), QString());
    controls.setChecked(QStringLiteral("cbRadioTestAlarmCheck_1"), true);
    QVERIFY(prompts_.shown().isEmpty());

    auto* box = qobject_cast<QCheckBox*>(controls.widget(QStringLiteral("cbRadioTestAlarmCheck_0")));
    clickCheckBox(box);
    QVERIFY(box->isChecked());
    // The user's click on the other box shows exactly one prompt, a warning with the text the
    // string table gives for this case.
    QCOMPARE(prompts_.shown().size(), 1);
    QCOMPARE(prompts_.shown().first().text, lookupText(15210));
    QCOMPARE(prompts_.shown().first().kind, PromptKind::Warning);
}

void WidgetControlsTest::pickingAWhiteListModeEnablesItsColumns() {
    showActive();
    WidgetControls& controls = window_->widgetControls();
    // The mode box is on the page at index 3; that page is made current so the box is shown and
    // can take keyboard focus.
    window_->pageControl().setCurrentIndex(3);
    auto* mode = qobject_cast<QComboBox*>(controls.widget(QStringLiteral("cbbxWhiteListMode")));
    QVERIFY(mode);
    mode->setFocus();
    QCOMPARE(mode->currentIndex(), 0);
    // Mode 2: numbers and incoming-call actions, no Loc and Track.
    QTest::keyClick(mode, Qt::Key_Down);
    // Each Down key changes the selection as the user would, so the mode rule runs: two presses
    // take it from 0 to 2.
    QTest::keyClick(mode, Qt::Key_Down);
    QCOMPARE(mode->currentIndex(), 2);
    QVERIFY(controls.isEnabled(QStringLiteral("edtWLNumber_F")));
    QVERIFY(controls.isEnabled(QStringLiteral("cbbxWLCall_F")));
    QVERIFY(!controls.isEnabled(QStringLiteral("cbWLLoc_F")));
    QVERIFY(!controls.isEnabled(QStringLiteral("cbWLTrack_0")));
    // The editor's own selection runs nothing until its post-load rules do.
    controls.selectPosition(QStringLiteral("cbbxWhiteListMode"), 0);
    // Still enabled after the program selects mode 0, so a selection made through the controls
    // runs no rule.
    QVERIFY(controls.isEnabled(QStringLiteral("edtWLNumber_F")));
}

void WidgetControlsTest::windowAndHeadlessFormGiveTheSameBytes() {
    HeadlessForm headless;
    // A separate recorder keeps any headless prompts out of prompts_.
    ScriptedPrompts quiet;
    ConfigurationEditor headlessEditor(headless, quiet);
    // The headless lists get their entries from Values.ini before positions are selected in them.
    headlessEditor.fillLists(valuesPath());

    // A configuration that touches every kind of control, masked boxes with blanks included.
    headless.setText(QStringLiteral("edtRadioPos_0"), QStringLiteral("12AB"));
    headless.selectPosition(QStringLiteral("cbbxAlarmTypePos_0"), 1);
    headless.setChecked(QStringLiteral("cbTimeControl_1"), true);
    headless.setText(QStringLiteral("medtTimeControlOn_1"), QStringLiteral("07:30"));
    headless.setText(QStringLiteral("medtTimeControlOff_1"), QStringLiteral("21:05"));
    headless.setText(QStringLiteral("edtSequence_0"), QStringLiteral("ABC"));
    headless.selectPosition(QStringLiteral("cbbxAlarmTypeGroup_9"), 3);
    headless.setChecked(QStringLiteral("cbAlarmTypeActivation_4"), true);
    headless.setText(QStringLiteral("edtTele_A"), QStringLiteral("0301234567"));
    headless.setText(QStringLiteral("edtText_A"), QStringLiteral("Zentrale"));
    headless.selectPosition(QStringLiteral("cbbxProtocol_A"), 2);
    headless.setText(QStringLiteral("edtCallAttempts_A"), QStringLiteral("3"));
    headless.setChecked(QStringLiteral("cbContinue_A"), true);
    headless.selectPosition(QStringLiteral("cbbxWhiteListMode"), 3);
    headless.setText(QStringLiteral("edtWLNumber_9"), QStringLiteral("0170111222"));
    headless.setChecked(QStringLiteral("cbWLTrack_9"), true);
    headless.selectPosition(QStringLiteral("cbbxWLCall_9"), 1);
    headless.setText(QStringLiteral("edtPinCode"), QStringLiteral("1234"));
    headless.setText(QStringLiteral("edtPassiveAlarmInterval"), QStringLiteral("12"));
    headless.selectPosition(QStringLiteral("cbbxPassiveAlarmUnits"), 1);
    headless.setText(QStringLiteral("edtRadioTestAlarmInterval"), QStringLiteral("24"));
    headless.setChecked(QStringLiteral("cbRadioTestAlarmCheck_0"), true);
    headless.setChecked(QStringLiteral("cbGPRSActive"), true);
    headless.setText(QStringLiteral("edtGPRSServerAddress"), QStringLiteral("10.0.0.5"));
    headless.setText(QStringLiteral("medtGPRSDNS1"), QStringLiteral("192.168.1  .20 "));
    headless.setText(QStringLiteral("medtGPRSDNS2"), QStringLiteral("   .   .   .   "));
    headless.setText(QStringLiteral("edtAreaTrackingCentrepoint"), QStringLiteral("55.76811300,12.994238000"));
    headless.setChecked(QStringLiteral("cbMdSensorActive"), true);
    headless.setChecked(QStringLiteral("cbAlarmTypeActivation_B"), true);
    headless.selectPosition(QStringLiteral("cbbxMdAlertsWhen"), 1);

    ConfigBuffer written;
    std::vector<EncodingFailure> failures;
    // collect encodes every control into written; a false result or any entry in failures ends the
    // test before the comparison.
    QVERIFY(headlessEditor.collect(written, &failures));
    QVERIFY(failures.empty());

    ConfigBuffer fromWindow;
    // A copy, so apply works on its own buffer while written stays the reference.
    ConfigBuffer toWindow = written;
    // The window must load the whole configuration; the result is compared as an int.
    QCOMPARE(int(window_->editor().apply(toWindow)), int(ApplyResult::Complete));
    QVERIFY(window_->editor().collect(fromWindow));
    // The window must give back the very bytes the headless form wrote.
    QCOMPARE(fromWindow.stream(), written.stream());

    ConfigBuffer fromHeadless;
    ConfigBuffer toHeadless = written;
    QCOMPARE(int(headlessEditor.apply(toHeadless)), int(ApplyResult::Complete));
    QVERIFY(headlessEditor.collect(fromHeadless));
    // The headless form must also give back its own bytes after loading them, so both homes encode
    // and decode alike.
    QCOMPARE(fromHeadless.stream(), written.stream());

    // Both homes also show the same texts after the apply.
    for (const char* name : {"medtGPRSDNS1", "medtGPRSDNS2", "medtTimeControlOn_1", "edtGPRSServerAddress",
                             "edtRadioTestAlarmInterval"}) {
        const QString control = QString::fromLatin1(name);
        QCOMPARE(window_->controls().text(control), headless.text(control));
    }
}

int main(int argc, char** argv) {
    // Uses the offscreen platform when none is set, so the test runs without a display; an
    // explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WidgetControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WidgetControlsTest.moc"
