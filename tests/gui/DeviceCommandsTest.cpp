// Read, Write and the service windows of the editor against an emulated unit in the same
// process, driven through the real windows; message boxes answered by scripted prompts.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "device/SystemPorts.h"
#include "unit/UnitBackup.h"
#include "unitwindows/WindowWrite.h"
#include "device/UnitPorts.h"
#include "unitwindows/DeviceCommands.h"
#include "unitwindows/ModalResults.h"
#include "editor/FileCommands.h"
#include "editor/ReportCommands.h"
#include "unitwindows/ServiceCommands.h"
#include "editor/TfrmMain.h"
#include "form/Controls.h"
#include "form/RecordNames.h"
#include "model/ParameterTable.h"
#include "settings/OrvoIni.h"
#include "sim/FactoryMemory.h"
#include "sim/InProcessPorts.h"
#include "sim/SimUnit.h"
#include "startup/ProgramWindows.h"
#include "support/EditorOnDefault.h"
#include "support/DialogSteps.h"
#include "support/EmptyHome.h"
#include "support/EmulatorProcess.h"
#include "support/FocusedControl.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/UnitDesk.h"
#include "texts/StringTable.h"

using namespace orvo;
using sim::InProcessPorts;
using sim::ReplyFault;
using sim::SimUnit;
using sim::UnitOptions;
using testing::EmulatorProcess;
using testing::OnDialog;
using testing::click;
using testing::anyBlockWritten;
using testing::memoryField;


class DeviceCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::EmptyHome> home;
    ScriptedPrompts prompts;
    testing::ScriptedFileDialogs dialogs;
    testing::UnitDesk desk;
    std::unique_ptr<ProgramWindows> program;

    TfrmMain& editor() { return program->editor(); }
    QString logLastLine() {
        QFile file(program->programmingLogPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).trimmed().section('\n', -1);
    }
    Controls& controls() { return editor().controls(); }
    DeviceCommands& device() { return program->deviceCommands(); }
    ServiceCommands& service() { return program->serviceCommands(); }
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : prompts.shown()) texts << shown.text;
        return texts;
    }
    QString backups() { return backupRoot(program->startWindow().configDir()); }
    // The success box of a write, naming the newest backup (the tests' units share one serial).
    QString writtenMessage() {
        const QList<BackupEntry> kept = listBackups(backups());
        return withBackupNamed(lookupText(15003), kept.isEmpty() ? QString() : QDir::toNativeSeparators(kept.first().path));
    }
    // [Setup] BackupBeforeWrite=0: writes without the backup's read before them.
    void switchBackupsOff() {
        OrvoIni ini;
        ini.setPath(editor().valuesIniPath());
        QVERIFY(ini.writeString("Setup", "BackupBeforeWrite", "0"));
    }
    // The factory configuration of the unit, read into the editor.
    void readFactoryUnit() {
        desk.plug();
        device().mnuCommReadClick();
        QCOMPARE(editor().statusText(), lookupText(13805));
        prompts.clearShown();
    }

