// The editor window as built: every control of the catalogue with its kind, limits, texts and
// initial state; the texts, rows, columns and focus order the users rely on; the menu bar with
// its shortcuts; the opening behaviour; every text readable in the fixed-size window.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor/CatalogueWidgets.h"
#include "editor/TfrmMain.h"
#include "editor/WidgetControls.h"
#include "form/ConfigurationEditor.h"
#include "form/ControlCatalogue.h"
#include "support/FocusedControl.h"
#include "support/ScriptedPrompts.h"
#include "support/ValuesFixture.h"

using namespace orvo;

namespace {

// Whether the widget's class is the one the kind asks for.
bool hasKind(QWidget* widget, ControlKind kind) {
    // The line-edit cast is done once because three kinds share it. A plain Edit is a QLineEdit
    // without an input mask. TimeEdit and IpEdit are told apart from it only by having a mask, so
    // this check cannot tell a time edit from an IP edit.
    auto* edit = qobject_cast<QLineEdit*>(widget);
    switch (kind) {
    case ControlKind::Edit:
        return edit && edit->inputMask().isEmpty();
    case ControlKind::TimeEdit:
    case ControlKind::IpEdit:
        return edit && !edit->inputMask().isEmpty();
    case ControlKind::List:
        // The pointer from qobject_cast converts to bool. It is true when the widget is of that
        // class or of any class derived from it.
        return qobject_cast<QComboBox*>(widget);
    case ControlKind::CheckBox:
        return qobject_cast<QCheckBox*>(widget);
    case ControlKind::Button:
        return qobject_cast<QPushButton*>(widget);
    case ControlKind::Label:
        return qobject_cast<QLabel*>(widget);
    case ControlKind::GroupBox:
        return qobject_cast<QGroupBox*>(widget);
    // Panel accepts any QFrame. Since QLabel derives from QFrame in Qt, a label would also pass as
    // a panel here.
    case ControlKind::Panel:
        return qobject_cast<QFrame*>(widget);
    case ControlKind::Page:
        // For a page it is enough that the catalogue name resolved to some widget.
        return widget != nullptr;
    // Kinds not listed, menu entries among them, never match. everyCatalogueControlIsBuiltAsListed
    // handles menu entries before it calls this.
    default:
        return false;
    }
}

// What the user can type: digits only where asked, and no more than the maximum length. Which
// other characters a box takes is the input checks' business (InputValidationTest).
void checkTyping(QLineEdit& edit, const ControlEntry& item) {
    const QByteArray what = item.name.toUtf8();
    // The box is enabled while typing because disabled widgets take no key input. The earlier
    // state is put back at the end, so later comparisons still see the creation state.
    const bool enabled = edit.isEnabled();
    edit.setEnabled(true);
    edit.clear();
    // A letter is typed first. Only a digits-only box must refuse it and stay empty; other boxes
    // are not judged on it.
    QTest::keyClicks(&edit, QStringLiteral("a"));
    if (item.digitsOnly) QVERIFY2(edit.text().isEmpty(), what);
    edit.clear();
    // Every box takes "0" (the sequences "A"), and no range check on change refuses a row of them.
    const QChar admitted = item.name.startsWith(QLatin1String("edtSequence_")) ? QLatin1Char('A') : QLatin1Char('0');
    // Worked example: maxLength 4 gives tooMany 5, so "00000" is typed and exactly 4 characters
    // must remain. maxLength 0 (no limit listed) gives 61 characters typed, and all 61 must be
    // kept.
    const int tooMany = (item.maxLength > 0 ? item.maxLength : 60) + 1;
    QTest::keyClicks(&edit, QString(tooMany, admitted));
    QVERIFY2(edit.text().size() == (item.maxLength > 0 ? item.maxLength : tooMany), what);
    edit.setEnabled(enabled);
}

// Whether a captioned widget has the room its caption needs (lists show their entries in full
// when open; edits scroll).
bool showsItsTextWhole(const QWidget& widget) {
    // The widget's own font is used because it may differ from the application font.
    const QFontMetrics metrics(widget.font());
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        // A word-wrapped label needs the height its text takes at the width it has.
        if (label->wordWrap()) return widget.height() >= label->heightForWidth(widget.width());
        // A single-line label needs its full size-hint width and one line of height.
        return widget.width() >= label->sizeHint().width() && widget.height() >= metrics.height();
    }
    // The check box size hint includes the indicator as well as the caption.
    if (auto* box = qobject_cast<const QCheckBox*>(&widget)) return widget.width() >= box->sizeHint().width();
    // A button needs its caption width plus two average character widths of margin.
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
        return widget.width() >= metrics.horizontalAdvance(button->text()) + 2 * metrics.averageCharWidth();
    // A group box is judged only on the width of its title.
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return widget.width() >= metrics.horizontalAdvance(group->title());
    // Every other widget passes, including edits, lists, pages and panels.
    return true;
}

