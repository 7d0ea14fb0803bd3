// The input checks of the editor window, driven as a user drives them: key presses, pastes,
// drops, texts the program sets, and leaving a box for another control. Messages are answered
// by the scripted prompts; one test shows the real message boxes.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "form/InputValidationFormatChecks.h"
#include "form/InputValidationKeyFilters.h"
#include "form/InputValidationRangeChecks.h"
#include "form/InputValidationTextFilters.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/TfrmMain.h"
#include "editor/WidgetControls.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "support/ScriptedPrompts.h"
#include "texts/StringTable.h"
#include "support/ValuesFixture.h"

using namespace orvo;

namespace {

// Expected text of the check on edtTimeToWaitForAnswer, whose range is 20 to 300. The tests
// compare whole message texts with QCOMPARE, so this must match the program's text character for
// character.
const QString kRangeTimeToWait = QStringLiteral("Eingegebener Wert muss zwischen 20 und 300 liegen.");
// Expected text of the check on edtLostGsmBeepToneInterval. The rows below show what it admits: 0,
// an empty box and 20 to 65534 pass, while 5 and 19 are refused on exit and 70000 is refused as it
// is typed.
const QString kRangeLostGsm = QStringLiteral("Gültiger Wertebereich ist: 0, 20...65534.");
// Shown when a PIN has the wrong length. A four-character PIN with a letter gets a different text
// from the string table instead.
const QString kPinMessage = QStringLiteral("Der Pin code muss 4 Zeichen lang sein.");
// The centre-point message keeps its "\n\r" pairs exactly as the program shows them, because the
// comparison is on the whole string.
const QString kCentreMessage = QStringLiteral(
    "Der Mittelpunkt für die Sektorenüberwachung muss in einem der beiden folgenden Formaten eingegeben werden."
    "\n\rDG (Dezimalgrad) WGS84\n\r-Beispiel '55.76811300,12.994238000'\n\r oder \n\rGMS (Grad, Minuten, "
    "Sekunden)\n\r-Beispiel: 'N55.46.05,2_E012.59.39,3'");

// Builds the range message from the two bounds as they are written in the rows. For example,
// range("10", "60") gives the text the program shows for edtWaitBetweenEvents. The bounds go
// through QLatin1String, so they must be plain ASCII digits.
QString range(const char* lower, const char* upper) {
    return QStringLiteral("Eingegebener Wert muss zwischen %1 und %2 liegen.")
        .arg(QLatin1String(lower), QLatin1String(upper));
}
// The box text goes into the message unchanged. A typed "ffff" is already "FFFF" when the check
// reads it, while a pasted "ffff" keeps its small letters in the message.
QString radioMessage(const QString& text) {
    return QStringLiteral("'%1' ist keine gültiger Funksender Code.\n\nDas Feld muss entweder einen 4-stelligen "
                          "Eintrag enthalten (0..9, A..F), oder leer bleiben.\nDie Angaben '0000' und 'FFFF' sind "
                          "reserviert und dürfen nicht verwendet werden.")
        .arg(text);
}
// For masked boxes the text includes the mask's blanks. A time typed as "7:05" is reported as "7
// :05", and an address as "1  .2  .3  .   ".
QString timeMessage(const QString& text) { return QStringLiteral("'%1' ist keine gültige Zeit.").arg(text); }
QString ipMessage(const QString& text) { return QStringLiteral("'%1' ist keine gültige IP Adresse.").arg(text); }

// Real key presses. QTest::keyClicks types ASCII only; other characters go as a keyboard layout
// that has them sends them: the key's code and the character as its text.
void typeText(QWidget* widget, const QString& text) {
    // Only an all-ASCII text can go through QTest::keyClicks; anything else takes the
    // per-character path below.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii) {
        // Each character becomes one key press and release, so every key filter sees the
        // characters one at a time.
        QTest::keyClicks(widget, text);
        return;
    }
    // The key code is the character's upper-case code point cast to Qt::Key, and the text is the
    // character itself. For example, 'ü' is sent as the key for 'Ü' with the text "ü", so the
    // filters judge the text a user's layout would produce.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Shows the real message box and presses its button as soon as it is up, as a user would.
class ClickedMessageBoxes : public Prompts {
public:
    // Records the text and then starts a 5 ms timer before the blocking call to the real prompt.
    // The timer keeps firing inside the message box's own event loop, which is the only way to
    // press the box while ask has not yet returned.
    PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons, QuestionId question) override {
        shown.append(text);
        // The timer is local and lives until real_.ask returns, which happens only after the box
        // has closed. That keeps the lambda's reference to activation valid for every tick.
        QTimer presser;
        presser.setInterval(5);
        // Under load the box shows before it is the active window; a user reads it only then.
        // Should it never become active, it is pressed anyway and the focus check fails.
        const QDeadlineTimer activation(5000);
        // Runs on each tick until the button is clicked; once the box closes, real_.ask returns
        // and the timer is destroyed.
        QObject::connect(&presser, &QTimer::timeout, [this, &activation] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No modal message box yet, or no default button to press: wait for the next tick.
            if (!box || !box->defaultButton()) return;
            // Waits while the box is not yet active, but only until the 5 seconds of activation
            // have expired; after that it presses anyway.
            if (!box->isActiveWindow() && !activation.hasExpired()) return;
            // Taken just before the click, so the test can see which widget held the focus while
            // the box was up.
            focusWhileShown = QApplication::focusWidget();
            box->defaultButton()->click();
        });
        presser.start();
        // Whatever the real box returns for the pressed default button is the answer the program
        // gets.
        return real_.ask(kind, text, buttons, question);
    }

    // Texts of every prompt asked, in the order asked, so a test can count how many boxes
    // appeared.
    QStringList shown;
    // QPointer turns null if the widget is destroyed, so comparing it later never touches a
    // deleted widget.
    QPointer<QWidget> focusWhileShown;

private:
    // Shows the actual QMessageBox; this class only adds the recording and the timed click around
    // it.
    MessageBoxPrompts real_;
};

}  // namespace

