// The start window, the login and the password windows, driven as a user would.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "editor/TfrmSelectDirectory.h"
#include "settings/OrvoIni.h"
#include "support/ScriptedPrompts.h"
#include "startup/CheckSec.h"
#include "startup/ProgramIcon.h"
#include "startup/TfrmChangePasswords.h"
#include "startup/TfrmNewPassword.h"
#include "startup/TfrmPassword.h"
#include "startup/TfrmSelectProg.h"
#include "support/ModalDriver.h"
#include "settings/SystemErrors.h"
#include "texts/StringTable.h"

using namespace orvo;
using orvo::testing::whenDialogOpens;

namespace {

// The box gets the focus first, so the typed keys land in it as a user's typing would. QVERIFY
// returns from this helper only.
void typeInto(QDialog& dialog, const char* name, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

void click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class StartupWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    StartupOptions options;

    // Each call builds a fresh start window from the current options. The folder, settings and
    // password-file checks below each run against a window made this way.
    std::unique_ptr<TfrmSelectProg> startWindow(ScriptedPrompts& prompts) {
        return std::make_unique<TfrmSelectProg>(options, prompts);
    }

    // Logs in with `password`; returns the level the editor was opened with, or 0.
    int login(TfrmSelectProg& window, const QString& password) {
        int opened = 0;
        // The callback replaces what a successful login opens, recording the level instead of
        // building an editor.
        window.setDetailedProgramming([&](int level) { opened = level; });
        // The password window is modal, so its handler is registered before the click; Return in
        // the password box submits it.
        whenDialogOpens("frmPassword", [password](QDialog& dialog) {
            typeInto(dialog, "edtPassword", password);
            QTest::keyClick(dialog.findChild<QLineEdit*>("edtPassword"), Qt::Key_Return);
        });
        window.btnDetailedProgrammingClick();
        return opened;
    }

private slots:
    // The window icon offers the usual sizes, each the drawing made at that size (not scaled).
    void theProgramIconIsDrawnAtEachSize() {
        const QIcon icon = programIcon();
        // Seven sizes are offered; three of them are compared pixel by pixel.
        QCOMPARE(icon.availableSizes().size(), 7);
        for (int pixels : {16, 48, 256}) {
            // Both images are converted to ARGB32, so only pixel values count, not the format each
            // was made in.
            const QImage shown = icon.pixmap(QSize(pixels, pixels)).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(shown, programIconImage(pixels).convertToFormat(QImage::Format_ARGB32));
        }
    }

    void initTestCase() {
        qputenv("ORVO_DATA_ROOT", home.filePath("data").toUtf8());
        qputenv("ORVO_DOCUMENTS_ROOT", home.filePath("documents").toUtf8());
        QDir(home.path()).mkpath("data");
        QDir(home.path()).mkpath("documents");
        QDir(home.path()).mkpath("program");
        options.programDir = home.filePath("program");
        options.templateDir = home.filePath("program");
        options.versionText = "1.0.0.0";
        // Values.i in the program folder supplies default passwords: slot 2 gets "7049" and slot 5
        // "tekno". The login tests expect them as levels 2 and 5.
        QFile values(home.filePath("program/Values.i"));
        QVERIFY(values.open(QIODevice::WriteOnly));
        values.write("[Setup]\r\nConfigDirectory=\r\nAppVersion=\r\n"
                     "[Security]\r\nDefaultPasswordSlot2=7049\r\nDefaultPasswordSlot5=tekno\r\n");
    }

    void firstStartPreparesEverythingAndShowsTheTexts() {
        ScriptedPrompts prompts;
        auto window = startWindow(prompts);
        // The paths are built under the redirected roots; appDir keeps its trailing slash,
        // configDir has none.
        QCOMPARE(window->appDir(), home.filePath("data") + "/VASK/ORVO Zuderaziri (DE)/");
        QVERIFY(QFile::exists(window->settingsPath()));
        QCOMPARE(window->configDir(), home.filePath("documents") + "/VASK/ORVO config");
        // The window comes first; the default passwords are hashed once it has been painted.
        QVERIFY(!QFile::exists(window->passwordFilePath()));
        window->show();
        CheckSec store;
        store.open(window->passwordFilePath());
        // The store is opened before the file exists; the check polls for up to 10 seconds until
        // slots 2 and 5 are both filled.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isEmpty(2) && !store.isEmpty(5), 10000);
        QCOMPARE(window->windowTitle(), lookupText(10001));
        QCOMPARE(window->findChild<QLabel*>("lblWelcome")->text(), lookupText(16001));
        QCOMPARE(window->findChild<QPushButton*>("btnDetailedProgramming")->text(), lookupText(16003));
        // As the default button, "detailed programming" is what Enter presses in the start window.
        QVERIFY(window->findChild<QPushButton*>("btnDetailedProgramming")->isDefault());
        QVERIFY(!window->findChild<QPushButton*>("btnBasicProgramming")->isEnabled());
        QVERIFY(!window->findChild<QLabel*>("imgSelectProg")->pixmap().isNull());
        // Setting ORVO_SHOTS_DIR saves a picture of the window there; otherwise the step is
        // skipped.
        const QString shots = qEnvironmentVariable("ORVO_SHOTS_DIR");
        if (!shots.isEmpty()) {
            window->show();
            window->grab().save(QDir(shots).filePath("start-window.png"));
        }
    }

    void loginGivesTheLevelOfTheMatchingSlot() {
        ScriptedPrompts prompts;
        auto window = startWindow(prompts);
        // The level is the number of the slot whose password matches, and a good login shows no
        // prompt.
        QCOMPARE(login(*window, "7049"), 2);
        QCOMPARE(login(*window, "tekno"), 5);
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(login(*window, "wrong"), 0);
        QCOMPARE(login(*window, ""), 0);
        // The wrong and the empty password each raise one prompt, two in all, and the first says
        // text 16203.
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(prompts.shown().first().text, lookupText(16203));
    }

    void loginIsCheckedWhileTheWindowStaysResponsive() {
        ScriptedPrompts prompts;
        auto window = startWindow(prompts);
        window->setQuickProgramming([] {});
        window->show();
        QList<QPushButton*> buttons;
        for (const char* name : {"btnDetailedProgramming", "btnBasicProgramming", "btnExit"})
            buttons << window->findChild<QPushButton*>(name);
        // Ticks of the window's event loop while the check runs: buttons off, a busy cursor.
        int ticksWhileChecking = 0;
        bool buttonsOff = true;
        // Every 2 ms the probe samples the start window while the password is checked.
        QTimer probe;
        probe.setInterval(2);
        connect(&probe, &QTimer::timeout, [&] {
            // While the password window is open a modal widget exists, so ticks are only counted
            // after it has closed, during the check.
            if (QApplication::activeModalWidget()) return;  // the password window is still open
            ++ticksWhileChecking;
            // buttonsOff is and-ed on every tick, so a single tick with any button enabled makes
            // it false for good.
            for (QPushButton* button : buttons) buttonsOff = buttonsOff && !button->isEnabled();
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        });
        whenDialogOpens("frmPassword", [&probe](QDialog& dialog) {
            typeInto(dialog, "edtPassword", "7049");
            // The probe starts just before Return, so it covers the whole check that Return
            // begins.
            probe.start();
            QTest::keyClick(dialog.findChild<QLineEdit*>("edtPassword"), Qt::Key_Return);
        });
        int opened = 0;
        window->setDetailedProgramming([&](int level) {
            opened = level;
            // Stopping in the callback keeps ticks after the check out of the count.
            probe.stop();
        });
        window->btnDetailedProgrammingClick();
        QCOMPARE(opened, 2);
        QVERIFY2(ticksWhileChecking > 0, "the event loop ran while the password was checked");
        QVERIFY(buttonsOff);
        // After the check every button is enabled again and the busy cursor is gone.
        for (QPushButton* button : buttons) QVERIFY(button->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    void cancelledLoginDoesNothing() {
        ScriptedPrompts prompts;
        auto window = startWindow(prompts);
        bool opened = false;
        window->setDetailedProgramming([&](int) { opened = true; });
        whenDialogOpens("frmPassword", [](QDialog& dialog) {
            typeInto(dialog, "edtPassword", "7049");
            // Cancel after typing a right password must open nothing and show no message.
            click(dialog, "btnCancel");
        });
        window->btnDetailedProgrammingClick();
        QVERIFY(!opened);
        QVERIFY(prompts.shown().isEmpty());
    }

    void newPasswordNeedsEqualLengthsOfFourOrNone() {
        ScriptedPrompts prompts;
        TfrmNewPassword window(prompts);
        window.show();
        auto* ok = window.findChild<QPushButton*>("btnOk");
        auto* first = window.findChild<QLineEdit*>("edtPassword");
        auto* second = window.findChild<QLineEdit*>("edtPasswordRetype");
        // A disabled OK says why in its tool tip.
        struct Case { const char* first; const char* second; bool enabled; int why; };
        // OK is enabled only when both entries have equal length that is 0 or at least 4. For
        // example, "abc"/"abc" fails on length (20202), "abcd"/"abc" on unequal lengths (20201),
        // and "" with "ab" also on unequal lengths (20201).
        const Case cases[] = {{"abc", "abc", false, 20202}, {"abcd", "abc", false, 20201},
                              {"abcd", "wxyz", true, 0},     {"", "", true, 0},
                              {"", "ab", false, 20201},      {"abcde", "abcde", true, 0}};
        for (const Case& c : cases) {
            first->setText(c.first);
            second->setText(c.second);
            QCOMPARE(ok->isEnabled(), c.enabled);
            // When OK is enabled its tool tip is empty; otherwise it holds the reason text.
            QCOMPARE(ok->toolTip(), c.why ? lookupText(c.why) : QString());
        }
        // Same length, different text: OK tells and keeps the window open.
        first->setText("abcd");
        second->setText("abce");
        // Equal lengths pass the enabling rule, so OK is pressable; the mismatch is caught on the
        // click with text 15625, and the window stays open.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(prompts.shown().last().text, lookupText(15625));
        // Control characters typed into a box are refused; Tab still moves on.
        first->clear();
        // Neither Ctrl+A nor the tab inside the typed string may add a character, so the box holds
        // just "xy".
        QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(first, "x\ty");
        QCOMPARE(first->text(), QString("xy"));
        // The Tab key only moves focus between controls of the active window, hence the wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
    }

    // Escape in the focused control closes each of the program's own windows as Cancel does.
    void escapeClosesEveryDialogAsCancel() {
        ScriptedPrompts prompts;
        TfrmPassword password;
        TfrmNewPassword newPassword(prompts);
        TfrmChangePasswords changePasswords(prompts);
        TfrmSelectDirectory selectDirectory;
        // The four windows are the program's own dialogs; each is run with exec() and must return
        // Rejected.
        for (QDialog* dialog : std::initializer_list<QDialog*>{&password, &newPassword, &changePasswords,
                                                                &selectDirectory}) {
            // The handler is keyed on each dialog's object name, so it acts on the window being
            // run.
            whenDialogOpens(dialog->objectName(), [](QDialog& shown) {
                QVERIFY(QTest::qWaitForWindowActive(&shown));
                QWidget* focus = shown.focusWidget();  // its own: it may not be the active one under load
                // Text is typed first when a line edit has focus, so Escape must cancel even with
                // pending input.
                if (qobject_cast<QLineEdit*>(focus)) QTest::keyClicks(focus, "ab");
                QTest::keyClick(focus ? focus : &shown, Qt::Key_Escape);
                // If Escape left the window open, accepting it makes exec() return Accepted, so
                // the comparison fails instead of hanging.
                if (shown.isVisible()) shown.accept();  // Escape did nothing: fail below
            });
            QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        }
        QVERIFY(prompts.shown().isEmpty());
    }

    void changingAPasswordAsksAboutDuplicates() {
        ScriptedPrompts prompts;
        auto start = startWindow(prompts);
        TfrmChangePasswords window(prompts);
        // The change window writes to the start window's password file, so the login helper sees
        // each change.
        window.setPasswordFilePath(start->passwordFilePath());
        const auto enterNew = [](const QString& password) {
            // Each call registers the handler for the next new-password window: the same text goes
            // into both boxes, then OK is clicked.
            whenDialogOpens("frmNewPassword", [password](QDialog& dialog) {
                typeInto(dialog, "edtPassword", password);
                typeInto(dialog, "edtPasswordRetype", password);
                click(dialog, "btnOk");
            });
        };
        enterNew("7049");  // slot 2 holds it already
        // The queued No answers the duplicate question that "7049", already in slot 2, raises with
        // text 15610.
        prompts.queueAnswer(PromptAnswer::No);
        window.btnChangePassClick(5);
        QCOMPARE(prompts.shown().last().text, lookupText(15610));
        QCOMPARE(login(*start, "tekno"), 5);  // No leaves slot 5 unchanged

        enterNew("geheim");
        // "geheim" is in no other slot, so no question comes; afterwards the old "tekno" no longer
        // opens level 5.
        window.btnChangePassClick(5);
        QCOMPARE(login(*start, "geheim"), 5);
        QCOMPARE(login(*start, "tekno"), 0);

        // An empty password, confirmed, lets an empty entry in with its level.
        whenDialogOpens("frmNewPassword", [](QDialog& dialog) { click(dialog, "btnOk"); });
        prompts.queueAnswer(PromptAnswer::Yes);
        window.btnChangePassClick(2);
        QCOMPARE(prompts.shown().last().text, lookupText(16204));
        QCOMPARE(login(*start, ""), 2);
    }

    // Enter presses the focused button: a change button opens its window, and in there Enter
    // walks from the password to its repetition and on to OK, which it then presses.
    void enterPressesTheFocusedButton() {
        ScriptedPrompts prompts;
        auto start = startWindow(prompts);
        TfrmChangePasswords window(prompts);
        window.setPasswordFilePath(start->passwordFilePath());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool asked = false;
        whenDialogOpens("frmNewPassword", [&asked](QDialog& dialog) {
            asked = true;
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Three rounds: Return after the first entry moves to the repetition, after the second
            // to OK, and the third, with nothing typed, presses OK.
            for (const char* typed : {"neu5", "neu5", ""}) {
                QWidget* focus = dialog.focusWidget();  // its own: it may not be the active one under load
                if (!focus) {
                    // Rejecting before QFAIL ends the modal window, so the change window's call
                    // returns and the test can stop.
                    dialog.reject();
                    QFAIL("no control of the new password window has the focus");
                }
                QTest::keyClicks(focus, typed);
                QTest::keyClick(focus, Qt::Key_Return);
            }
            // A window still open after the three keys is rejected so the test does not hang; the
            // login check then fails.
            if (dialog.isVisible()) dialog.reject();
        });
        auto* change5 = window.findChild<QPushButton*>("btnChangePass5");
        change5->setFocus();
        QTest::keyClick(change5, Qt::Key_Return);
        QVERIFY(asked);
        // Saving the new password leaves the change window open.
        QVERIFY(window.isVisible());
        QCOMPARE(login(*start, "neu5"), 5);
    }

    // Back from quick programming (reached by its button, which took the focus), Enter means
    // "Profi Programmierung" again.
    void enterAfterQuickProgrammingMeansDetailedProgramming() {
        ScriptedPrompts prompts;
        auto window = startWindow(prompts);
        window->setQuickProgramming([] {});
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* basic = window->findChild<QPushButton*>("btnBasicProgramming");
        basic->setFocus();
        // Space presses the focused button; the quick-programming callback is empty, so the start
        // window is back at once.
        QTest::keyClick(basic, Qt::Key_Space);  // opens quick programming, which returns at once
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        bool passwordAsked = false;
        whenDialogOpens("frmPassword", [&](QDialog& dialog) {
            passwordAsked = true;
            dialog.reject();
        });
        QVERIFY(window->focusWidget());
        // Return goes to the control that has the focus, but it must still open the password
        // window, the way "detailed programming" does.
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QVERIFY(passwordAsked);
        // The detailed-programming button must still be the default button afterwards.
        QVERIFY(window->findChild<QPushButton*>("btnDetailedProgramming")->isDefault());
    }

    void newerVersionKeepsPasswordsAndChosenDirectory() {
        ScriptedPrompts prompts;
        {
            // The first window records a configuration folder with a trailing slash, then is
            // destroyed before the version changes.
            auto window = startWindow(prompts);
            OrvoIni ini;
            ini.setPath(window->settingsPath());
            ini.writeString("Setup", "ConfigDirectory", home.path() + "/");
        }
        options.versionText = "1.1.0.0";
        auto window = startWindow(prompts);
        // The newer version keeps the stored folder, returned without its trailing slash, and
        // writes its own version into AppVersion.
        QCOMPARE(window->configDir(), home.path());
        OrvoIni ini;
        ini.setPath(window->settingsPath());
        QCOMPARE(ini.readString("Setup", "AppVersion"), QString("1.1.0.0"));
        options.arguments = {home.filePath("program")};
        QCOMPARE(startWindow(prompts)->configDir(), home.filePath("program"));
        options.arguments = {};
    }

    // A data folder that is not there yet is made with its parents; one that cannot be made
    // stops the start with a message naming it, and nothing is written anywhere else (the
    // program's own folder least of all).
    void aFolderThatCannotBeMadeStopsTheStart() {
        const QByteArray dataRoot = qgetenv("ORVO_DATA_ROOT");
        ScriptedPrompts prompts;
        {
            // The guard restores the data root when the block ends, also when a QVERIFY returns
            // early from the test.
            const auto restore = qScopeGuard([&] { qputenv("ORVO_DATA_ROOT", dataRoot); });
            const QStringList programFiles = QDir(options.programDir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

            // None of the three levels new/deep/data exists yet; the start must make them all.
            qputenv("ORVO_DATA_ROOT", home.filePath("new/deep/data").toUtf8());
            const auto window = startWindow(prompts);
            QVERIFY(window->ready());
            // Storing the passwords runs in the background; waiting lets it finish before the data
            // root is changed again.
            window->storeDefaultPasswords().waitForFinished();  // the passwords are stored in the background
            QVERIFY(QFile::exists(home.filePath("new/deep/data/VASK/ORVO Zuderaziri (DE)/OrvoLng.tbl")));
            QVERIFY(prompts.shown().isEmpty());

            // An ordinary file named "plain" makes "plain/data" impossible, since a file cannot
            // hold a folder; that is the ENOTDIR case.
            QFile plain(home.filePath("plain"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            qputenv("ORVO_DATA_ROOT", home.filePath("plain/data").toUtf8());
            QVERIFY(!startWindow(prompts)->ready());
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().first().kind, PromptKind::Error);
            // The message is text 20645 filled with the native folder path and the ENOTDIR reason,
            // then a new line and text 20646.
            QCOMPARE(prompts.shown().first().text,
                     formatText(20645, {QDir::toNativeSeparators(home.filePath("plain/data/VASK/ORVO Zuderaziri (DE)")),
                                        reasonForMessage(QString::fromLocal8Bit(strerror(ENOTDIR)))}) +
                         "\n" + lookupText(20646));
            // The program folder's entries must be the same as before.
            QCOMPARE(QDir(options.programDir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), programFiles);
        }
        // The configuration folder chosen earlier cannot be made: the message says where it is set.
        prompts.clearShown();
        {
            auto window = startWindow(prompts);
            OrvoIni ini;
            ini.setPath(window->settingsPath());
            // The stored configuration folder lies under the file "plain", so it cannot be made
            // either.
            ini.writeString("Setup", "ConfigDirectory", home.filePath("plain/configs"));
        }
        auto window = startWindow(prompts);
        QVERIFY(!window->ready());
        QCOMPARE(prompts.shown().size(), 1);
        // The failing start names the settings file where the folder is set, using text 20648.
        QVERIFY(prompts.shown().first().text.contains(formatText(20648, {QDir::toNativeSeparators(window->settingsPath())})));
        OrvoIni ini;
        ini.setPath(window->settingsPath());
        // The stored folder is emptied again once the failure has been checked.
        ini.writeString("Setup", "ConfigDirectory", QString());
    }
};

int main(int argc, char** argv) {
    // Without a display the tests run on the offscreen platform; a platform the caller has set
    // stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartupWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupWindowsTest.moc"