// Makes a hint comparable with a tool tip. Each "\n\r" pair becomes "\n", then any remaining '\r'
// is dropped. "a\n\rb" and "a\r\nb" both come out as "a\nb".
QString normalisedHint(const QString& hint) {
    // replace and remove change the string in place, so they work on this copy and not on the
    // caller's hint.
    QString lines = hint;
    return lines.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).remove(QLatin1Char('\r'));
}

}  // namespace

// Each test slot runs between init and cleanup, so every test gets a newly built window. The value
// file is written only once for the whole run.
class TfrmMainTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. If it fails, QtTest runs none of the test slots.
    void initTestCase();
    void init();
    void cleanup();

    void everyCatalogueControlIsBuiltAsListed();
    void editLimitsAsTheUsersKnowThem_data();
    void editLimitsAsTheUsersKnowThem();
    void creationStateOfTheDependentGroups();
    void textsOfFamiliesAndFixedTexts_data();
    void textsOfFamiliesAndFixedTexts();
    void listsAreFilledFromTheValueLists();
    void rowsAndColumnsAreInPlace();
    void focusOrderFollowsGroupsRowsAndColumns();
    void tabKeyMovesFromTheLeftWhiteListColumnToTheRight();
    void menuBarHasEveryItemCaptionAndShortcut_data();
    void menuBarHasEveryItemCaptionAndShortcut();
    void menuCommandsRunOnlyWhenConnected();
    void buttonsRunOnlyWhenConnected();
    void hiddenImportEntryKeepsItsShortcut();
    void hintsShowInTheStatusBar();
    void accessLevelViewReachesPagesGroupsAndMenus();
    void showingOpensTheFirstPageWithoutContrast();
    void windowHasTheFixedSizeAndTheNewTitle();
    void everyTextIsReadableAndNothingOverlaps();
    void screenshotsOfEveryPage();

private:
    // Holds the Values.ini every window reads. QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir appDir_;
    // Declared before window_, so it is destroyed after the window that holds its address.
    ScriptedPrompts prompts_;
    // Rebuilt for each test, so no test sees changes another test made to its window.
    std::unique_ptr<TfrmMain> window_;
};

void TfrmMainTest::initTestCase() {
    QVERIFY(appDir_.isValid());
    // The values fixture writes the value lists into the temporary directory. Every window in the
    // run reads this same file.
    QVERIFY(testing::writeValuesIni(appDir_.path()));
}

// The window gets the temporary directory as its application directory and the scripted prompts
// for its dialogs.
void TfrmMainTest::init() { window_ = std::make_unique<TfrmMain>(appDir_.path(), &prompts_); }

// Destroys the window before the next init builds a new one.
void TfrmMainTest::cleanup() { window_.reset(); }

// Compares every built control with its catalogue entry: kind, enabled and visible state, hint,
// family index, texts, length limit and typing.
void TfrmMainTest::everyCatalogueControlIsBuiltAsListed() {
    WidgetControls& controls = window_->widgetControls();
    for (const ControlEntry& item : controlCatalogue()) {
        const QByteArray what = item.name.toUtf8();
        QVERIFY2(controls.hasControl(item.name), what);
        // Menu entries are actions, not widgets. Only their existence and visibility are compared
        // here; their enabled state is checked by the menu-bar test.
        if (isMenuEntry(item.kind)) {
            QAction* action = controls.action(item.name);
            QVERIFY2(action, what);
            QCOMPARE(controls.isVisible(item.name), item.initiallyVisible);
            continue;
        }
        QWidget* widget = controls.widget(item.name);
        QVERIFY2(hasKind(widget, item.kind), what);
        // Buttons wait for their commands, like the menu entries.
        QCOMPARE(controls.isEnabled(item.name), item.initiallyEnabled && item.kind != ControlKind::Button);
        QCOMPARE(controls.isVisible(item.name), item.initiallyVisible);
        QCOMPARE(widget->toolTip(), normalisedHint(hintText(item)));
        // A negative family index marks a control outside any family, so the property is compared
        // only for family members.
        if (item.familyIndex >= 0) QCOMPARE(widget->property(kFamilyIndexProperty).toInt(), item.familyIndex);

        // Edits compare their initial text and limit. Only edits without an input mask are typed
        // into, because a mask already fixes what a masked box accepts.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(controls.text(item.name), item.initialText);
            if (item.maxLength > 0) QCOMPARE(edit->maxLength(), item.maxLength);
            if (edit->inputMask().isEmpty()) checkTyping(*edit, item);
        } else if (item.kind == ControlKind::CheckBox) {
            QCOMPARE(controls.isChecked(item.name), item.initiallyChecked);
            QCOMPARE(controls.text(item.name), captionText(item));
        } else if (item.kind != ControlKind::List && item.kind != ControlKind::Panel) {
            QCOMPARE(controls.text(item.name), captionText(item));
        }
    }
}