// QTest runs the private slots in their declared order, with init before and cleanup after each
// test function. Each test therefore starts with a fresh window and an empty record of prompts.
class InputValidationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyBoxTheChecksNameIsAnEditOfTheWindow();
    void keyFiltersAdmitTheirCharactersOnly_data();
    void keyFiltersAdmitTheirCharactersOnly();
    void editingKeysAndShortcutsPassEveryKeyFilter_data();
    void editingKeysAndShortcutsPassEveryKeyFilter();
    void composedTextIsFilteredLikeTypedText();
    void everyKeyThatTypesIsFiltered_data();
    void everyKeyThatTypesIsFiltered();
    void textFiltersRemoveWhatArrivesOtherwise_data();
    void textFiltersRemoveWhatArrivesOtherwise();
    void caretStaysBehindTheCharactersItFollowed();
    void rangeChecksOnChange_data();
    void rangeChecksOnChange();
    void resetByTheProgramTakesTheFocusWhereTheCheckSays();
    void rangeChecksOnExit_data();
    void rangeChecksOnExit();
    void boxTextsReadAsNumbers_data();
    void boxTextsReadAsNumbers();
    void formatChecksOnExit_data();
    void formatChecksOnExit();
    void maskedBoxesReadAsTheRulesNameThem();
    void leavingForAnotherFailingBoxShowsOneMessage();
    void leavingByChangingThePageBringsTheBoxBack();
    void anotherWindowAPopUpOrTheMenuBarIsNotLeavingTheBox();
    void realMessageBoxesNeitherLoopNorStack();
    void theShippedDefaultConfigurationAppliesWithoutAMessage();
    void anAppliedConfigurationIsFilteredAndChecked();

private:
    // Shows the box's page, enables the box and gives it the focus; nullptr for an unknown name.
    QLineEdit* openBox(const QString& name);
    // Puts a text into an open box the way `how` says: "type", "paste", "drop" or "set".
    void enter(QLineEdit& box, const QString& text, const QString& how);
    // Leaves the box with the Tab key and lets the checks on exit run.
    static void leave(QLineEdit& box);
    // The texts of the prompts shown since init, in order; any prompt that is not an Error with
    // one OK button gets an extra "?" before its text.
    QStringList messages() const;
    // What the window system does when a message box closes: its window becomes active again and
    // gives the focus to its focus widget. The offscreen platform leaves that to the test.
    void reactivate();
    // Reading and setting texts through Controls goes the way the program itself does, so setText
    // runs the same filters and checks as any program-set text.
    Controls& controls() { return window_->controls(); }

    // Holds the values ini written once in initTestCase; every window of the run reads its lists
    // from here.
    QTemporaryDir appDir_;
    // Shared by every window of the run. init clears its record, so messages() covers one test
    // only.
    ScriptedPrompts prompts_;
    // Replaced in init and destroyed in cleanup, so no text, focus or page state carries over
    // between tests.
    std::unique_ptr<TfrmMain> window_;
};

// The values ini must exist before the first TfrmMain is built in init, or the window would have
// no lists to fill.
void InputValidationTest::initTestCase() {
    QVERIFY(appDir_.isValid());
    QVERIFY(testing::writeValuesIni(appDir_.path()));
}

// Waits for the window to be active, because the checks on exit depend on focus events, which an
// inactive window does not get. The record is then cleared so that prompts raised while the window
// was built are not counted.
void InputValidationTest::init() {
    window_ = std::make_unique<TfrmMain>(appDir_.path(), &prompts_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    prompts_.clearShown();
}

// Destroys the window after each test so the next init builds it anew.
void InputValidationTest::cleanup() { window_.reset(); }

// Gets a box ready the way a user would reach it. The page comes first, since a box on a hidden
// page cannot take the focus. The focus is given with a mouse reason. Returns nullptr if the name
// is no QLineEdit or if the focus did not arrive, so QVERIFY stops the test early.
QLineEdit* InputValidationTest::openBox(const QString& name) {
    auto* box = qobject_cast<QLineEdit*>(window_->widgetControls().widget(name));
    if (!box) return nullptr;
    QTabWidget& pages = window_->pageControl();
    for (int index = 0; index < pages.count(); ++index)
        if (pages.widget(index)->isAncestorOf(box)) pages.setCurrentIndex(index);
    controls().setEnabled(name, true);
    box->setFocus(Qt::MouseFocusReason);
    // Delivers the focus-in event before hasFocus is read.
    QCoreApplication::processEvents();
    return box->hasFocus() ? box : nullptr;
}

// The four ways take different paths through the program. "type" goes through the key filters.
// "paste" and "drop" insert text without key events. Any other value, used as "set", goes through
// Controls as a program-set text.
void InputValidationTest::enter(QLineEdit& box, const QString& text, const QString& how) {
    if (how == QLatin1String("type")) {
        typeText(&box, text);
    } else if (how == QLatin1String("paste")) {
        // Overwrites the system clipboard; the Ctrl+V that follows pastes whatever is there.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("drop")) {
        QMimeData data;
        data.setText(text);
        // Two pixels from the right edge at mid-height, so the drop lands at the end of any text
        // already in the box.
        const QPoint end(box.width() - 2, box.height() / 2);
        // A drag-enter is sent before the drop, in the order a real drag delivers them; both share
        // the one QMimeData on the stack.
        QDragEnterEvent enterBox(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &enterBox);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &drop);
    } else {
        // Addresses the box by its objectName, so this path works only for boxes whose object name
        // is the name the rules use.
        controls().setText(box.objectName(), text);
    }
}

