// What a newcomer meets first: the demo with its emulated unit, the connection window, the
// editor's frame and Qt's own dialogs in German.

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QSerialPort>
#include <QtTest>

#include "support/EmulatorProcess.h"
#include "device/PortLock.h"
#include "device/ConnectionSetup.h"
#include "device/DeviceLink.h"
#include "device/ServiceRequests.h"
#include "editor/FileCommands.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/ProgramTitle.h"
#include "unitwindows/TfrmConnection.h"
#include "editor/TfrmMain.h"
#include "form/Controls.h"
#include "settings/OrvoIni.h"
#include "sim/DemoUnit.h"
#include "startup/DemoMode.h"
#include "startup/ProgramWindows.h"
#include "startup/QtGermanTexts.h"
#include "support/InaccessibleDevice.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompts.h"
#include "support/ValuesFixture.h"
#include "texts/StringTable.h"

using namespace orvo;
using orvo::testing::whenDialogOpens;

namespace {

// Collects every row's text in list order, so a test can check the visible wording of each entry
// by its index; an empty list gives an empty QStringList.
QStringList entries(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    return texts;
}

// A machine whose only unit this user may not open (its udev rule is missing).
class LockedUnitPorts : public UnitPorts {
public:
    // Opening anything fails here: openHid and openSerial return nullptr and there are no serial
    // candidates, so only attachedDevices feeds the connection window's list.
    std::unique_ptr<HidReports> openHid() override { return nullptr; }
    QStringList serialCandidates() override { return {}; }
    std::unique_ptr<SerialBytes> openSerial(const QString&) override { return nullptr; }
    // Three devices in a fixed order, which with the automatic row makes the four entries checked
    // in connectionWindowMarksADeviceWithoutAccess: the first has noAccess set, the second carries
    // no flag, and the third has a PortHolder saying another process holds it.
    QList<AttachedDevice> attachedDevices() override {
        AttachedDevice locked{AttachedDevice::Kind::Hid, "hid:/dev/hidraw3", "ORV01624001234", "ORVO"};
        locked.noAccess = true;
        AttachedDevice held{AttachedDevice::Kind::Serial, "/dev/ttyUSB1", {}, "FT232R"};
        held.holder = PortHolder{true, 4242, "orvo"};
        // The middle device is built inline with neither noAccess nor a holder, so its entry must
        // mention neither.
        return {locked, {AttachedDevice::Kind::Serial, "/dev/ttyUSB0", {}, "FT232R"}, held};
    }
};

// On failure QVERIFY returns from this helper only, so the calling test goes on after the failure
// is recorded; QtTest still reports that test as failed.
void clickButton(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// QTest::qExec runs initTestCase first, cleanup after each test, and the other private slots in
// declaration order. All of them share the one temporary home, whose data, documents and app
// folders the environment points at.
class ShippingWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;

private slots:
    // The data and documents roots are redirected before any window is built. ORVO_PORT is cleared
    // so that a value from the caller's environment cannot steer the connection tests to another
    // device.
    void initTestCase() {
        qputenv("ORVO_DATA_ROOT", home.filePath("data").toUtf8());
        qputenv("ORVO_DOCUMENTS_ROOT", home.filePath("documents").toUtf8());
        qunsetenv("ORVO_PORT");
        QDir(home.path()).mkpath("data");
        QDir(home.path()).mkpath("documents");
        QDir(home.path()).mkpath("app");
        // The app folder receives Values.ini. The first connection test and the ORVO_PORT test
        // pass this file to ConnectionSetup as their settings file.
        QVERIFY(orvo::testing::writeValuesIni(home.filePath("app")));
    }

    // programConnection() returns one process-wide setup that tests assign to. Resetting it here
    // keeps a choice made in one test, such as the demo's HID path, out of the next.
    void cleanup() { programConnection() = ConnectionSetup(); }

    void connectionWindowListsTheEmulatedUnitsAndKeepsTheChoice() {
        QString error;
        // ORVO_DATA_DIR is a string macro joined with "/Default.b" at compile time; create signals
        // failure by a null result and fills error, which QVERIFY2 prints.
        auto demo = sim::DemoUnit::create(ORVO_DATA_DIR "/Default.b", error);
        QVERIFY2(demo, qPrintable(error));
        const QString values = home.filePath("app/Values.ini");
        ConnectionSetup setup;
        setup.setSettingsFile(values);
        // With ChoiceStore::SettingsFile an accepted choice is written to Values.ini, which the
        // test reads back below.
        setup.setPortsFactory(demo->portsFactory(), ConnectionSetup::ChoiceStore::SettingsFile);
        ScriptedPrompts prompts;
        // The list names the unit by the serial number its identity gives.
        QString identitySerial;
        {
            // The block ends this link and its ports before the window is built; the link is only
            // needed to learn the serial number the list must show.
            std::unique_ptr<UnitPorts> ports = demo->ports({});
            DeviceLink link(*ports);
            // readIdentity returns 0 when the unit answered and fills identitySerial.
            QCOMPARE(readIdentity(link, identitySerial), 0);
        }

        {
            TfrmConnection window(setup, prompts);
            auto* list = window.findChild<QListWidget*>("lstConnection");
            auto* path = window.findChild<QLineEdit*>("edtDevicePath");
            QVERIFY(list && path);
            const QStringList shown = entries(*list);
            // Three rows: the automatic choice plus one each for the emulated unit's HID and
            // serial connections.
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown[0], QString("Automatisch"));
            // startsWith allows further text after the serial number, such as the marks the next
            // test checks for.
            QVERIFY2(shown[1].startsWith("HID-Gerät hid:demo, Seriennummer " + identitySerial), qPrintable(shown[1]));
            QVERIFY2(shown[2].startsWith("Serieller Adapter sim0, Seriennummer " + identitySerial), qPrintable(shown[2]));
            QCOMPARE(list->currentRow(), 0);  // nothing chosen yet: automatic

            // Choosing row 2 fills the path box with that entry's path, "sim0".
            list->setCurrentRow(2);
            QCOMPARE(path->text(), QString("sim0"));
            // Accepting stores the choice; the window is destroyed at the end of the block, before
            // the file is read back.
            window.accept();
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        // A separate OrvoIni reads the file itself, so the check proves the choice reached the
        // settings file.
        OrvoIni ini;
        ini.setPath(values);
        QCOMPARE(ini.readString("Setup", "Connection"), QString("sim0"));

        // Opened again, the window shows the kept choice; the links use it.
        TfrmConnection again(setup, prompts);
        QCOMPARE(again.findChild<QListWidget*>("lstConnection")->currentRow(), 2);
        // makePorts follows the kept "sim0", so the link must be in VCP mode (the serial adapter)
        // and not in HID mode.
        std::unique_ptr<UnitPorts> ports = setup.makePorts();
        DeviceLink link(*ports);
        QString serial;
        QCOMPARE(readIdentity(link, serial), 0);
        QCOMPARE(link.GetMode(), int(DeviceLink::kModeVcp));

        // A typed path that matches no entry clears the selection; it is kept as typed.
        auto* path = again.findChild<QLineEdit*>("edtDevicePath");
        // keyClicks types one character at a time, so the window reacts to each change as it would
        // for a user; "/dev/ttyACM0" matches no row.
        path->clear();
        QTest::keyClicks(path, "/dev/ttyACM0");
        // -1 means no current row: the typed path deselects the list.
        QCOMPARE(again.findChild<QListWidget*>("lstConnection")->currentRow(), -1);
        again.accept();
        QCOMPARE(ini.readString("Setup", "Connection"), QString("/dev/ttyACM0"));
    }

    // A device this user may not open is marked in the list, before anyone presses the test.
    void connectionWindowMarksADeviceWithoutAccess() {
        ConnectionSetup setup;
        // The factory ignores the path it is given and always hands out the locked machine. No
        // settings file is set here, so nothing is written.
        setup.setPortsFactory([](const QString&) { return std::make_unique<LockedUnitPorts>(); });
        ScriptedPrompts prompts;
        TfrmConnection window(setup, prompts);
        const QStringList shown = entries(*window.findChild<QListWidget*>("lstConnection"));
        // Four rows: automatic plus the three devices, in the order attachedDevices gives them.
        QCOMPARE(shown.size(), 4);
        QVERIFY2(shown[1].endsWith(" - keine Berechtigung"), qPrintable(shown[1]));
        QVERIFY2(!shown[2].contains("Berechtigung") && !shown[2].contains("belegt"), qPrintable(shown[2]));
        // The held port is marked as in use ("belegt"), not as refused.
        QVERIFY2(shown[3].endsWith(" - belegt"), qPrintable(shown[3]));
    }

    // A port another program holds (here this test, through the serial library's own lock) is
    // in use, not refused: the test names the holder and says nothing of rights or udev.
    void testButtonNamesTheProgramThatHoldsThePort() {
        // The emulator is started without arguments; an empty path means it provides no port to
        // open.
        testing::EmulatorProcess emulator(QStringList{});
        QVERIFY(!emulator.path().isEmpty());
        // Opening the port with QSerialPort in this process takes the serial library's lock, so
        // portHolder must report this very process, with its pid equal to applicationPid().
        QSerialPort holder;
        holder.setPortName(emulator.path());
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
        const PortHolder found = portHolder(emulator.path());
        QVERIFY(found.held);
        QCOMPARE(found.pid, QCoreApplication::applicationPid());

        ConnectionSetup machine;
        ScriptedPrompts prompts;
        // This ConnectionSetup has no ports factory and no settings file. The typed path below
        // decides which device the test button tries.
        TfrmConnection window(machine, prompts);
        window.findChild<QLineEdit*>("edtDevicePath")->setText(emulator.path());
        clickButton(window, "btnTestConnection");
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown()[0].kind, PromptKind::Error);
        const QString text = prompts.shown()[0].text;
        // The message must begin with text 20518 filled with the port path, the holder's program
        // and its pid.
        QVERIFY2(text.startsWith(formatText(20518, {emulator.path(), found.program, found.pid})), qPrintable(text));
        QVERIFY2(!text.contains("Berechtigung") && !text.contains("udev"), qPrintable(text));
    }