// Each table row becomes a test row named after its control. It holds the maximum length, the
// digits-only flag and the initial text users know for that edit.
void TfrmMainTest::editLimitsAsTheUsersKnowThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("initialText");
    const struct {
        const char* name;
        int maxLength;
        bool digitsOnly;
        const char* initial;
    } rows[] = {
        {"edtRadioPos_7", 4, false, ""},          {"medtTimeControlOn_0", 5, false, "00:00"},
        {"medtTimeControlOff_7", 5, false, "00:00"}, {"edtSequence_3", 8, false, ""},
        {"edtRepeatSecuence", 1, true, "1"},       {"edtTele_H", 23, false, ""},
        {"edtText_A", 12, false, ""},              {"edtCallAttempts_E", 3, true, "0"},
        {"edtServiceCenterNumber", 24, false, ""}, {"edtWLNumber_F", 24, false, ""},
        {"edtPinCode", 4, true, ""},               {"edtIdentification", 15, false, ""},
        {"edtLostGsmBeepToneInterval", 5, true, ""}, {"edtPassiveAlarmInterval", 4, true, ""},
        {"edtTestAlarmInterval", 4, true, ""},     {"edtPreCallSignalDuration", 3, true, ""},
        {"edtTimeToWaitForAnswer", 3, true, ""},   {"edtWaitBetweenEvents", 2, true, ""},
        {"edtCancelAlarmFromButton", 1, true, ""}, {"edtRadioTestAlarmInterval", 3, true, ""},
        {"edtDisplayContrast", 2, true, ""},       {"edtGPRSID", 24, false, ""},
        {"edtGPRSAPN", 47, false, ""},             {"edtGPRSPort", 5, true, ""},
        {"edtGPRSServerAddress", 59, false, ""},   {"medtGPRSDNS1", 15, false, "   .   .   .   "},
        {"edtGPRSUserName", 31, false, ""},        {"edtGPRSPassword", 31, false, ""},
        {"edtGPRSServiceNumber", 24, false, ""},   {"edtGPRSReconnectionInterval", 5, true, ""},
        {"edtGPSSleepTime", 5, true, ""},          {"edtMaxGPSSearchTime", 5, true, ""},
        {"edtAreaTrackingCentrepoint", 40, false, ""}, {"edtAreaTrackingRadius", 4, true, ""},
        {"edtAreaTrackingInterval", 5, true, ""},  {"edtMdNoAlarmDuration", 5, true, ""},
        {"edtMdPreAlarmDuration", 5, true, ""},    {"edtMdMotionSensitivity", 3, true, ""},
        {"edtMdAngle", 2, true, ""},
    };
    // The names and initial texts are plain ASCII, so fromLatin1 keeps them exact.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.maxLength << row.digitsOnly
                                << QString::fromLatin1(row.initial);
}

// Checks the same numbers against both the catalogue entry and the built widget, so a change on
// either side fails here.
void TfrmMainTest::editLimitsAsTheUsersKnowThem() {
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, initialText);
    const ControlEntry* item = findControlEntry(name);
    QVERIFY(item);
    QCOMPARE(item->maxLength, maxLength);
    QCOMPARE(item->digitsOnly, digitsOnly);
    auto* edit = qobject_cast<QLineEdit*>(window_->widgetControls().widget(name));
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), maxLength);
    // The initial text is read through controls(). For masked edits this is the text with the
    // mask's literal characters, as the DNS row expects.
    QCOMPARE(window_->controls().text(name), initialText);
}

// Checks which controls the dependent groups have enabled at creation, plus the visibility of
// three activation check boxes.
void TfrmMainTest::creationStateOfTheDependentGroups() {
    Controls& controls = window_->controls();
    const QStringList enabledInGprs{QStringLiteral("cbGPRSActive"), QStringLiteral("edtGPRSServerAddress")};
    for (const ControlEntry& item : controlCatalogue()) {
        // Only kinds that hold a value are checked; labels, buttons and other kinds are skipped.
        if (!holdsValue(item.kind)) continue;
        const QByteArray what = item.name.toUtf8();
        // In the GPRS group only the active check box and the server address start enabled; every
        // other value control there starts disabled.
        if (item.parent == QLatin1String("gbxGPRS"))
            QVERIFY2(controls.isEnabled(item.name) == enabledInGprs.contains(item.name), what);
        // In the man-down group only the sensor-active check box starts enabled.
        if (item.parent == QLatin1String("gbxManDown"))
            QVERIFY2(controls.isEnabled(item.name) == (item.name == QLatin1String("cbMdSensorActive")), what);
        // Every time edit starts disabled, whatever group it is in.
        if (item.kind == ControlKind::TimeEdit) QVERIFY2(!controls.isEnabled(item.name), what);
    }
    // The activation check boxes _A and _B start hidden while _9 is shown. The text test still
    // expects _B's caption "Totmann".
    QVERIFY(!controls.isVisible(QStringLiteral("cbAlarmTypeActivation_A")));
    QVERIFY(!controls.isVisible(QStringLiteral("cbAlarmTypeActivation_B")));
    QVERIFY(controls.isVisible(QStringLiteral("cbAlarmTypeActivation_9")));
    QVERIFY(controls.isEnabled(QStringLiteral("cbSimpleTrackingActivated")));
}