// Tab is the user's way out of a box. The processEvents call lets the exit checks, and any focus
// moves they queue, finish before the test reads messages or the focus.
void InputValidationTest::leave(QLineEdit& box) {
    QTest::keyClick(&box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Fails if a message box is still open. Otherwise it gives the main window back its activation and
// waits for it, so that its focus widget receives the focus again.
void InputValidationTest::reactivate() {
    QVERIFY(!QApplication::activeModalWidget());
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCoreApplication::processEvents();
}

QStringList InputValidationTest::messages() const {
    QStringList texts;
    for (const ScriptedPrompts::Shown& shown : prompts_.shown()) {
        // Every message of the checks is an error with one OK button.
        if (shown.kind != PromptKind::Error || shown.buttons != PromptButtons::Ok) texts.append(QStringLiteral("?"));
        texts.append(shown.text);
    }
    return texts;
}

// A misspelt box name would leave a box without its checks.
void InputValidationTest::everyBoxTheChecksNameIsAnEditOfTheWindow() {
    WidgetControls& widgets = window_->widgetControls();
    // Fails on an empty list of boxes as well, and names the handler in the failure text. For each
    // named box, the widget must be a QLineEdit and must have an input mask exactly when `masked`
    // is true.
    auto verifyBoxes = [&](const QString& handler, const QStringList& boxes, bool masked) {
        QVERIFY2(!boxes.isEmpty(), qPrintable(handler));
        for (const QString& name : boxes) {
            auto* box = qobject_cast<QLineEdit*>(widgets.widget(name));
            QVERIFY2(box, qPrintable(handler + QLatin1Char(' ') + name));
            // With masked false this requires no input mask; with masked true it requires one.
            QVERIFY2(box->inputMask().isEmpty() != masked, qPrintable(name));
        }
    };
    for (const KeyFilterRule& rule : keyFilterRules()) verifyBoxes(rule.handler, rule.boxes, false);
    for (const TextFilterRule& rule : textFilterRules()) verifyBoxes(rule.handler, rule.boxes, false);
    for (const RangeCheckRule& rule : rangeCheckRules()) verifyBoxes(rule.handler, rule.boxes, false);
    for (const FormatCheckRule& rule : formatCheckRules()) {
        // Only the time-of-day and IP-address formats belong to masked edits; every other rule's
        // boxes must be plain.
        const bool masked = rule.format == TextFormat::TimeOfDay || rule.format == TextFormat::IpAddress;
        verifyBoxes(rule.handler, rule.boxes, masked);
    }
}

// Each row gives what is typed and the text the box must hold afterwards. For example, "Haus_3#B
// Süd" in edtIdentification loses '_', '#' and 'ü' and becomes "Haus3B Sd", keeping the blank.
void InputValidationTest::keyFiltersAdmitTheirCharactersOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("radio: hexadecimal in capitals") << "edtRadioPos_0" << "ab12" << "AB12";
    // 'g' and 'z' lie beyond F and are dropped, so "g1z2" leaves "12".
    QTest::newRow("radio: beyond F") << "edtRadioPos_7" << "g1z2" << "12";
    QTest::newRow("digits only") << "edtPinCode" << "1a2 3-4" << "1234";
    QTest::newRow("sequence letters in capitals") << "edtSequence_3" << "abhi9" << "ABH";
    // Blanks, '-' and 'p' are dropped, while '+', '#' and '*' stay: "+49 30-12#*p" becomes
    // "+493012#*".
    QTest::newRow("telephone digits") << "edtWLNumber_F" << "+49 30-12#*p" << "+493012#*";
    QTest::newRow("service centre") << "edtServiceCenterNumber" << "0800 12" << "080012";
    QTest::newRow("GPRS service number") << "edtGPRSServiceNumber" << "s123" << "123";
    // Unlike the plain telephone boxes, this box keeps p, r, s and g; only the 'x' is dropped.
    QTest::newRow("extended telephone keeps its letters") << "edtTele_A" << "030p12r34s5gx" << "030p12r34s5g";
    QTest::newRow("identification without _ and #") << "edtIdentification" << "Haus_3#B Süd" << "Haus3B Sd";
    QTest::newRow("GPRS id") << "edtGPRSID" << "id#1_ä" << "id1";
    // The ANSI text keeps 'ü' and 'ß' but drops '€'.
    QTest::newRow("ANSI text") << "edtText_A" << "Süd€ß 1" << "Südß 1";
    QTest::newRow("GSM text") << "edtGPRSAPN" << "web.de€@" << "web.de@";
    QTest::newRow("server address") << "edtGPRSServerAddress" << "10.0.0.5€" << "10.0.0.5";
    // Letters become capitals, blanks and 'x' are dropped, and ',', '_', '+' and '-' stay:
    // "n4,5_e8 x+-" becomes "N4,5_E8+-".
    QTest::newRow("centre point in capitals") << "edtAreaTrackingCentrepoint" << "n4,5_e8 x+-" << "N4,5_E8+-";
}

// Compares the text the program reads, not the widget's, and expects no prompt, since a key filter
// drops characters silently.
void InputValidationTest::keyFiltersAdmitTheirCharactersOnly() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    typeText(box, typed);
    QCOMPARE(controls().text(name), text);
    QCOMPARE(messages(), QStringList());
}

// Each box is of a different filter kind; every one must still let editing keys and shortcuts
// through.
void InputValidationTest::editingKeysAndShortcutsPassEveryKeyFilter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("hexadecimal") << "edtRadioPos_2" << "AB12";
    QTest::newRow("numeric") << "edtCallAttempts_C" << "123";
    QTest::newRow("telephone") << "edtTele_B" << "0301";
    QTest::newRow("centre point") << "edtAreaTrackingCentrepoint" << "N47";
}

void InputValidationTest::editingKeysAndShortcutsPassEveryKeyFilter() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    // Clearing first makes the box hold exactly the typed text, so the later comparisons can be
    // derived from `text`.
    controls().setText(name, QString());
    QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);

    // Select all, copy, cut, paste.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), text);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), text);
    // Arrows, Home, Delete, Backspace.
    QTest::keyClick(box, Qt::Key_Home);
    // Home then Delete removes the first character: "AB12" becomes "B12".
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), text.mid(1));
    QTest::keyClick(box, Qt::Key_Right);
    // Right steps over the new first character, and Backspace removes it: "B12" becomes "12".
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), text.mid(2));
    QTest::keyClick(box, Qt::Key_End);
    // After two removals the end of the text is at text.size() - 2; for "AB12" that is 2.
    QCOMPARE(box->cursorPosition(), int(text.size()) - 2);
    // Undo brings back what Backspace took.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), text.mid(1));
    // Tab still moves on.
    QTest::keyClick(box, Qt::Key_Tab);
    // Tab must still move the focus on rather than be filtered away; here it also runs the box's
    // exit check.
    QVERIFY(!box->hasFocus());
}

// Text committed by an input method passes the same filter as typed text.
void InputValidationTest::composedTextIsFilteredLikeTypedText() {
    QLineEdit* pin = openBox(QStringLiteral("edtPinCode"));
    QVERIFY(pin);
    QInputMethodEvent accent;
    accent.setCommitString(QStringLiteral("ê"));
    QApplication::sendEvent(pin, &accent);
    // 'ê' is no digit, so the PIN box stays empty.
    QCOMPARE(pin->text(), QString());

    // Opening the radio box moves the focus away from the PIN box; an empty PIN passes its exit
    // check, so no message appears.
    QLineEdit* radio = openBox(QStringLiteral("edtRadioPos_0"));
    QVERIFY(radio);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("éa1"));
    QApplication::sendEvent(radio, &composed);
    // 'é' is dropped and 'a' becomes 'A', as with typed letters, so "éa1" gives "A1".
    QCOMPARE(radio->text(), QStringLiteral("A1"));
}