private slots:
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        prompts = ScriptedPrompts();
        desk.plug();
        program = testing::showEditorOnDefault(home->options(),
                                               ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs, .ports = &desk});
        QVERIFY(QTest::qWaitForWindowExposed(&editor()));
    }
    void cleanup() { testing::closeEditor(program); }

    void readTakesTheUnitsConfigurationIntoTheEditor() {
        QVERIFY(editor().controls().text("edtRadioPos_0").isEmpty());
        device().mnuCommReadClick();
        QCOMPARE(controls().text("edtRadioPos_0"), QString("1A2B"));
        QCOMPARE(controls().text("edtTele_A"), QString("+41791234567"));
        QCOMPARE(editor().statusText(), lookupText(13805));
        QCOMPARE(editor().shownTitle(), lookupText(13908) + " - " + lookupText(10001));
        QCOMPARE(editor().buffer().fileState, FileState::ReadFromUnit);
        // The factory unit's battery level is a code the value lists lack: one box names it.
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().kind, PromptKind::Information);
        QVERIFY(prompts.shown().first().text.contains(recordName(0x0513, 0) + ": Wert "));
    }

    // No unit, a damaged reply, a unit that falls silent and Cancel: one message, and the
    // editor keeps what it showed.
    void aFailedReadLeavesTheEditorAsItWas_data() {
        QTest::addColumn<int>("failure");  // 0 no unit, 1 damaged reply, 2 silent unit, 3 cancel
        QTest::addColumn<int>("message");
        QTest::newRow("no unit") << 0 << 15005;
        QTest::newRow("damaged reply") << 1 << 13806;
        QTest::newRow("unit falls silent") << 2 << 13806;
        QTest::newRow("cancel") << 3 << 13806;
    }
    void aFailedReadLeavesTheEditorAsItWas() {
        QFETCH(int, failure);
        QFETCH(int, message);
        UnitOptions options;
        if (failure == 1) options.faults = {{ReplyFault::Kind::CorruptByte, 20}};
        if (failure == 2) options.faults = {{ReplyFault::Kind::SilentAfter, 30}};
        if (failure == 3) options.latencyMs = 15;
        if (failure == 0)
            desk.unplug();
        else
            desk.plug(options);
        controls().setText("edtIdentification", "vorher");
        editor().refreshChangedMark();
        const QString title = editor().shownTitle();
        OnDialog cancel("frmTransferProgress", [](QDialog& dialog) { click(dialog, "btnCancel"); });

        prompts.queueAnswer(PromptAnswer::No);  // the save question: the changes need no saving
        device().mnuCommReadClick();
        QCOMPARE(messages(), (QStringList{lookupText(20200), lookupText(message)}));
        QCOMPARE(editor().statusText(), lookupText(message));
        QCOMPARE(controls().text("edtIdentification"), QString("vorher"));
        QCOMPARE(controls().text("edtRadioPos_0"), QString());
        QCOMPARE(editor().shownTitle(), title);
        QCOMPARE(editor().buffer().fileState, FileState::New);
        if (failure == 3) QCOMPARE(cancel.fired, 1);
    }

    // Unsaved work is not replaced by a read without the save question; Cancel asks the unit nothing.
    void readAsksBeforeReplacingUnsavedWork() {
        controls().setText("edtIdentification", "vorher");
        prompts.queueAnswer(PromptAnswer::Cancel);
        device().mnuCommReadClick();
        QCOMPARE(messages(), QStringList{lookupText(20200)});
        QVERIFY(desk.unit().engine().requests().isEmpty());
        QCOMPARE(controls().text("edtIdentification"), QString("vorher"));
    }

    // A box whose value its own check refuses stops Write before the unit is asked anything.
    void writeChecksEveryBoxFirst() {
        readFactoryUnit();
        const qsizetype before = desk.unit().engine().requests().size();
        controls().setText("edtTimeToWaitForAnswer", "5");
        device().mnuCommWriteClick();
        QCOMPARE(messages(), QStringList{formatText(15104, {"20", "300"})});
        QCOMPARE(orvo::testing::focusedControlName(editor()), QString("edtTimeToWaitForAnswer"));
        QCOMPARE(desk.unit().engine().requests().size(), before);
    }

    // The window keeps handling its events while the unit works.
    void theWindowStaysAliveDuringATransfer() {
        UnitOptions slow;
        slow.latencyMs = 10;
        desk.plug(slow);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        device().mnuCommReadClick();
        QCOMPARE(editor().statusText(), lookupText(13805));
        // A read of about a hundred frames at 10 ms each: a blocked window would see one tick.
        QVERIFY2(ticks >= 10, qPrintable(QString("only %1 ticks").arg(ticks)));
    }

    void writeSendsTheEditorsConfigurationThenClockAndReboot() {
        readFactoryUnit();
        controls().setText("edtTele_B", "0301234567");
        desk.plug();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnOk"); });
        device().mnuCommWriteClick();
        QCOMPARE(clock.fired, 1);
        QVERIFY(desk.unit().engine().clock().isValid());
        QCOMPARE(desk.unit().engine().reboots(), 1);
        QCOMPARE(messages(), QStringList{writtenMessage()});
        QCOMPARE(editor().statusText(), lookupText(15003));
        QCOMPARE(memoryField(desk.unit(), 0x0301).mid(40, 11), QByteArray("0301234567\0", 11));
        // The date and time window came before the reboot request.
        const QList<QByteArray>& requests = desk.unit().engine().requests();
        int clockAt = -1, rebootAt = -1;
        for (int i = 0; i < requests.size(); ++i) {
            if (requests[i].startsWith(char(0x25))) clockAt = i;
            if (requests[i] == QByteArray(1, char(0x16))) rebootAt = i;
        }
        QVERIFY(clockAt >= 0 && rebootAt > clockAt);
    }

    // Each question of the write: No ends it before any block is sent, Yes writes.
    void writeQuestions_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("yes");
        for (const int question : {15213, 15214, 15215, 15217}) {
            QTest::newRow(qPrintable(QString("%1 no").arg(question))) << question << false;
            QTest::newRow(qPrintable(QString("%1 yes").arg(question))) << question << true;
        }
    }
    void writeQuestions() {
        QFETCH(int, question);
        QFETCH(bool, yes);
        readFactoryUnit();  // GPRS to a host name, man down, area tracking, one route number
        UnitOptions options;
        if (question == 15213) options.withoutSymbols = {0x8B};
        if (question == 15214) options.dropManDown();
        if (question == 15215) options.withoutSymbols = {0x90};
        if (question == 15217) controls().setText("edtSequence_1", "B");  // B calls by tone
        desk.plug(options);
        prompts.queueAnswer(yes ? PromptAnswer::Yes : PromptAnswer::No);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });

        device().mnuCommWriteClick();
        QVERIFY(!prompts.shown().isEmpty());
        QCOMPARE(prompts.shown().first().text, lookupText(question));
        QCOMPARE(prompts.shown().first().kind, PromptKind::Warning);
        // Enter must not send a unit a configuration it cannot carry out (man down).
        QCOMPARE(prompts.shown().first().buttons,
                 question == 15214 ? PromptButtons::YesNoDefaultNo : PromptButtons::YesNo);
        QCOMPARE(anyBlockWritten(desk.unit()), yes);
        QCOMPARE(clock.fired, yes ? 1 : 0);
        QCOMPARE(prompts.shown().size(), yes ? 2 : 1);  // then only the success message
    }

    void thePinQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(PromptAnswer::Yes);
        QTest::newRow("no") << int(PromptAnswer::No);
        QTest::newRow("cancel") << int(PromptAnswer::Cancel);
    }
    void thePinQuestion() {
        const auto answer = PromptAnswer(QTest::currentDataTag() == QByteArray("yes")   ? PromptAnswer::Yes
                                         : QTest::currentDataTag() == QByteArray("no") ? PromptAnswer::No
                                                                                       : PromptAnswer::Cancel);
        readFactoryUnit();
        controls().setText("edtPinCode", "2222");
        UnitOptions options;
        options.pin = "1111";
        desk.plug(options);
        prompts.queueAnswer(answer);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        // The status bar follows the write: while the question is up it tells the backup's read
        // that came before it, not the read the editor did long ago.
        QString statusAtQuestion;
        prompts.onAsk([&](const QString&) {
            if (statusAtQuestion.isEmpty()) statusAtQuestion = editor().statusText();
        });

        device().mnuCommWriteClick();
        prompts.onAsk({});
        QCOMPARE(statusAtQuestion, lookupText(20706));
        QCOMPARE(prompts.shown().first().text, formatText(15211, {QString("1111"), QString("2222")}));
        QCOMPARE(prompts.shown().first().buttons, PromptButtons::YesNoCancel);
        QCOMPARE(anyBlockWritten(desk.unit()), answer != PromptAnswer::Cancel);
        QCOMPARE(memoryField(desk.unit(), 0x0501), QByteArray(answer == PromptAnswer::Yes ? "2222" : "1111"));
        if (answer != PromptAnswer::Cancel) QCOMPARE(messages().last(), writtenMessage());
    }

    // A unit that acknowledges a block without keeping it: the write fails, naming its fields,
    // with neither the date and time window nor a reboot.
    void verifyNamesTheFieldsTheUnitDidNotKeep() {
        readFactoryUnit();
        controls().setText("edtTele_A", "0309999999");
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::ForgetWrite, 31}};  // the first call number
        desk.plug(options);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });

        device().mnuCommWriteClick();
        QCOMPARE(clock.fired, 0);
        QCOMPARE(desk.unit().engine().reboots(), 0);
        QCOMPARE(prompts.shown().size(), 1);
        const QString text = prompts.shown().first().text;
        QCOMPARE(prompts.shown().first().kind, PromptKind::Error);
        QVERIFY(text.startsWith(lookupText(15004)));
        QVERIFY2(text.contains("\nRuftypen: Telefonnummer A"), qPrintable(text));
        // The unit as it was is kept; the box says where and how to put it back.
        const QList<BackupEntry> kept = listBackups(backups());
        QCOMPARE(kept.size(), 1);
        const QString backup = QDir::toNativeSeparators(kept.first().path);
        QVERIFY2(text.endsWith(formatText(20772, {backup, backup})), qPrintable(text));
        QVERIFY(!text.contains("Telefonnummer B"));
        QCOMPARE(editor().statusText(), lookupText(15004));
    }

    void verifyCanBeSwitchedOffInTheValueLists() {
        readFactoryUnit();
        controls().setText("edtTele_A", "0309999999");
        OrvoIni ini;
        ini.setPath(editor().valuesIniPath());
        QVERIFY(ini.writeString("Setup", "VerifyAfterWrite", "0"));
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::ForgetWrite, 31}};
        desk.plug(options);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        device().mnuCommWriteClick();
        QCOMPARE(clock.fired, 1);
        QCOMPARE(messages(), QStringList{writtenMessage()});
    }

    // Cancel and a unit that falls silent in the middle of a write: one message, no clock, no
    // reboot.
    void anInterruptedWriteIsAPartialWrite_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("unit falls silent") << false;
    }
    void anInterruptedWriteIsAPartialWrite() {
        QFETCH(bool, cancel);
        readFactoryUnit();
        switchBackupsOff();  // the fault and the Cancel are for the write
        UnitOptions options;
        if (cancel)
            options.latencyMs = 15;
        else
            options.faults = {{ReplyFault::Kind::SilentAfter, 40}};
        desk.plug(options);
        // On a busy machine the exchanges before the write may show the progress window too:
        // only the write's own is cancelled.
        int cancelled = 0;
        OnDialog progress("frmTransferProgress", [&](QDialog& dialog) {
            const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
            const bool writing = std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
                return label->text().contains(lookupText(15001));
            });
            if (!writing) return;
            ++cancelled;
            click(dialog, "btnCancel");
        });
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });

        device().mnuCommWriteClick();
        QCOMPARE(clock.fired, 0);
        QCOMPARE(desk.unit().engine().reboots(), 0);
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.shown().first().text.startsWith(lookupText(15004)));
        // A unit unplugged in the middle holds old and new settings, as after Cancel.
        QVERIFY(prompts.shown().first().text.contains(lookupText(20106)));
        if (cancel) QCOMPARE(cancelled, 1);
    }

    // A write that went through but whose reboot the unit did not confirm says so.
    void anUnconfirmedRebootAfterAWriteIsTold_data() {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<int>("message");
        QTest::newRow("verified") << true << 20792;
        QTest::newRow("read-back switched off") << false << 20793;
    }
    void anUnconfirmedRebootAfterAWriteIsTold() {
        QFETCH(bool, verify);
        QFETCH(int, message);
        readFactoryUnit();
        if (!verify) {
            OrvoIni ini;
            ini.setPath(editor().valuesIniPath());
            QVERIFY(ini.writeString("Setup", "VerifyAfterWrite", "0"));
        }
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::NoReplyTo, 0, QByteArray(1, char(0x16))}};  // the reboot's acknowledge
        desk.plug(options);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        device().mnuCommWriteClick();
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(messages().first().startsWith(lookupText(message)));  // then the backup kept
        QCOMPARE(prompts.shown().first().kind, PromptKind::Warning);
        QCOMPARE(editor().statusText(), lookupText(message));
    }

    // The technical information tells only what the unit said: a reply that did not come is
    // named, and no GPS module is said to be missing that the unit did not report missing.
    void technicalInformationNamesTheMissingReplies_data() {
        QTest::addColumn<int>("fault");  // 0 the IMEI reply lost, 1 silent after the handshake
        QTest::newRow("IMEI reply lost") << 0;
        QTest::newRow("silent after the handshake") << 1;
    }
    void technicalInformationNamesTheMissingReplies() {
        QFETCH(int, fault);
        UnitOptions options;
        if (fault == 0)
            options.faults = {{ReplyFault::Kind::NoReplyTo, 0, QByteArray(1, char(0x0E))}};
        else
            options.faults = {{ReplyFault::Kind::SilentAfter, 2}};
        desk.plug(options);
        service().mnuToolsTechnicalInfoClick();
        QCOMPARE(prompts.shown().size(), 1);
        const QString text = messages().first();
        QCOMPARE(prompts.shown().first().kind, PromptKind::Warning);
        QVERIFY2(text.contains(lookupText(13824) + lookupText(20904)), qPrintable(text));
        QVERIFY(!text.contains(lookupText(13828)));
        QCOMPARE(text.contains(lookupText(13825) + "ORV01624001234"), fault == 0);
        if (fault == 1) QVERIFY2(text.contains(lookupText(13827) + lookupText(20904)), qPrintable(text));
    }

    // A code frame that arrives damaged ends the wait at once and asks for the transmitter again.
    void aDamagedRadioCodeAsksForTheTransmitterAgain() {
        UnitOptions options;
        // Frames 1-2 answer the presence check, 3-4 the window's handshake, 5 learning on.
        options.faults = {{ReplyFault::Kind::CorruptByte, 6}};
        desk.plug(options);
        service().btnGetRadioClick(1);
        // Not the time-out's message after twenty polls: this one.
        QCOMPARE(messages(), QStringList{lookupText(20794)});
        QCOMPARE(editor().statusText(), lookupText(20794));
        QCOMPARE(controls().text("edtRadioPos_0"), QString());
        QVERIFY(!desk.unit().engine().learning());
    }

    // Values outside 25..75 never reach the unit, whatever the box holds.
    void contrastOutsideItsRangeIsRefused_data() {
        QTest::addColumn<QString>("value");
        // Values the box's check while typing lets stand (only leaving the box refuses them).
        for (const char* value : {"", "0", "3", "24"}) QTest::newRow(value) << QString(value);
    }
    void contrastOutsideItsRangeIsRefused() {
        QFETCH(QString, value);
        controls().setText("edtDisplayContrast", value);
        QCOMPARE(controls().text("edtDisplayContrast"), value);
        service().btnWriteDisplayContrastClick();
        QCOMPARE(messages(), QStringList{lookupText(15224)});
        QVERIFY(desk.unit().engine().requests().isEmpty());
    }

    // The unit's configuration is kept before the write, named by its serial number in the
    // box and the log; opened from Datei and written back, it returns the unit to its bytes.
    // The questions, the backup's read and the write share one link.
    void aBackupWrittenBackRestoresTheUnit() {
        program->fileCommands().loadDefaultConfiguration();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        device().mnuCommWriteClick();  // the unit now holds what the editor can show whole
        const QByteArray before = desk.unit().engine().memory();
        device().mnuCommReadClick();
        const QString serial = UnitOptions().serialNumber();

        const QString identification = controls().text("edtIdentification");
        controls().setText("edtTele_B", "0309999999");
        controls().setText("edtIdentification", "anders");
        prompts.clearShown();
        const qsizetype start = desk.unit().engine().requests().size();
        device().mnuCommWriteClick();
        QVERIFY(desk.unit().engine().memory() != before);
        const QList<BackupEntry> kept = listBackups(backups(), serial);
        QCOMPARE(kept.size(), 2);
        const QString backup = QDir::toNativeSeparators(kept.first().path);
        QCOMPARE(messages(), QStringList{withBackupNamed(lookupText(15003), backup)});
        QVERIFY(logLastLine().endsWith(";" + backup));
        const QList<QByteArray> requests = desk.unit().engine().requests().mid(start);
        const auto firstBlock = std::find_if(requests.begin(), requests.end(), [](const QByteArray& r) {
            return r.startsWith(char(0x01)) || r.startsWith(char(0x02));
        });
        QCOMPARE(std::count(requests.begin(), firstBlock, QByteArray(1, char(0x13))), 1);

        prompts.clearShown();
        prompts.queueAnswer(PromptAnswer::No);  // do not save the changed configuration
        OnDialog restore("frmRestoreBackup", [](QDialog& dialog) { click(dialog, "btnOpen"); });
        editor().findChild<QAction*>("mnuFileRestoreBackup")->trigger();
        QCOMPARE(restore.fired, 1);
        QCOMPARE(QDir::toNativeSeparators(editor().buffer().fileName), backup);
        QCOMPARE(controls().text("edtIdentification"), identification);
        // Ctrl+S never offers the backup itself: Save as proposes a new name in the
        // configuration folder (cancelled here).
        dialogs.queue(QString());
        editor().findChild<QAction*>("mnuFileSave")->trigger();
        const QString proposed = dialogs.starts().last();
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(program->startWindow().configDir()).absoluteFilePath());
        QVERIFY(!QFile::exists(proposed));
        QCOMPARE(QFileInfo(proposed).completeBaseName(), QFileInfo(backup).completeBaseName());
        device().mnuCommWriteClick();
        QCOMPARE(desk.unit().engine().memory(), before);
    }

    // The restore window lists the attached unit's backups, newest first; with no unit there,
    // every unit's, by serial number. Cancel opens nothing.
    void restoreListsTheAttachedUnitsBackupsOrAll() {
        const QString serial = UnitOptions().serialNumber();
        const QStringList files{serial + "/" + serial + "_2026-01-01_100000.Orvo",
                                serial + "/" + serial + "_2026-02-01_100000.Orvo", "X9/X9_2025-05-05_050505.Orvo"};
        for (const QString& name : files) {
            QVERIFY(QDir().mkpath(QFileInfo(QDir(backups()).filePath(name)).path()));
            QFile file(QDir(backups()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList heading;
        QList<QStringList> shown;
        OnDialog restore("frmRestoreBackup", [&](QDialog& dialog) {
            heading << dialog.findChild<QLabel*>("lblBackups")->text();
            const auto* tree = dialog.findChild<QTreeWidget*>("tvBackups");
            QStringList rows;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = tree->topLevelItem(i);
                rows << item->text(item->childCount() > 0 ? 0 : 1);
                for (int k = 0; k < item->childCount(); ++k) rows << "  " + item->child(k)->text(1);
            }
            shown << rows;
            click(dialog, "btnCancel");
        });
        const QString title = editor().shownTitle();
        editor().findChild<QAction*>("mnuFileRestoreBackup")->trigger();
        desk.unplug();
        editor().findChild<QAction*>("mnuFileRestoreBackup")->trigger();
        QCOMPARE(restore.fired, 2);
        QCOMPARE(heading, (QStringList{formatText(20709, {serial}), lookupText(20710)}));
        QCOMPARE(shown[0], (QStringList{serial + "_2026-02-01_100000.Orvo", serial + "_2026-01-01_100000.Orvo"}));
        QCOMPARE(shown[1], (QStringList{serial, "  " + serial + "_2026-02-01_100000.Orvo",
                                        "  " + serial + "_2026-01-01_100000.Orvo", "X9",
                                        "  X9_2025-05-05_050505.Orvo"}));
        QCOMPARE(editor().shownTitle(), title);
        QVERIFY(prompts.shown().isEmpty());
    }

    // After a Read the unit's serial number stays in the status bar, and the report of the
    // configuration read prints it until New replaces the configuration.
    void theUnitsSerialNumberIsInView() {
        readFactoryUnit();
        const QString serial = UnitOptions().serialNumber();
        auto* field = editor().findChild<QLabel*>("lblUnitSerial");
        QCOMPARE(field->text(), formatText(20715, {serial}));
        const QString pdf = home->filePath("report.pdf");
        const auto reportSerial = [&] {
            QFile::remove(pdf);
            dialogs.queue(pdf);
            editor().findChild<QAction*>("mnuFileSaveAsPdf")->trigger();
            return program->reportCommands().orvoPrint().header.serialNumber;
        };
        QCOMPARE(reportSerial(), serial);
        prompts.queueAnswer(PromptAnswer::No);  // the read is not saved
        program->fileCommands().mnuFileNewClick();
        QCOMPARE(reportSerial(), QString());
        QCOMPARE(field->text(), formatText(20715, {serial}));
    }

    // A unit that cannot be read for the backup is written only on Yes; a PIN that cannot be
    // read is written only on Yes, and Cancel sends nothing.
    void anUnreadableUnitIsWrittenOnlyWhenAnswered_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QList<int>>("answers");  // to the backup question (with backup), then the PIN question
        QTest::addColumn<QByteArray>("pin");       // the unit's afterwards; empty: nothing written
        QTest::newRow("no backup: no") << true << QList<int>{int(PromptAnswer::No)} << QByteArray();
        QTest::newRow("no backup: yes, PIN cancel")
            << true << QList<int>{int(PromptAnswer::Yes), int(PromptAnswer::Cancel)} << QByteArray();
        QTest::newRow("no backup: yes, PIN yes")
            << true << QList<int>{int(PromptAnswer::Yes), int(PromptAnswer::Yes)} << QByteArray("2222");
        QTest::newRow("backups off, PIN no") << false << QList<int>{int(PromptAnswer::No)} << QByteArray("1111");
    }
    void anUnreadableUnitIsWrittenOnlyWhenAnswered() {
        QFETCH(bool, backup);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, pin);
        readFactoryUnit();
        if (!backup) switchBackupsOff();
        // The cut PIN reply leaves nothing to read the PIN back with.
        OrvoIni ini;
        ini.setPath(editor().valuesIniPath());
        QVERIFY(ini.writeString("Setup", "VerifyAfterWrite", "0"));
        controls().setText("edtPinCode", "2222");
        UnitOptions options;
        options.pin = "1111";
        // The unit answers the PIN request, but without its PIN (the reply cut short).
        options.faults = {{ReplyFault::Kind::CutReply, 3, QByteArray("\x03\x04", 2)}};
        desk.plug(options);
        for (int answer : answers) prompts.queueAnswer(PromptAnswer(answer));
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });

        device().mnuCommWriteClick();
        QStringList asked;
        if (backup) asked << formatText(20701, {lookupText(20702)});
        if (!backup || answers.first() == int(PromptAnswer::Yes)) asked << formatText(20705, {QString("2222")});
        QCOMPARE(messages().mid(0, asked.size()), asked);
        if (backup) QCOMPARE(prompts.shown().first().buttons, PromptButtons::YesNoDefaultNo);
        QCOMPARE(anyBlockWritten(desk.unit()), !pin.isEmpty());
        if (!pin.isEmpty()) QCOMPARE(memoryField(desk.unit(), 0x0501), pin);
        QVERIFY(listBackups(backups()).isEmpty());
    }

    // A backup that cannot be saved names the folder and the system's reason, and No sends nothing.
    void aBackupThatCannotBeSavedSaysWhy() {
        readFactoryUnit();
        QFile blocker(backups());
        QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the backups' folder belongs
        blocker.close();
        desk.plug();
        prompts.queueAnswer(PromptAnswer::No);
        device().mnuCommWriteClick();
        const QString problem = formatText(20703, {QDir::toNativeSeparators(backups())}) + "\nNot a directory";
        QCOMPARE(messages(), QStringList{formatText(20701, {problem})});
        QVERIFY(!anyBlockWritten(desk.unit()));
    }

    void writeWithoutAUnit() {
        readFactoryUnit();
        controls().setChecked("cbMdSensorActive", false);
        controls().setChecked("cbAlarmTypeActivation_B", false);
        desk.unplug();
        device().mnuCommWriteClick();
        QCOMPARE(messages(), QStringList{lookupText(15005)});
        QCOMPARE(editor().statusText(), lookupText(15005));
    }

    // A unit that falls silent after the handshake leaves the questions before the write
    // unanswered, which is no "not supported": nothing is asked about what it may lack, the
    // write ends with "no connection", and no block is sent.
    void aUnitSilentDuringTheQuestionsGetsNothingWritten() {
        readFactoryUnit();
        switchBackupsOff();
        controls().setText("edtPinCode", "2222");
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::SilentAfter, 2}};
        desk.plug(options);
        device().mnuCommWriteClick();
        QCOMPARE(messages(), QStringList{lookupText(15005)});
        QVERIFY(!anyBlockWritten(desk.unit()));
    }

    void theDateAndTimeWindowSetsTheUnitsClock() {
        OnDialog window("frmSetDateTime", [](QDialog& dialog) {
            auto* fromPc = dialog.findChild<QCheckBox*>("cbUsePcDateTime");
            QVERIFY(fromPc->isChecked());
            QVERIFY(!dialog.findChild<QDateEdit*>("dtpDate")->isEnabled());
            QTest::mouseClick(fromPc, Qt::LeftButton);
            QVERIFY(dialog.findChild<QDateEdit*>("dtpDate")->isEnabled());
            dialog.findChild<QDateEdit*>("dtpDate")->setDate(QDate(2025, 3, 1));
            dialog.findChild<QTimeEdit*>("dtpTime")->setTime(QTime(0, 30, 15));
            // German, though this test runs in the C locale (see main).
            QCOMPARE(dialog.findChild<QDateEdit*>("dtpDate")->text(), QString("01.03.2025"));
            QCOMPARE(dialog.findChild<QDateEdit*>("dtpDate")->locale().monthName(3), QString("März"));
            QCOMPARE(dialog.findChild<QTimeEdit*>("dtpTime")->text(), QString("00:30:15"));
            click(dialog, "btnOk");
        });
        service().mnuToolsDateAndTimeSetClick();
        QCOMPARE(window.fired, 1);
        const QDateTime local(QDate(2025, 3, 1), QTime(0, 30, 15));
        QCOMPARE(desk.unit().engine().clock(), local.toUTC());
        QCOMPARE(editor().statusText(), lookupText(13707));
    }

    void learningARadioCode() {
        UnitOptions options;
        options.radioCode = 0xBEEF;
        desk.plug(options);
        QPushButton* button = editor().findChild<QPushButton*>("btnGetRadio_2");
        QVERIFY(button && button->isEnabled());
        QString action;
        OnDialog window("frmReceiveRadio", [&](QDialog& dialog) {
            action = dialog.findChild<QLabel*>("lblAction")->text();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.fired, 1);
        QCOMPARE(action, formatText(13807, {3}));
        QCOMPARE(controls().text("edtRadioPos_2"), QString("BEEF"));
        QVERIFY(!desk.unit().engine().learning());
        QCOMPARE(desk.unit().engine().requests().last(), QByteArray("\x20\x00", 2));
    }

    void abortEndsLearningAtOnce() {
        UnitOptions options;
        options.learnDelayMs = 60000;  // the transmitter is never triggered
        desk.plug(options);
        QElapsedTimer shown;
        qint64 abortTook = -1;
        OnDialog window("frmReceiveRadio", [&](QDialog& dialog) {
            shown.start();
            // Let a poll or two pass, then abort; the window must react while a poll waits.
            QTimer::singleShot(1500, &dialog, [&dialog, &abortTook] {
                QElapsedTimer clicked;
                clicked.start();
                click(dialog, "btbtnAbort");
                abortTook = clicked.elapsed();
                QVERIFY(!dialog.isVisible());
            });
        });
        service().btnGetRadioClick(1);
        QCOMPARE(window.fired, 1);
        QVERIFY(abortTook >= 0);
        QCOMPARE(controls().text("edtRadioPos_0"), QString());
        QVERIFY(!desk.unit().engine().learning());
        QCOMPARE(desk.unit().engine().requests().last(), QByteArray("\x20\x00", 2));
        QVERIFY(prompts.shown().isEmpty());
    }

    // The learning window closes by itself when no code came in time: a box says so, and the
    // status bar keeps the text.
    void learningTimeOutIsShownInABox() {
        UnitOptions options;
        options.learnDelayMs = 60000;  // the transmitter is never triggered
        desk.plug(options);
        OnDialog window("frmReceiveRadio", [](QDialog& dialog) { dialog.done(kModalNo); });
        service().btnGetRadioClick(4);
        QCOMPARE(window.fired, 1);
        QCOMPARE(messages(), QStringList{lookupText(15202)});
        QCOMPARE(prompts.shown().first().kind, PromptKind::Information);
        QCOMPARE(editor().statusText(), lookupText(15202));
        QCOMPARE(controls().text("edtRadioPos_3"), QString());
        QVERIFY(!desk.unit().engine().learning());
    }

    // Reboot and factory reset ask first; No sends nothing.
    void rebootAndFactoryResetAskFirst_data() {
        QTest::addColumn<bool>("factoryReset");
        QTest::addColumn<bool>("yes");
        QTest::newRow("reboot, no") << false << false;
        QTest::newRow("reboot, yes") << false << true;
        QTest::newRow("factory reset, no") << true << false;
        QTest::newRow("factory reset, yes") << true << true;
    }
    void rebootAndFactoryResetAskFirst() {
        QFETCH(bool, factoryReset);
        QFETCH(bool, yes);
        desk.plug();
        const QByteArray factory = desk.unit().engine().memory();
        // A unit whose settings differ from the factory's, so a reset shows.
        const char write[] = {0x01, 0x05, 0x07};  // signal volume 7
        desk.unit().engine().handle(QByteArrayView(write, 3));
        prompts.queueAnswer(yes ? PromptAnswer::Yes : PromptAnswer::No);
        factoryReset ? service().mnuToolsFactoryResetClick() : service().mnuToolsRebootDeviceClick();
        QCOMPARE(prompts.shown().first().text, lookupText(factoryReset ? 15206 : 15204));
        // Enter must not wipe a unit.
        QCOMPARE(prompts.shown().first().buttons, factoryReset ? PromptButtons::YesNoDefaultNo : PromptButtons::YesNo);
        if (!yes) {
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(desk.unit().engine().reboots(), 0);
            QVERIFY(desk.unit().engine().memory() != factory);
            return;
        }
        QCOMPARE(messages().last(), lookupText(factoryReset ? 15207 : 15205));
        if (factoryReset)
            QCOMPARE(desk.unit().engine().memory(), factory);
        else
            QCOMPARE(desk.unit().engine().reboots(), 1);
    }

    void serviceCommandsWithoutAUnitSayNoConnection() {
        desk.unplug();
        service().mnuToolsTechnicalInfoClick();
        service().btnReadDisplayContrastClick();
        service().btnGetRadioClick(1);
        QCOMPARE(messages(), QStringList(3, lookupText(15005)));
    }

    // The serial device is opened, used and closed by the transfer's worker thread, and the
    // learning window's link lives in its own worker for as long as it is shown.
    void readWriteAndLearnThroughARealSerialDevice() {
        // A port used from a thread it does not belong to complains, and may miss its bytes.
        QTest::failOnWarning(QRegularExpression("QSocketNotifier"));
        EmulatorProcess emulator({"--radio-code", "4711"});
        QVERIFY2(!emulator.path().isEmpty(), "orvo-sim did not start");
        desk.plugSerialDevice(emulator.path());
        device().mnuCommReadClick();
        QCOMPARE(editor().statusText(), lookupText(13805));
        QCOMPARE(controls().text("edtRadioPos_1"), QString("3C4D"));
        prompts.clearShown();

        // What the command line reads of the unit now is what the write's backup must hold.
        const QByteArray readOut = testing::cliReadOut(emulator.path());
        QVERIFY(!readOut.isEmpty());
        controls().setText("edtTele_C", "0301234567");
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        device().mnuCommWriteClick();
        QCOMPARE(messages(), QStringList{writtenMessage()});
        QVERIFY(emulator.events().contains("reboot"));
        const QList<BackupEntry> kept = listBackups(backups(), "ORV01624001234");
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testing::fileBytes(kept.first().path), readOut);

        service().btnGetRadioClick(5);
        QCOMPARE(controls().text("edtRadioPos_4"), QString("4711"));
        QVERIFY(emulator.events().contains("radio learning off"));
    }

    void technicalInformationAndContrast() {
        service().mnuToolsTechnicalInfoClick();
        QVERIFY(messages().last().startsWith(lookupText(15203)));
        QVERIFY(messages().last().contains(lookupText(13825) + "ORV01624001234"));
        service().btnReadDisplayContrastClick();
        QCOMPARE(controls().text("edtDisplayContrast"), QString::number(sim::kFactoryContrast));
        controls().setText("edtDisplayContrast", "60");
        service().btnWriteDisplayContrastClick();
        QCOMPARE(desk.unit().engine().contrast(), 60);
        QCOMPARE(messages().last(), lookupText(15222));
        QCOMPARE(editor().statusText(), lookupText(15223));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A machine set to the C locale: the windows' dates stay German.
    qputenv("LC_ALL", "C");
    QApplication app(argc, argv);
    DeviceCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DeviceCommandsTest.moc"