// Family captions count from one: suffix _0 shows position 1 and _7 shows 8. The white-list rows
// pair _8 with "9." and _F with "16.".
void TfrmMainTest::textsOfFamiliesAndFixedTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("first position") << "lblRadioPos_0" << "Funkpos. 1";
    QTest::newRow("last position") << "lblRadioPos_7" << "Funkpos. 8";
    QTest::newRow("alarm type") << "lblAlarmTypePos_7" << "Alarmtyppos. 8";
    QTest::newRow("sequence") << "lblSequence_7" << "Sequenz 8";
    QTest::newRow("radio button") << "btnGetRadio_3" << "...";
    QTest::newRow("call letter") << "lblCall_H" << "H";
    QTest::newRow("white list 9") << "lblWL_8" << "9.";
    QTest::newRow("white list 16") << "lblWL_F" << "16.";
    QTest::newRow("tracking group") << "lblAlarmTypeGroup_9" << "Routenverfolgung";
    QTest::newRow("GPRS page") << "tbsGprsGps" << "GPRS/GPS";
    QTest::newRow("display group") << "gbxDisplay" << "Anzeige";
    QTest::newRow("man-down activation") << "cbAlarmTypeActivation_B" << "Totmann";
}

void TfrmMainTest::textsOfFamiliesAndFixedTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    // controls().text reads labels, buttons, pages and group boxes alike, as the page and group
    // rows show.
    QCOMPARE(window_->controls().text(name), text);
}

// The fixture fills the protocol list with three entries. The first entry is selected at creation,
// and the code map holds one code per entry with the end mark 999 appended.
void TfrmMainTest::listsAreFilledFromTheValueLists() {
    Controls& controls = window_->controls();
    auto* protocol = qobject_cast<QComboBox*>(window_->widgetControls().widget(QStringLiteral("cbbxProtocol_A")));
    QVERIFY(protocol);
    QCOMPARE(protocol->count(), 3);
    QCOMPARE(protocol->itemText(2), QStringLiteral("Tonruf"));
    QCOMPARE(controls.selectedPosition(QStringLiteral("cbbxProtocol_A")), 0);
    const CodeMap* codes = window_->editor().lists().codeMap(QStringLiteral("cbbxProtocol_A"));
    QVERIFY(codes);
    QCOMPARE(codes->withEndMark(), (std::vector<int32_t>{0, 1, 5, 999}));

    // A section missing from the file leaves its list empty and without selection.
    auto* mode = qobject_cast<QComboBox*>(window_->widgetControls().widget(QStringLiteral("cbbxIncomingCallMode")));
    QCOMPARE(mode->count(), 0);
    // A selected position of -1 means the list has no selection.
    QCOMPARE(controls.selectedPosition(QStringLiteral("cbbxIncomingCallMode")), -1);

    // The passive alarm units never come from the file.
    auto* units = qobject_cast<QComboBox*>(window_->widgetControls().widget(QStringLiteral("cbbxPassiveAlarmUnits")));
    QCOMPARE(units->count(), 2);
    QCOMPARE(units->itemText(0), QStringLiteral("Minuten"));
    QCOMPARE(units->itemText(1), QStringLiteral("Stunden"));

    // The alarm type group lists open nine entries high.
    auto* group = qobject_cast<QComboBox*>(window_->widgetControls().widget(QStringLiteral("cbbxAlarmTypeGroup_4")));
    QCOMPARE(group->maxVisibleItems(), 9);
}