// The line edit inserts the text of these keys too: with the Meta key held, formatting
// characters such as joiners even with Ctrl, and characters of the private use area.
void InputValidationTest::everyKeyThatTypesIsFiltered_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Each row sends Key_X with this text and these modifiers; the text is what the line edit
    // would otherwise insert.
    QTest::newRow("Meta and a letter") << "x" << Qt::KeyboardModifiers(Qt::MetaModifier);
    QTest::newRow("AltGr and a letter") << "x" << (Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("zero-width joiner") << QStringLiteral("\u200D") << Qt::KeyboardModifiers();
    QTest::newRow("non-joiner with Ctrl+Shift") << QStringLiteral("\u200C") << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("private use") << QStringLiteral("\uE000") << Qt::KeyboardModifiers();
}

// The PIN box's text starts as "3", so any character the key filter lets through would show up
// after it.
void InputValidationTest::everyKeyThatTypesIsFiltered() {
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // The PIN box has no text filter behind its key filter.
    const QString name = QStringLiteral("edtPinCode");
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    controls().setText(name, QStringLiteral("3"));
    // Key_X is only the key code; the filter must judge the event by its text and modifiers.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_X, typed, modifiers);
    QCOMPARE(box->text(), QStringLiteral("3"));
}

// Each row runs once for each of paste, drop and set, so the 13 rows give 39 test rows named "what
// by how". None of these paths passes a key filter, so the text filter alone must clean the text.
void InputValidationTest::textFiltersRemoveWhatArrivesOtherwise_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("text");
    const struct {
        const char* what;
        const char* name;
        const char16_t* arriving;
        const char16_t* text;
    } rows[] = {
        // No capitals here: only typed letters become capitals.
        {"radio", "edtRadioPos_1", u"ab1z", u"ab1"},
        {"sequence", "edtSequence_0", u"a1b2 h", u"abh"},
        {"telephone", "edtWLNumber_0", u"12-34 56", u"123456"},
        {"service centre", "edtServiceCenterNumber", u"+49 (30) 1", u"+49301"},
        {"extended telephone keeps p", "edtTele_A", u"p", u"p"},
        {"extended telephone", "edtTele_H", u"0-30 R1", u"030R1"},
        {"identification", "edtIdentification", u"A_B#C", u"ABC"},
        {"GPRS id", "edtGPRSID", u"Öko_1", u"ko1"},
        {"ANSI text", "edtText_C", u"Süd€", u"Süd"},
        {"GSM text", "edtGPRSUserName", u"nutzer€1", u"nutzer1"},
        {"centre point", "edtAreaTrackingCentrepoint", u"n47 12;5", u"n47125"},
        // Not a number would be stored as 0.
        {"number with a blank", "edtCallAttempts_A", u"3 ", u"3"},
        {"number with letters", "edtGPSSleepTime", u"1.5s", u"15"},
    };
    // The outer loop is the way the text arrives, so the rows are grouped by way.
    for (const char* how : {"paste", "drop", "set"}) {
        for (const auto& row : rows) {
            QTest::addRow("%s by %s", row.what, how) << QString::fromLatin1(row.name) << QString::fromLatin1(how)
                                                    << QString::fromUtf16(row.arriving) << QString::fromUtf16(row.text);
        }
    }
}

// Clears the box, then enters the text in the row's way and compares the filtered text. The
// filters report nothing, so no prompt may appear.
void InputValidationTest::textFiltersRemoveWhatArrivesOtherwise() {
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QString, arriving);
    QFETCH(QString, text);
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    controls().setText(name, QString());
    enter(*box, arriving, how);
    QCOMPARE(controls().text(name), text);
    QCOMPARE(messages(), QStringList());
}

// Four digits typed, the caret put after "030", then "-12 3-" pasted. The filter keeps "123" and
// inserts it there, giving "0301239". The caret must end at 3 + 3 = 6, right after the inserted
// digits.
void InputValidationTest::caretStaysBehindTheCharactersItFollowed() {
    QLineEdit* box = openBox(QStringLiteral("edtTele_B"));
    QVERIFY(box);
    QTest::keyClicks(box, QStringLiteral("0309"));
    box->setCursorPosition(3);
    enter(*box, QStringLiteral("-12 3-"), QStringLiteral("paste"));
    QCOMPARE(box->text(), QStringLiteral("0301239"));
    QCOMPARE(box->cursorPosition(), 6);
}