    void testButtonFindsTheUnitOrNamesTheUdevRule() {
        // The demo's unit answers with its serial number.
        QString error;
        auto demo = sim::DemoUnit::create(ORVO_DATA_DIR "/Default.b", error);
        QVERIFY2(demo, qPrintable(error));
        ConnectionSetup demoSetup;
        // No path is typed, so the test button asks whatever the demo factory gives for an empty
        // choice; the answer must be an information message with the serial number.
        demoSetup.setPortsFactory(demo->portsFactory());
        ScriptedPrompts prompts;
        TfrmConnection window(demoSetup, prompts);
        clickButton(window, "btnTestConnection");
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown()[0].kind, PromptKind::Information);
        QVERIFY2(prompts.shown()[0].text.startsWith("Verbindung mit ORVO hergestellt. Seriennummer: ORV"),
                 qPrintable(prompts.shown()[0].text));

        // A real device node this user may not open: the message names the udev rule.
        const QString locked = orvo::testing::inaccessibleDevicePath(home.path());
        // QSKIP ends the test as skipped, but only after the demo part above has passed.
        if (locked.isEmpty()) QSKIP("no device path this process is refused");
        ConnectionSetup machine;
        ScriptedPrompts machinePrompts;
        TfrmConnection real(machine, machinePrompts);
        auto* path = real.findChild<QLineEdit*>("edtDevicePath");
        path->setText(locked);
        clickButton(real, "btnTestConnection");
        QCOMPARE(machinePrompts.shown().size(), 1);
        QCOMPARE(machinePrompts.shown()[0].kind, PromptKind::Error);
        const QString text = machinePrompts.shown()[0].text;
        QVERIFY2(text.contains("keine Berechtigung") && text.contains("udev-Regel 70-orvo.rules") &&
                     text.contains("udevadm control --reload-rules"),
                 qPrintable(text));
    }

    // With ORVO_PORT set the links use its device, so the test asks that one, not the one shown.
    void testButtonTriesTheDeviceOrvoPortNames() {
        QString error;
        auto demo = sim::DemoUnit::create(ORVO_DATA_DIR "/Default.b", error);
        QVERIFY2(demo, qPrintable(error));
        ConnectionSetup setup;
        setup.setSettingsFile(home.filePath("app/Values.ini"));
        setup.setPortsFactory(demo->portsFactory(), ConnectionSetup::ChoiceStore::SettingsFile);
        const struct {
            const char* environment;
            const char* shown;
            PromptKind outcome;
        } cases[] = {{"sim0", "/dev/ttyNoSuchUnit", PromptKind::Information},
                     {"/dev/ttyNoSuchUnit", "sim0", PromptKind::Error}};
        for (const auto& c : cases) {
            // ORVO_PORT is set before each window is built, so each case's window and button see
            // that case's value.
            qputenv("ORVO_PORT", c.environment);
            ScriptedPrompts prompts;
            TfrmConnection window(setup, prompts);
            window.findChild<QLineEdit*>("edtDevicePath")->setText(c.shown);
            clickButton(window, "btnTestConnection");
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown()[0].kind, c.outcome);
        }
        // cleanup does not touch the environment, so this unset keeps ORVO_PORT from reaching the
        // later tests.
        qunsetenv("ORVO_PORT");
    }

    void demoStartSaysDemoAndEveryLinkReachesTheEmulatedUnit() {
        StartupOptions options;
        options.programDir = ORVO_DATA_DIR;
        options.templateDir = ORVO_DATA_DIR;
        options.versionText = "1.0.0.0";
        options.demo = true;
        QString error;
        // The emulated unit is started before ProgramWindows and held in demo until the test ends;
        // Q_UNUSED below only marks the variable as used.
        auto demo = startDemoUnit(options.templateDir, error);
        QVERIFY2(demo, qPrintable(error));
        ScriptedPrompts prompts;
        // ScriptedPrompts records every prompt instead of showing a box, so the test can demand
        // that no message appeared.
        ProgramWindows program(options, ProgramSeams{.prompts = &prompts});

        QCOMPARE(program.startWindow().windowTitle(), QString("ORVO Programmiergerät - Demo"));
        auto* note = program.startWindow().findChild<QLabel*>("lblDemo");
        QVERIFY(note);
        QCOMPARE(note->text(), lookupText(20517));
        // editorBuilt() is checked before the first editor() call, which comes on the next line.
        QVERIFY2(!program.editorBuilt(), "only the start window is built at start");
        QVERIFY2(program.editor().windowTitle().endsWith(" - Demo"), qPrintable(program.editor().windowTitle()));

        // The program's own connection reaches the emulated unit, whatever is attached.
        std::unique_ptr<UnitPorts> ports = programConnection().makePorts();
        DeviceLink link(*ports);
        QString pin;
        QVERIFY(readPin(link, pin));
        QCOMPARE(pin, QString(sim::DemoUnit::kPin));

        // The editor reads the emulated unit through Ctrl+R.
        TfrmMain& editor = program.editor();
        program.fileCommands().loadDefaultConfiguration();
        editor.show();
        // Key presses reach the shortcut only once the editor is the active window.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::keyClick(&editor, Qt::Key_R, Qt::ControlModifier);
        // The read runs through the event loop, so QTRY_COMPARE polls the status text until it
        // matches or the default timeout passes.
        QTRY_COMPARE(editor.statusText(), lookupText(13805));
        QCOMPARE(editor.controls().text("edtRadioPos_0"), QString("A3F1"));
        // A successful read marks the buffer as read from the unit, and no prompt may have been
        // raised on the way.
        QCOMPARE(editor.buffer().fileState, FileState::ReadFromUnit);
        QVERIFY(prompts.shown().isEmpty());

        // Kommunikation > Verbindung... lists the demo's unit; its choice stays out of the settings.
        whenDialogOpens("frmConnection", [](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("lstConnection");
            QCOMPARE(list->count(), 3);
            list->setCurrentRow(1);
            dialog.accept();
        });
        auto* action = program.editor().findChild<QAction*>("mnuCommConnection");
        QVERIFY(action && action->isEnabled());
        action->trigger();
        // Row 1 is the emulated HID entry, so the connection in force becomes DemoUnit::kHidPath.
        QCOMPARE(programConnection().inForce(), QString(sim::DemoUnit::kHidPath));
        OrvoIni ini;
        ini.setPath(program.startWindow().settingsPath());
        // In the demo the accepted choice is not written: Setup/Connection in the start window's
        // settings file stays empty.
        QCOMPARE(ini.readString("Setup", "Connection"), QString());
        Q_UNUSED(demo);
    }

    void editorIsCentredAndOfFixedSize() {
        ScriptedPrompts prompts;
        TfrmMain window(home.filePath("app"), &prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->geometry();
        const QRect frame = window.frameGeometry();
        // Placed before it appears, when the frame the window system adds is not known yet:
        // centred up to that frame.
        const QPoint off = frame.center() - screen.center();
        // The allowed offset is the larger of the frame's extra width and extra height, plus 1.
        // For example, a 20-pixel wider and 40-pixel taller frame gives a slack of 41 pixels
        // either way.
        const int slack = qMax(frame.width() - window.width(), frame.height() - window.height()) + 1;
        QVERIFY2(qAbs(off.x()) <= slack && qAbs(off.y()) <= slack,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(frame.left()).arg(frame.top()).arg(frame.width()).arg(frame.height())
                                .arg(screen.width()).arg(screen.height())));
        // Equal minimum and maximum sizes keep the user from resizing; the flags leave minimise
        // but drop maximise.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!window.statusBar()->isSizeGripEnabled());

        // Moved by the user, it stays where it was put when shown again.
        window.hide();
        // The window is moved while hidden; showing it again must keep that spot and not centre it
        // anew.
        window.move(frame.topLeft() + QPoint(5, 7));
        window.show();
        QCOMPARE(window.pos(), frame.topLeft() + QPoint(5, 7));
    }

    // The real message box: its title names the program once (in the demo too, where the window
    // system would add the display name to any other title), and Enter answers a destructive
    // question No.
    void messageBoxesNameTheProgramOnceAndEnterNeverWipes() {
        struct Case {
            bool demo;
            PromptButtons buttons;
            PromptAnswer enter;
            QString title;
        };
        // In the demo the title gains " - Demo". With YesNoDefaultNo, Enter must give No; with
        // plain YesNo, Enter gives Yes.
        const Case cases[] = {
            {true, PromptButtons::YesNoDefaultNo, PromptAnswer::No, "ORVO Programmiergerät - Demo"},
            {false, PromptButtons::YesNoDefaultNo, PromptAnswer::No, "ORVO Programmiergerät"},
            {false, PromptButtons::YesNo, PromptAnswer::Yes, "ORVO Programmiergerät"},
        };
        // MessageBoxPrompts shows a real modal QMessageBox, so ask() blocks; the 10 ms timer ticks
        // inside the box's own event loop and answers it.
        MessageBoxPrompts prompts;
        for (const Case& c : cases) {
            // setProgramTitle sets the title the boxes carry; the last line of the test resets it
            // to the non-demo title for later tests.
            setProgramTitle(c.demo);
            QString title;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // On early ticks the box may not exist or be shown yet, so the tick waits for the
                // next one.
                if (!box || !box->isVisible()) return;
                // The timer stops before the key press, so one box is answered once only.
                poll.stop();
                title = box->windowTitle();
                QWidget* focused = QApplication::focusWidget();
                // Return goes to the focused control inside the box when there is one, as a user's
                // keystroke would, else to the box itself.
                QTest::keyClick(focused && box->isAncestorOf(focused) ? focused : box, Qt::Key_Return);
            });
            poll.start(10);
            QCOMPARE(prompts.ask(PromptKind::Information, lookupText(15206), c.buttons), c.enter);
            QCOMPARE(title, c.title);
            // The title must already end with the application's display name, which is what lets
            // it name the program only once.
            QVERIFY(title.endsWith(QGuiApplication::applicationDisplayName()));
        }
        setProgramTitle(false);
    }

    void qtOwnDialogsSpeakGerman() {
        // installQtGermanTexts returns false when Qt's German translations cannot be loaded, and
        // the message then says so.
        QVERIFY2(installQtGermanTexts(*QCoreApplication::instance()), "Qt's German translations are not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // The Cancel button's "Abbrechen" comes from Qt's own translation, not from the program's
        // texts.
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
    }
};

int main(int argc, char** argv) {
    // Without a display the tests run on the offscreen platform; a platform the caller has set
    // stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ShippingWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ShippingWindowsTest.moc"