// Geometry means something only once the window is shown and laid out. Centres are mapped into
// window coordinates so controls in different groups can be compared.
void TfrmMainTest::rowsAndColumnsAreInPlace() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    WidgetControls& controls = window_->widgetControls();
    auto centre = [&](const char* name) {
        QWidget* widget = controls.widget(QString::fromLatin1(name));
        return widget->mapTo(window_.get(), widget->rect().center());
    };
    // Switching the tab and processing events lets the new page lay out before anything on it is
    // measured.
    auto onPage = [&](int page) {
        window_->pageControl().setCurrentIndex(page);
        QApplication::processEvents();
    };

    onPage(0);
    // Row k of the time windows belongs to radio position k.
    for (QChar s : QStringLiteral("01234567")) {
        const QByteArray radio = "edtRadioPos_" + QByteArray(1, char(s.unicode()));
        const QByteArray time = "medtTimeControlOn_" + QByteArray(1, char(s.unicode()));
        // One pixel of difference is allowed for rounding. On failure the message shows both y
        // values.
        QVERIFY2(qAbs(centre(radio.constData()).y() - centre(time.constData()).y()) <= 1,
                 QByteArray::number(centre(radio.constData()).y()) + " / " + QByteArray::number(centre(time.constData()).y()));
    }
    // Page 0 reads from left to right: position edit, "..." button, alarm type list, test check
    // box. The off time lies right of the on time.
    QVERIFY(centre("btnGetRadio_0").x() > centre("edtRadioPos_0").x());
    QVERIFY(centre("cbbxAlarmTypePos_0").x() > centre("btnGetRadio_0").x());
    QVERIFY(centre("cbRadioTestAlarmCheck_0").x() > centre("cbbxAlarmTypePos_0").x());
    QVERIFY(centre("medtTimeControlOff_0").x() > centre("medtTimeControlOn_0").x());

    onPage(1);
    // Tracking is the last alarm type group, below the test and activity groups.
    QVERIFY(centre("cbbxAlarmTypeGroup_A").y() > centre("cbbxAlarmTypeGroup_8").y());
    QVERIFY(centre("cbbxAlarmTypeGroup_B").y() > centre("cbbxAlarmTypeGroup_A").y());
    QVERIFY(centre("cbbxAlarmTypeGroup_9").y() > centre("cbbxAlarmTypeGroup_B").y());
    QVERIFY(centre("edtRepeatSecuence").y() > centre("edtSequence_7").y());

    onPage(3);
    // Entry 9 heads the right column of the white list.
    QVERIFY(qAbs(centre("edtWLNumber_8").y() - centre("edtWLNumber_0").y()) <= 1);
    QVERIFY(centre("edtWLNumber_8").x() > centre("cbbxWLCall_0").x());
    QVERIFY(centre("pnlWhiteList").x() > centre("cbbxWLCall_0").x());
    QVERIFY(centre("pnlWhiteList").x() < centre("edtWLNumber_8").x());
    QVERIFY(centre("edtWLNumber_7").y() > centre("edtWLNumber_6").y());

    onPage(4);
    // The units list lies right of its interval edit. The radio test interval lies below the
    // battery list, and the display group below both.
    QVERIFY(centre("cbbxPassiveAlarmUnits").x() > centre("edtPassiveAlarmInterval").x());
    QVERIFY(centre("edtRadioTestAlarmInterval").y() > centre("cbbxBatteryLowLevel").y());
    QVERIFY(centre("gbxDisplay").y() > centre("edtRadioTestAlarmInterval").y());

    onPage(5);
    // On page 5 the GPS group lies right of the GPRS group, and area tracking lies below GPS.
    QVERIFY(centre("gbxAreaTracking").y() > centre("gbxGPS").y());
    QVERIFY(centre("gbxGPS").x() > centre("gbxGPRS").x());
}

// The expected focus order is the catalogue order of every kind that takes focus.
void TfrmMainTest::focusOrderFollowsGroupsRowsAndColumns() {
    WidgetControls& controls = window_->widgetControls();
    QStringList expected;
    for (const ControlEntry& item : controlCatalogue())
        if (takesFocus(item.kind)) expected.append(item.name);

    // Walk the window's focus chain once round, keeping the catalogue's controls.
    QStringList chain;
    // Qt's focus chain is circular, so the walk starts at the first expected control and stops
    // when it comes back to it. Unnamed widgets and widgets outside the catalogue are left out.
    QWidget* first = controls.widget(expected.first());
    QWidget* widget = first;
    do {
        if (!widget->objectName().isEmpty() && expected.contains(widget->objectName()))
            chain.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != first);
    // Exact equality: the same controls, in the same order, with none repeated or missing.
    QCOMPARE(chain, expected);

    // What that order means for the users.
    QVERIFY(chain.indexOf(QStringLiteral("cbbxWLCall_7")) < chain.indexOf(QStringLiteral("edtWLNumber_8")));
    QVERIFY(chain.indexOf(QStringLiteral("edtSequence_7")) < chain.indexOf(QStringLiteral("edtRepeatSecuence")));
    QVERIFY(chain.indexOf(QStringLiteral("cbRadioTestAlarmCheck_7")) < chain.indexOf(QStringLiteral("cbTimeControl_0")));
    QVERIFY(chain.indexOf(QStringLiteral("cbbxAlarmTypeGroup_B")) < chain.indexOf(QStringLiteral("cbbxAlarmTypeGroup_9")));
}