// Checks that run as the text changes. A value above the upper bound is refused at once and
// replaced by the reset text the row names; a value below the lower bound waits for the exit,
// since more digits could still lift it. For example, typing "301" passes "3" and "30", then the
// third digit gives the message and the text "20".
void InputValidationTest::rangeChecksOnChange_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    const QString none;
    QTest::newRow("third digit beyond 300") << "edtTimeToWaitForAnswer" << "type" << "301" << kRangeTimeToWait << "20";
    QTest::newRow("5 waits for the exit") << "edtTimeToWaitForAnswer" << "type" << "5" << none << "5";
    QTest::newRow("300 itself") << "edtTimeToWaitForAnswer" << "type" << "300" << none << "300";
    QTest::newRow("set by the program") << "edtTimeToWaitForAnswer" << "set" << "500" << kRangeTimeToWait << "20";
    QTest::newRow("pasted") << "edtTimeToWaitForAnswer" << "paste" << "999" << kRangeTimeToWait << "20";
    QTest::newRow("repeat 0 waits for the exit") << "edtRepeatSecuence" << "type" << "0" << none << "0";
    QTest::newRow("repeat 7") << "edtRepeatSecuence" << "type" << "7" << range("1", "5") << "1";
    // The reset text differs per box: here it is empty, while edtGPRSReconnectionInterval resets
    // to "120" and edtMdAngle to "90".
    QTest::newRow("beep interval beyond") << "edtLostGsmBeepToneInterval" << "type" << "70000" << kRangeLostGsm << "";
    QTest::newRow("beep interval 5 waits") << "edtLostGsmBeepToneInterval" << "type" << "5" << none << "5";
    QTest::newRow("call attempts") << "edtCallAttempts_C" << "type" << "256" << range("0", "255") << "";
    QTest::newRow("call attempts 255") << "edtCallAttempts_H" << "type" << "255" << none << "255";
    QTest::newRow("pre-call signal") << "edtPreCallSignalDuration" << "type" << "255" << range("0", "254") << "";
    QTest::newRow("radio test interval") << "edtRadioTestAlarmInterval" << "type" << "300" << range("0", "254") << "";
    QTest::newRow("GPS sleep") << "edtGPSSleepTime" << "type" << "65535" << range("0", "65534") << "";
    QTest::newRow("passive alarm") << "edtPassiveAlarmInterval" << "type" << "1093" << range("0", "1092") << "";
    QTest::newRow("test alarm 1092") << "edtTestAlarmInterval" << "type" << "1092" << none << "1092";
    QTest::newRow("wait between events") << "edtWaitBetweenEvents" << "type" << "61" << range("10", "60") << "";
    QTest::newRow("cancel from button") << "edtCancelAlarmFromButton" << "type" << "6" << range("0", "5") << "";
    QTest::newRow("GPRS port") << "edtGPRSPort" << "type" << "65536" << range("0", "65535") << "";
    QTest::newRow("reconnection names 120")
        << "edtGPRSReconnectionInterval" << "type" << "86401" << range("120", "86400") << "120";
    QTest::newRow("reconnection 50 waits") << "edtGPRSReconnectionInterval" << "type" << "50" << none << "50";
    QTest::newRow("GPS search") << "edtMaxGPSSearchTime" << "type" << "65535" << range("120", "65534") << "120";
    QTest::newRow("man-down angle") << "edtMdAngle" << "type" << "91" << range("0", "90") << "90";
    QTest::newRow("no-alarm duration") << "edtMdNoAlarmDuration" << "type" << "65535" << range("1", "65534") << "";
    QTest::newRow("pre-alarm duration 0 waits") << "edtMdPreAlarmDuration" << "type" << "0" << none << "0";
    QTest::newRow("tracking interval") << "edtAreaTrackingInterval" << "type" << "65536" << range("1", "65535") << "";
    QTest::newRow("motion sensitivity") << "edtMdMotionSensitivity" << "set" << "1000" << range("20", "999") << "";
    QTest::newRow("radius") << "edtAreaTrackingRadius" << "set" << "10000" << range("1", "9999") << "";
    QTest::newRow("contrast") << "edtDisplayContrast" << "type" << "76" << range("25", "75") << "";
    QTest::newRow("contrast 8 waits") << "edtDisplayContrast" << "type" << "8" << none << "8";
    // The digits that stay after the text filter are checked.
    QTest::newRow("leading blanks") << "edtCallAttempts_D" << "set" << "  300" << range("0", "255") << "";
}

// Clears the box, enters the row's text in the row's way, then compares the prompts and the text.
// At most one message may appear.
void InputValidationTest::rangeChecksOnChange() {
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    controls().setText(name, QString());
    enter(*box, entered, how);
    // One message at most: the text a check resets to passes the check.
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(controls().text(name), text);
    // A check on change keeps the focus in the box being edited.
    QVERIFY(box->hasFocus());
}

// A check run by a program-set text moves the focus only where that check says.
void InputValidationTest::resetByTheProgramTakesTheFocusWhereTheCheckSays() {
    QLineEdit* radio = openBox(QStringLiteral("edtRadioPos_0"));
    QVERIFY(radio);
    // edtCheck_20_to_300_Value resets without moving the focus.
    controls().setText(QStringLiteral("edtTimeToWaitForAnswer"), QStringLiteral("500"));
    // The answer-time check resets its box to "20" while the focus stays on the radio box and page
    // 0 stays current.
    QCOMPARE(messages(), QStringList{kRangeTimeToWait});
    QCOMPARE(controls().text(QStringLiteral("edtTimeToWaitForAnswer")), QStringLiteral("20"));
    QCOMPARE(QApplication::focusWidget(), radio);
    QCOMPARE(window_->pageControl().currentIndex(), 0);

    // edtCheck_1_to_65534_Value also gives the box the focus, on its page.
    const QString duration = QStringLiteral("edtMdNoAlarmDuration");
    // Enabled first, because the last part of this test shows that a disabled box is not given the
    // focus.
    controls().setEnabled(duration, true);
    controls().setText(duration, QStringLiteral("65535"));
    QCOMPARE(messages(), (QStringList{kRangeTimeToWait, range("1", "65534")}));
    // This check also empties the box, shows its page and focuses it, so the focus leaves the
    // radio box.
    QCOMPARE(controls().text(duration), QString());
    QCOMPARE(QApplication::focusWidget(), window_->widgetControls().widget(duration));
    QCOMPARE(window_->pageControl().currentWidget()->objectName(), QStringLiteral("tbsManDown"));

    // A disabled box is not given the focus.
    controls().setText(duration, QStringLiteral("30"));
    QVERIFY(openBox(QStringLiteral("edtRadioPos_0")));
    // Earlier messages are dropped so the comparison below covers only the disabled box.
    prompts_.clearShown();
    const QString pre = QStringLiteral("edtMdPreAlarmDuration");
    controls().setEnabled(pre, false);
    // 70000 on the disabled box still gives the message, but the focus stays on the radio box.
    controls().setText(pre, QStringLiteral("70000"));
    QCOMPARE(messages(), QStringList{range("1", "65534")});
    QCOMPARE(QApplication::focusWidget(), radio);
}