// Uses a real Tab key press, which needs an active window for focus. QTRY_VERIFY waits because
// focus may arrive only after events are processed.
void TfrmMainTest::tabKeyMovesFromTheLeftWhiteListColumnToTheRight() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->pageControl().setCurrentIndex(3);
    QWidget* last = window_->widgetControls().widget(QStringLiteral("cbbxWLCall_7"));
    last->setFocus();
    QTRY_VERIFY(last->hasFocus());
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(orvo::testing::focusedControlName(*window_), QStringLiteral("edtWLNumber_8"));
}

// Each row gives the action name, its caption with any '&' mnemonic, the shortcut text (empty for
// none), the owning menu, and whether the entry is listed in that menu.
void TfrmMainTest::menuBarHasEveryItemCaptionAndShortcut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("shown");
    const struct {
        const char* name;
        // char16_t literals keep the umlauts exact, and fromUtf16 reads them unchanged.
        const char16_t* caption;
        const char* shortcut;
        const char* menu;
        bool shown;
    } rows[] = {
        {"mnuFileNew", u"&Neu", "Ctrl+N", "mnuFile", true},
        {"mnuFileOpen", u"&Öffnen...", "Ctrl+O", "mnuFile", true},
        {"mnuFileSave", u"&Speichern", "Ctrl+S", "mnuFile", true},
        {"mnuFileSaveAs", u"Speichern &als...", "", "mnuFile", true},
        {"mnuFileImportZibConfig", u"ZIB Konfig importieren...", "Ctrl+I", "mnuFile", false},
        {"mnuFileSelectDefaultDirectory", u"Wähle Standard&verzeichnis...", "", "mnuFile", true},
        {"mnuFileChangeDefaultConfig", u"Ändere Standard&konfig..", "", "mnuFile", false},
        {"mnuFilePrint", u"Drucken...", "Ctrl+P", "mnuFile", true},
        {"mnuFilePrintPreview", u"Druckvorschau...", "", "mnuFile", true},
        {"mnuFileSaveAsPdf", u"Als PDF speichern...", "", "mnuFile", true},
        {"mnuFileExit", u"&Beenden", "", "mnuFile", true},
        {"mnuCommRead", u"&Lese aus ORVO", "Ctrl+R", "mnuComm", true},
        {"mnuCommWrite", u"&Schreibe zu ORVO", "Ctrl+W", "mnuComm", true},
        {"mnuCommConnection", u"&Verbindung...", "", "mnuComm", true},
        {"mnuToolsDateAndTimeSet", u"Datum und Uhrzeit...", "", "mnuTools", true},
        {"mnuToolsTechnicalInfo", u"Technische Infos...", "", "mnuTools", true},
        {"mnuToolsRebootDevice", u"Neustart...", "", "mnuTools", true},
        {"mnuToolsFactoryReset", u"Werkseinstellung...", "", "mnuTools", true},
        {"mnuToolsChangePasswords", u"Passwörter ändern...", "", "mnuTools", false},
        {"mnuHelpAbout", u"&Info...", "", "mnuHelp", true},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromUtf16(row.caption)
                                << QString::fromLatin1(row.shortcut) << QString::fromLatin1(row.menu) << row.shown;
}

void TfrmMainTest::menuBarHasEveryItemCaptionAndShortcut() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, menu);
    QFETCH(bool, shown);
    auto* action = window_->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    // QKeySequence("") is empty, so an entry without a listed shortcut must have no shortcut at
    // all.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    auto* owner = window_->menuBar()->findChild<QMenu*>(menu);
    QVERIFY(owner);
    // Hidden entries exist as actions but are missing from their menu's action list.
    QCOMPARE(owner->actions().contains(action), shown);
    // No command is connected yet: every entry is off.
    QVERIFY(!action->isEnabled());
}

// Ctrl+N runs nothing while no command is connected. It runs once after setMenuCommand, and
// nothing again once controls() disables the entry.
void TfrmMainTest::menuCommandsRunOnlyWhenConnected() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    int runs = 0;
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(runs, 0);
    window_->setMenuCommand(QStringLiteral("mnuFileNew"), [&runs] { ++runs; });
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(runs, 1);
    window_->controls().setEnabled(QStringLiteral("mnuFileNew"), false);
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(runs, 1);
    // Changing the default configuration stays off whatever is connected.
    window_->setMenuCommand(QStringLiteral("mnuFileChangeDefaultConfig"), [&runs] { ++runs; });
    QVERIFY(!window_->widgetControls().action(QStringLiteral("mnuFileChangeDefaultConfig"))->isEnabled());
}