// Checks on exit: `focusBack` says whether the focus returns to the box after Tab. Most refused
// values keep their text and take the focus back. edtRepeatSecuence is different: "0" is reset to
// "1" and the focus moves on.
void InputValidationTest::rangeChecksOnExit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focusBack");
    const QString none;
    QTest::newRow("5 is below 20") << "edtTimeToWaitForAnswer" << "5" << kRangeTimeToWait << "5" << true;
    QTest::newRow("20 is fine") << "edtTimeToWaitForAnswer" << "20" << none << "20" << false;
    // An empty answer-time box counts as 0 and is refused, while the beep, contrast, interval and
    // radius boxes accept an empty text.
    QTest::newRow("empty counts as 0") << "edtTimeToWaitForAnswer" << "" << kRangeTimeToWait << "" << true;
    QTest::newRow("repeat 0 becomes 1") << "edtRepeatSecuence" << "0" << range("1", "5") << "1" << false;
    QTest::newRow("repeat 5") << "edtRepeatSecuence" << "5" << none << "5" << false;
    QTest::newRow("wait 9") << "edtWaitBetweenEvents" << "9" << range("10", "60") << "9" << true;
    QTest::newRow("wait 10") << "edtWaitBetweenEvents" << "10" << none << "10" << false;
    QTest::newRow("reconnection 119") << "edtGPRSReconnectionInterval" << "119" << range("120", "86400") << "119"
                                       << true;
    QTest::newRow("reconnection 86400") << "edtGPRSReconnectionInterval" << "86400" << none << "86400" << false;
    QTest::newRow("GPS search 119") << "edtMaxGPSSearchTime" << "119" << range("120", "65534") << "119" << true;
    QTest::newRow("beep 0") << "edtLostGsmBeepToneInterval" << "0" << none << "0" << false;
    QTest::newRow("beep empty") << "edtLostGsmBeepToneInterval" << "" << none << "" << false;
    QTest::newRow("beep 5") << "edtLostGsmBeepToneInterval" << "5" << kRangeLostGsm << "5" << true;
    QTest::newRow("beep 19") << "edtLostGsmBeepToneInterval" << "19" << kRangeLostGsm << "19" << true;
    QTest::newRow("beep 20") << "edtLostGsmBeepToneInterval" << "20" << none << "20" << false;
    QTest::newRow("beep 65534") << "edtLostGsmBeepToneInterval" << "65534" << none << "65534" << false;
    QTest::newRow("no-alarm empty") << "edtMdNoAlarmDuration" << "" << range("1", "65534") << "" << true;
    QTest::newRow("pre-alarm 0") << "edtMdPreAlarmDuration" << "0" << range("1", "65534") << "0" << true;
    QTest::newRow("pre-alarm 1") << "edtMdPreAlarmDuration" << "1" << none << "1" << false;
    QTest::newRow("sensitivity 19") << "edtMdMotionSensitivity" << "19" << range("20", "999") << "19" << true;
    QTest::newRow("contrast empty") << "edtDisplayContrast" << "" << none << "" << false;
    QTest::newRow("contrast 24") << "edtDisplayContrast" << "24" << range("25", "75") << "24" << true;
    QTest::newRow("contrast 75") << "edtDisplayContrast" << "75" << none << "75" << false;
    QTest::newRow("interval empty") << "edtAreaTrackingInterval" << "" << none << "" << false;
    QTest::newRow("interval 0") << "edtAreaTrackingInterval" << "0" << range("1", "65535") << "0" << true;
    QTest::newRow("radius empty") << "edtAreaTrackingRadius" << "" << none << "" << false;
    QTest::newRow("radius 0") << "edtAreaTrackingRadius" << "0" << range("1", "9999") << "0" << true;
    QTest::newRow("radius 9999") << "edtAreaTrackingRadius" << "9999" << none << "9999" << false;
}

// Types with keyClicks, so every row's text must be ASCII. No message may appear before the Tab,
// because all these values are refused only on exit.
void InputValidationTest::rangeChecksOnExit() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(bool, focusBack);
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    controls().setText(name, QString());
    QTest::keyClicks(box, typed);
    QCOMPARE(messages(), QStringList());
    leave(*box);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(controls().text(name), text);
    QCOMPARE(box->hasFocus(), focusBack);
}

// The time and address checks read their groups so; a text that is no number gives -1 there.
void InputValidationTest::boxTextsReadAsNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    const qint64 notANumber = -1;
    QTest::newRow("digits") << "255" << qint64(255);
    QTest::newRow("leading blanks") << "  7" << qint64(7);
    QTest::newRow("plus") << "+7" << qint64(7);
    QTest::newRow("minus") << "-7" << qint64(-7);
    QTest::newRow("trailing blank") << "7 " << notANumber;
    QTest::newRow("blank after the sign") << "- 7" << notANumber;
    QTest::newRow("blanks only") << "  " << notANumber;
    QTest::newRow("empty") << "" << notANumber;
    QTest::newRow("hexadecimal") << "$1F" << notANumber;
}

// Calls the reading function directly, without a window.
void InputValidationTest::boxTextsReadAsNumbers() {
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(readBoxNumber(text, -1), number);
}

void InputValidationTest::formatChecksOnExit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focusBack");
    struct Row {
        const char* what;
        const char* name;
        const char* how;
        QString entered;
        QString message;
        QString text;
        bool focusBack;
    };
    const QString none;
    const QString blankTime = QStringLiteral("  :  ");
    const QString blankAddress = QStringLiteral("   .   .   .   ");
    const Row rows[] = {
        {"time 23:59", "medtTimeControlOn_0", "type", "2359", none, "23:59", false},
        {"time 24:00", "medtTimeControlOff_7", "type", "2400", timeMessage("24:00"), "24:00", true},
        {"time 12:60", "medtTimeControlOn_3", "type", "1260", timeMessage("12:60"), "12:60", true},
        {"time with a blank hour position", "medtTimeControlOn_1", "set", " 7:05", none, " 7:05", false},
        {"time hour 7 and a blank", "medtTimeControlOn_2", "type", "7:05", timeMessage("7 :05"), "7 :05", true},
        {"empty time", "medtTimeControlOff_0", "set", blankTime, timeMessage(blankTime), blankTime, true},
        {"address", "medtGPRSDNS1", "type", "10.0.0.5", none, "10 .0  .0  .5  ", false},
        {"address with leading blanks", "medtGPRSDNS2", "set", "192.168.  1.  1", none, "192.168.  1.  1", false},
        {"address group 256", "medtGPRSDNS1", "type", "256.1.1.1", ipMessage("256.1  .1  .1  "), "256.1  .1  .1  ",
         true},
        {"address missing its last group", "medtGPRSDNS1", "type", "1.2.3", ipMessage("1  .2  .3  .   "),
         "1  .2  .3  .   ", true},
        {"empty address", "medtGPRSDNS2", "set", blankAddress, ipMessage(blankAddress), blankAddress, true},
        {"radio code", "edtRadioPos_0", "type", "12ab", none, "12AB", false},
        {"radio empty", "edtRadioPos_1", "type", "", none, "", false},
        {"radio short", "edtRadioPos_2", "type", "12", radioMessage("12"), "12", true},
        {"radio 0000", "edtRadioPos_3", "type", "0000", radioMessage("0000"), "0000", true},
        {"radio FFFF", "edtRadioPos_4", "type", "ffff", radioMessage("FFFF"), "FFFF", true},
        // Pasted letters are not turned into capitals; the reserved code is refused all the same.
        {"radio ffff pasted", "edtRadioPos_5", "paste", "ffff", radioMessage("ffff"), "ffff", true},
        {"radio fFfF set", "edtRadioPos_6", "set", "fFfF", radioMessage("fFfF"), "fFfF", true},
        {"radio longer than four", "edtRadioPos_7", "set", "12AB3", radioMessage("12AB3"), "12AB3", true},
        {"PIN empty", "edtPinCode", "type", "", none, "", false},
        {"PIN 1234", "edtPinCode", "type", "1234", none, "1234", false},
        {"PIN 123", "edtPinCode", "type", "123", kPinMessage, "123", true},
        // Four characters: the length is right, the letter is what is wrong.
        {"PIN with a letter", "edtPinCode", "paste", "12a4", lookupText(20773), "12a4", true},
        {"PIN of three with a letter", "edtPinCode", "paste", "1a4", kPinMessage, "1a4", true},
        {"centre point degrees", "edtAreaTrackingCentrepoint", "type", "n47.12.34,5_e008.12.34,5", none,
         "N47.12.34,5_E008.12.34,5", false},
        {"centre point decimal", "edtAreaTrackingCentrepoint", "type", "47.123456789,8.1234567891", none,
         "47.12345678,8.1234567891", false},
        {"centre point out of range", "edtAreaTrackingCentrepoint", "type", "91,8", kCentreMessage, "91,8", false},
        {"centre point with minutes 60", "edtAreaTrackingCentrepoint", "paste", "N47.60.00,0_E008.00.00,0",
         kCentreMessage, "N47.60.00,0_E008.00.00,0", false},
        {"centre point empty", "edtAreaTrackingCentrepoint", "type", "", none, "", false},
    };
    // Each row's `what` becomes its test row name.
    for (const Row& row : rows)
        QTest::newRow(row.what) << QString::fromLatin1(row.name) << QString::fromLatin1(row.how) << row.entered
                                << row.message << row.text << row.focusBack;
}

// Enters the row's text, expects no prompt before leaving, then compares the message, the text and
// where the focus went.
void InputValidationTest::formatChecksOnExit() {
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(bool, focusBack);
    QLineEdit* box = openBox(name);
    QVERIFY(box);
    // A masked box cannot be set to an empty text. clear() leaves only the mask's blanks, and the
    // caret goes to the start so typed input fills the first position.
    if (box->inputMask().isEmpty()) {
        controls().setText(name, QString());
    } else {
        box->clear();
        box->setCursorPosition(0);
    }
    enter(*box, entered, how);
    QCOMPARE(messages(), QStringList());
    leave(*box);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(controls().text(name), text);
    QCOMPARE(box->hasFocus(), focusBack);
}

// The rules read masked boxes as Controls returns them, with blanks where the user left positions
// empty.
void InputValidationTest::maskedBoxesReadAsTheRulesNameThem() {
    const QString on = QStringLiteral("medtTimeControlOn_5");
    QLineEdit* time = openBox(on);
    QVERIFY(time);
    time->clear();
    // After clear(), Controls reads the mask's literal ':' between two blanks on each side.
    QCOMPARE(controls().text(on), QStringLiteral("  :  "));
    // The first hour position may stay blank: the user steps over it.
    time->setCursorPosition(0);
    QTest::keyClick(time, Qt::Key_Right);
    QTest::keyClicks(time, QStringLiteral("705"));
    QCOMPARE(controls().text(on), QStringLiteral(" 7:05"));
    // The box displays '_' where the program reads a blank.
    QCOMPARE(time->displayText(), QStringLiteral("_7:05"));
    leave(*time);
    QCOMPARE(messages(), QStringList());

    const QString dns = QStringLiteral("medtGPRSDNS1");
    QLineEdit* address = openBox(dns);
    QVERIFY(address);
    address->clear();
    QCOMPARE(controls().text(dns), QStringLiteral("   .   .   .   "));
    address->setCursorPosition(0);
    QTest::keyClicks(address, QStringLiteral("192168001020"));
    QCOMPARE(controls().text(dns), QStringLiteral("192.168.001.020"));
    leave(*address);
    QCOMPARE(messages(), QStringList());
}

// Only the box being left gets its message, because the focus comes back to it before the next box
// could be left in turn.
void InputValidationTest::leavingForAnotherFailingBoxShowsOneMessage() {
    // The Tab key goes from the answer time to the wait between events, which is empty and
    // would fail its own check when left.
    const QString answer = QStringLiteral("edtTimeToWaitForAnswer");
    const QString wait = QStringLiteral("edtWaitBetweenEvents");
    QLineEdit* box = openBox(answer);
    QVERIFY(box);
    controls().setText(answer, QString());
    controls().setText(wait, QString());
    QTest::keyClicks(box, QStringLiteral("5"));
    leave(*box);
    QCOMPARE(messages(), QStringList{kRangeTimeToWait});
    // The answer box takes the focus back, so the empty wait box never gets to run its own check.
    QCOMPARE(QApplication::focusWidget(), box);

    // Leaving again shows the message again, once.
    leave(*box);
    QCOMPARE(messages(), (QStringList{kRangeTimeToWait, kRangeTimeToWait}));
    QCOMPARE(QApplication::focusWidget(), box);

    // Corrected, the box lets the focus go; the next box has its own check.
    QTest::keyClicks(box, QStringLiteral("0"));
    leave(*box);
    QCOMPARE(messages().size(), 2);
    auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(next);
    QCOMPARE(next->objectName(), wait);
    // Leaving the empty wait box now runs its own check and brings the focus back to it.
    leave(*next);
    QCOMPARE(messages().last(), range("10", "60"));
    QCOMPARE(messages().size(), 3);
    QCOMPARE(QApplication::focusWidget(), next);
}