// The button starts disabled. setButtonCommand enables it and a click runs the command once. A
// button with no command, such as the contrast write button, stays disabled.
void TfrmMainTest::buttonsRunOnlyWhenConnected() {
    auto* button = qobject_cast<QPushButton*>(window_->widgetControls().widget(QStringLiteral("btnGetRadio_3")));
    QVERIFY(button);
    QVERIFY(!button->isEnabled());
    int runs = 0;
    window_->setButtonCommand(QStringLiteral("btnGetRadio_3"), [&runs] { ++runs; });
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 1);
    QVERIFY(!window_->widgetControls().widget(QStringLiteral("btnWriteDisplayContrast"))->isEnabled());
}

void TfrmMainTest::hiddenImportEntryKeepsItsShortcut() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    int imports = 0;
    window_->setMenuCommand(QStringLiteral("mnuFileImportZibConfig"), [&imports] { ++imports; });
    QVERIFY(!window_->controls().isVisible(QStringLiteral("mnuFileImportZibConfig")));
    QTest::keyClick(window_.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(imports, 1);
}

void TfrmMainTest::hintsShowInTheStatusBar() {
    QWidget* interval = window_->widgetControls().widget(QStringLiteral("edtLostGsmBeepToneInterval"));
    // A direct enter event stands in for the mouse moving over the widget. The same event is sent
    // to both widgets, and its positions play no part.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(interval, &enter);
    // The single-line hint is compared in full.
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Gültiger Wertebereich ist: 0, 20...65534."));
    // Line breaks of a hint stay in the tool tip; the status bar shows one line.
    QWidget* service = window_->widgetControls().widget(QStringLiteral("edtServiceCenterNumber"));
    QVERIFY(service->toolTip().contains(QLatin1Char('\n')));
    QApplication::sendEvent(service, &enter);
    QVERIFY(window_->statusBar()->currentMessage().startsWith(QStringLiteral("Rufnummer der Fernkonfigurationszentrale. Bei")));
}

// Access level 2 renames page 5 to "GPS", hides the GPRS group and the header check box, and takes
// factory reset and password change out of the Tools menu. Level 4, applied afterwards to the same
// window, brings them back.
void TfrmMainTest::accessLevelViewReachesPagesGroupsAndMenus() {
    Controls& controls = window_->controls();
    auto* tools = window_->findChild<QMenu*>(QStringLiteral("mnuTools"));
    auto* factoryReset = window_->findChild<QAction*>(QStringLiteral("mnuToolsFactoryReset"));
    auto* passwords = window_->findChild<QAction*>(QStringLiteral("mnuToolsChangePasswords"));
    window_->editor().applyAccessLevel(2);
    QCOMPARE(window_->pageControl().tabText(5), QStringLiteral("GPS"));
    QVERIFY(!controls.isVisible(QStringLiteral("gbxGPRS")));
    QVERIFY(!controls.isVisible(QStringLiteral("cbMPTPHeader")));
    QVERIFY(!tools->actions().contains(factoryReset));
    QVERIFY(!tools->actions().contains(passwords));
    window_->editor().applyAccessLevel(4);
    QCOMPARE(window_->pageControl().tabText(5), QStringLiteral("GPRS/GPS"));
    QVERIFY(controls.isVisible(QStringLiteral("gbxGPRS")));
    QVERIFY(controls.isVisible(QStringLiteral("gbxDisplay")));
    QVERIFY(tools->actions().contains(factoryReset));
    // After level 4 the password entry is the last action in the Tools menu.
    QCOMPARE(tools->actions().last(), passwords);
}

// Changes the page and the contrast text, then hides and shows the window again. Each showing, not
// only the first, must open page 0 with an empty contrast box.
void TfrmMainTest::showingOpensTheFirstPageWithoutContrast() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->pageControl().setCurrentIndex(4);
    window_->controls().setText(QStringLiteral("edtDisplayContrast"), QStringLiteral("50"));
    window_->hide();
    window_->show();
    QCOMPARE(window_->pageControl().currentIndex(), 0);
    QCOMPARE(window_->controls().text(QStringLiteral("edtDisplayContrast")), QString());
}