// Switching the page away from a failing box counts as leaving it: the message shows, and both the
// page and the focus come back.
void InputValidationTest::leavingByChangingThePageBringsTheBoxBack() {
    const QString answer = QStringLiteral("edtTimeToWaitForAnswer");
    QLineEdit* box = openBox(answer);
    QVERIFY(box);
    controls().setText(answer, QString());
    QTest::keyClicks(box, QStringLiteral("5"));
    const int page = window_->pageControl().currentIndex();
    window_->pageControl().setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(messages(), QStringList{kRangeTimeToWait});
    QCOMPARE(window_->pageControl().currentIndex(), page);
    QCOMPARE(QApplication::focusWidget(), box);
}

// Leaving the window, opening a context menu or going to the menu bar and back does not count as
// leaving the box, even with "5" in it.
void InputValidationTest::anotherWindowAPopUpOrTheMenuBarIsNotLeavingTheBox() {
    const QString answer = QStringLiteral("edtTimeToWaitForAnswer");
    QLineEdit* box = openBox(answer);
    QVERIFY(box);
    controls().setText(answer, QStringLiteral("5"));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    QCOMPARE(messages(), QStringList());
    reactivate();
    QCOMPARE(QApplication::focusWidget(), box);

    // Queued before the menu is requested, so it runs inside the menu's own event loop and closes
    // the popup, letting sendEvent return.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    QContextMenuEvent menuRequest(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &menuRequest);
    QCoreApplication::processEvents();
    QCOMPARE(messages(), QStringList());
    reactivate();
    QCOMPARE(QApplication::focusWidget(), box);

    // The Alt key takes the keyboard to the menu bar, and Escape brings it back.
    QTest::keyClick(box, Qt::Key_Alt);
    QCOMPARE(QApplication::focusWidget(), window_->menuBar());
    QTest::keyClick(window_->menuBar(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(messages(), QStringList());
    QCOMPARE(QApplication::focusWidget(), box);
    // Going on from the menu bar to another control leaves the box.
    QTest::keyClick(box, Qt::Key_Alt);
    // A click on another box after the menu bar does leave the answer box, which takes the focus
    // back with one message.
    QTest::mouseClick(window_->widgetControls().widget(QStringLiteral("edtWaitBetweenEvents")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(messages(), QStringList{kRangeTimeToWait});
    QCOMPARE(QApplication::focusWidget(), box);
}

// Uses real message boxes, pressed by ClickedMessageBoxes, so the focus moves that a shown box
// causes really happen.
void InputValidationTest::realMessageBoxesNeitherLoopNorStack() {
    // The old window is destroyed before `boxes` is created, and the new window is given `boxes`
    // as its prompts.
    window_.reset();
    ClickedMessageBoxes boxes;
    window_ = std::make_unique<TfrmMain>(appDir_.path(), &boxes);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const QString answer = QStringLiteral("edtTimeToWaitForAnswer");
    QLineEdit* box = openBox(answer);
    QVERIFY(box);
    controls().setText(answer, QString());

    // The box takes the focus from the edit while it is up; that is not the user leaving it.
    QTest::keyClicks(box, QStringLiteral("301"));
    QCOMPARE(boxes.shown, QStringList{kRangeTimeToWait});
    // While the box is up, some other widget holds the focus, yet no second check or message
    // follows.
    QVERIFY(boxes.focusWhileShown != box);
    QCOMPARE(controls().text(answer), QStringLiteral("20"));
    // The offscreen platform does not return the focus itself after the box closes; once it is
    // back, the box gets no new message.
    reactivate();
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(boxes.shown.size(), 1);

    controls().setText(answer, QString());
    QTest::keyClicks(box, QStringLiteral("5"));
    // A 5 passes the change check but fails on exit, so one more real box shows; the text stays
    // "5" and the focus returns.
    leave(*box);
    QCOMPARE(boxes.shown, (QStringList{kRangeTimeToWait, kRangeTimeToWait}));
    reactivate();
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(controls().text(answer), QStringLiteral("5"));
    QCOMPARE(boxes.shown.size(), 2);
}

// Reads the Default.b in the data directory named by ORVO_DATA_DIR; a result of 0 or below fails
// the test. Applying it must complete without any prompt.
void InputValidationTest::theShippedDefaultConfigurationAppliesWithoutAMessage() {
    ConfigBuffer buffer;
    QVERIFY(readConfigFile(QStringLiteral(ORVO_DATA_DIR "/Default.b"), buffer) > 0);
    QCOMPARE(int(window_->editor().apply(buffer)), int(ApplyResult::Complete));
    QCOMPARE(messages(), QStringList());
}

// Builds a configuration with a headless editor that has its own quiet prompts, so its messages
// are not counted here. The texts are then applied to the real window, whose filters and checks
// must treat them as program-set texts.
void InputValidationTest::anAppliedConfigurationIsFilteredAndChecked() {
    HeadlessForm headless;
    ScriptedPrompts quiet;
    ConfigurationEditor headlessEditor(headless, quiet);
    // The headless editor fills its lists from the same values ini as the window.
    headlessEditor.fillLists(window_->valuesIniPath());
    headless.setText(QStringLiteral("edtIdentification"), QStringLiteral("Haus_3#B"));
    headless.setText(QStringLiteral("edtWLNumber_2"), QStringLiteral("030 1234-5"));
    // 500 is above 300, so applying must show the answer-time message once and reset the box to
    // "20".
    headless.setText(QStringLiteral("edtTimeToWaitForAnswer"), QStringLiteral("500"));
    ConfigBuffer buffer;
    QVERIFY(headlessEditor.collect(buffer));

    QCOMPARE(int(window_->editor().apply(buffer)), int(ApplyResult::Complete));
    QCOMPARE(messages(), QStringList{kRangeTimeToWait});
    // The applied identification is filtered to "Haus3B" and the telephone number to "03012345".
    QCOMPARE(controls().text(QStringLiteral("edtIdentification")), QStringLiteral("Haus3B"));
    QCOMPARE(controls().text(QStringLiteral("edtWLNumber_2")), QStringLiteral("03012345"));
    QCOMPARE(controls().text(QStringLiteral("edtTimeToWaitForAnswer")), QStringLiteral("20"));
}

// The test object is built after QApplication, which every widget needs first.
int main(int argc, char** argv) {
    // Runs without a display unless a platform is already chosen; reactivate stands in for the
    // focus return that the offscreen platform does not perform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InputValidationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InputValidationTest.moc"