// The title is "Standard" at creation. A file state shows the file name without its directory;
// ReadFromUnit ignores the path; an unknown state value such as 7 leaves the title empty.
void TfrmMainTest::windowHasTheFixedSizeAndTheNewTitle() {
    QCOMPARE(window_->shownTitle(), QStringLiteral("Standard - ORVO Programmiergerät"));
    window_->updateTitle(FileState::FromFile, QStringLiteral("/home/pflege/Haus 3.Orvo"));
    QCOMPARE(window_->shownTitle(), QStringLiteral("Haus 3.Orvo - ORVO Programmiergerät"));
    window_->updateTitle(FileState::ReadFromUnit, QStringLiteral("/home/pflege/Haus 3.Orvo"));
    QCOMPARE(window_->shownTitle(), QStringLiteral("aus ORVO ausgelesen - ORVO Programmiergerät"));
    window_->updateTitle(FileState(7), QString());
    QCOMPARE(window_->shownTitle(), QString());
    // A fixed size means the minimum and maximum sizes are equal. The window is at least 768 wide
    // and at least 492 high below the menu bar.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(window_->width() >= 768);
    QVERIFY(window_->height() - window_->menuBar()->sizeHint().height() >= 492);
    QVERIFY(window_->statusBar());
}

// Shows each page in turn. Every named, visible widget on it must lie inside the page, show its
// text whole, and not overlap any named, visible sibling.
void TfrmMainTest::everyTextIsReadableAndNothingOverlaps() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTabWidget& pages = window_->pageControl();
    for (int index = 0; index < pages.count(); ++index) {
        pages.setCurrentIndex(index);
        QApplication::processEvents();
        QWidget* page = pages.widget(index);
        const QRect pageArea = page->rect();
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            // Only named widgets are checked; unnamed ones are skipped.
            if (widget->objectName().isEmpty() || !widget->isVisible()) continue;
            const QByteArray what = widget->objectName().toUtf8();
            // The widget's origin is mapped to page coordinates because it may sit inside a group
            // box or panel.
            const QRect area(widget->mapTo(page, QPoint(0, 0)), widget->size());
            QVERIFY2(pageArea.contains(area), what);
            QVERIFY2(showsItsTextWhole(*widget), what);
            // Siblings never cover each other (the one-pixel marks excepted).
            if (qobject_cast<QFrame*>(widget) && widget->objectName().startsWith(QLatin1String("pnl"))) continue;
            for (QObject* other : widget->parentWidget()->children()) {
                auto* sibling = qobject_cast<QWidget*>(other);
                if (!sibling || sibling == widget || sibling->objectName().isEmpty() || !sibling->isVisible()) continue;
                if (sibling->objectName().startsWith(QLatin1String("pnl"))) continue;
                // geometry() is relative to the shared parent, so two siblings can be compared
                // directly.
                QVERIFY2(!widget->geometry().intersects(sibling->geometry()),
                         what + " / " + sibling->objectName().toUtf8());
            }
        }
    }
}

// With ORVO_SHOTS_DIR set, saves a picture of every page there (with the shipped value lists when
// they exist), for a person to look at.
void TfrmMainTest::screenshotsOfEveryPage() {
    // Without the variable the test is skipped and the rest of the run is unaffected.
    const QString shots = qEnvironmentVariable("ORVO_SHOTS_DIR");
    if (shots.isEmpty()) QSKIP("set ORVO_SHOTS_DIR to take screenshots");
    QTemporaryDir shipped;
    QFile values(QStringLiteral(ORVO_DATA_DIR "/Values.i"));
    // When the data file exists it is copied into a fresh directory and the window is rebuilt from
    // it. Otherwise the window from init, with the fixture's lists, is photographed. cleanup
    // releases either one.
    if (values.exists()) {
        QVERIFY(values.copy(QDir(shipped.path()).filePath(QStringLiteral("Values.ini"))));
        window_ = std::make_unique<TfrmMain>(shipped.path(), &prompts_);
    }
    // mkpath also creates missing parent directories and succeeds if the directory already exists.
    QVERIFY(QDir().mkpath(shots));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTabWidget& pages = window_->pageControl();
    for (int index = 0; index < pages.count(); ++index) {
        pages.setCurrentIndex(index);
        QApplication::processEvents();
        // Names each file from the page number counted from 1 and the page's object name; index 0
        // becomes "page1-<name>.png".
        const QString file = QDir(shots).filePath(QStringLiteral("page%1-%2.png").arg(index + 1).arg(pages.widget(index)->objectName()));
        QVERIFY(window_->grab().save(file));
    }
    // The File menu is grabbed as a widget without being opened.
    auto* file = window_->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    QVERIFY(file->grab().save(QDir(shots).filePath(QStringLiteral("menu-file.png"))));
}

int main(int argc, char** argv) {
    // Chooses the offscreen platform so the tests run without a display, unless the caller has
    // already set one. It must be set before QApplication is built, because that is when the
    // platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TfrmMainTest test;
    // qExec runs initTestCase, then each test slot wrapped in init and cleanup, and returns the
    // number of failures.
    return QTest::qExec(&test, argc, argv);
}

#include "TfrmMainTest.moc"
