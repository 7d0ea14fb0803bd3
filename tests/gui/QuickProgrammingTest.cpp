// Quick programming against an emulated unit in the same process, through the real windows:
// a prepared file written with the PIN and radio choices, the checks that stop a write before
// anything is sent, the key filter of the PIN box, Read and print to a PDF printer, and the
// programming log of every write.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <memory>

#include "device/ProgrammingLog.h"
#include "unit/UnitBackup.h"
#include "unitwindows/WindowWrite.h"
#include "device/UnitIdentity.h"
#include "unitwindows/DeviceCommands.h"
#include "editor/FileCommands.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "model/ConfigFile.h"
#include "settings/AtomicFile.h"
#include "model/ParameterTable.h"
#include "settings/OrvoIni.h"
#include "quick/TfrmBasicProgramming.h"
#include "startup/ProgramWindows.h"
#include "support/DialogSteps.h"
#include "support/EmptyHome.h"
#include "support/EmulatorProcess.h"
#include "support/ModalDriver.h"
#include "support/PdfPages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/UnitDesk.h"
#include "settings/SystemErrors.h"
#include "texts/StringTable.h"

using namespace orvo;
using sim::ReplyFault;
using sim::SimUnit;
using sim::UnitOptions;
using testing::OnDialog;
using testing::click;
using testing::anyBlockWritten;

namespace {

// The transmitter code of radio position k (0..7) as the unit holds it.
int radioCode(const SimUnit& unit, int k) {
    return qFromLittleEndian<uint16_t>(unit.engine().memory().constData() + 8 * k);
}

QByteArray unitPin(const SimUnit& unit) {
    ParamRow row;
    getRow(0x0501, row);
    return unit.engine().memory().mid(row.offset, 4);
}

// The serial number the unit of this identity reports.
QString serialOf(const QByteArray& identityText) { return identity::serialNumber(QByteArray("=") + identityText); }

// The text stored at a parameter's element (0 for a single value) in the unit's memory.
QByteArray storedText(const SimUnit& unit, uint16_t id, int element) {
    ParamRow row;
    getRow(id, row);
    const QByteArray field = unit.engine().memory().mid(elementOffset(row, element), row.elementSize);
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

QStringList logLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The backup a log line names (its last field), and the success box of that write.
QString backupOf(const QString& logLine) { return logLine.section(';', 5); }
QString successFor(const QString& logLine) { return withBackupNamed(lookupText(15003), backupOf(logLine)); }

}  // namespace

class QuickProgrammingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::EmptyHome> home;
    ScriptedPrompts prompts;
    testing::ScriptedPrintDialogs printDialogs;
    testing::ScriptedFileDialogs fileDialogs;
    testing::UnitDesk desk;
    std::unique_ptr<ProgramWindows> program;

    TfrmBasicProgramming& quick() { return program->quickProgramming(); }
    QString configDir() { return program->startWindow().configDir(); }
    QLineEdit* pinBox() { return quick().findChild<QLineEdit*>("edtNewPinCode"); }
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : prompts.shown()) texts << shown.text;
        return texts;
    }

    // A prepared file with radio codes and a PIN of its own, made by the editor.
    void prepareFile(const QString& name) {
        TfrmMain& editor = program->editor();
        program->fileCommands().loadDefaultConfiguration();
        editor.controls().setText("edtRadioPos_0", "0BB0");
        editor.controls().setText("edtRadioPos_1", "0CC1");
        editor.controls().setText("edtRadioPos_2", "0DD2");
        editor.controls().setText("edtPinCode", "5555");
        editor.controls().setText("edtTele_A", "0301111111");
        ConfigBuffer buffer;
        QVERIFY(editor.editor().collect(buffer));
        QVERIFY(writeConfigFile(QDir(configDir()).filePath(name), buffer));
    }

    void showQuick() {
        quick().setConfigDirectory(configDir());
        quick().show();
        QVERIFY(QTest::qWaitForWindowExposed(&quick()));
    }

private slots:
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        prompts = ScriptedPrompts();
        printDialogs = testing::ScriptedPrintDialogs();
        fileDialogs = testing::ScriptedFileDialogs();
        desk.plug();
        const StartupOptions options = home->options();
        program = std::make_unique<ProgramWindows>(
            options,
            ProgramSeams{.prompts = &prompts, .fileDialogs = &fileDialogs, .printDialogs = &printDialogs, .ports = &desk});
        QVERIFY(QDir().mkpath(configDir()));
    }
    void cleanup() {
        quick().hide();
        program.reset();
    }

    // Each radio choice keeps the unit's codes of its positions and clears the rest; with an
    // empty PIN box the unit keeps its PIN. The write is verified, logged, the clock window
    // shown and the unit rebooted.
    void writeKeepsTheChosenRadioCodesAndTheUnitsPin_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("codes");  // positions 1 to 3 afterwards
        QTest::newRow("keep all") << 0 << QList<int>{0x1A2B, 0x3C4D, 0};
        QTest::newRow("keep position 1") << 1 << QList<int>{0x1A2B, 0, 0};
        QTest::newRow("clear all") << 2 << QList<int>{0, 0, 0};
    }
    void writeKeepsTheChosenRadioCodesAndTheUnitsPin() {
        QFETCH(int, choice);
        QFETCH(QList<int>, codes);
        prepareFile("Altersheim.Orvo");
        UnitOptions options;
        options.pin = "9876";
        SimUnit& unit = desk.plug(options);
        showQuick();
        QCOMPARE(quick().radioChoice(), RadioCodeChoice::KeepFirst);  // the default
        quick().setRadioChoice(RadioCodeChoice(choice));
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });

        const QByteArray before = unit.engine().memory();
        quick().btnWriteToOrvoClick();
        QCOMPARE(quick().statusText(), lookupText(15003));
        QCOMPARE(clock.fired, 1);
        QCOMPARE(unit.engine().reboots(), 1);
        for (int k = 0; k < 3; ++k) QCOMPARE(radioCode(unit, k), codes[k]);
        QCOMPARE(unitPin(unit), QByteArray("9876"));
        ParamRow tele;
        getRow(0x0301, tele);
        QCOMPARE(unit.engine().memory().mid(tele.offset, 11), QByteArray("0301111111\0", 11));

        const QStringList log = logLines(program->programmingLogPath());
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0], QString::fromUtf8(programmingLogHeader()).chopped(1));
        const QStringList fields = log[1].split(';');
        QCOMPARE(fields.size(), 6);
        QVERIFY(QDateTime::fromString(fields[0], Qt::ISODate).isValid());
        QCOMPARE(fields[1], serialOf(options.identity));
        QCOMPARE(fields.mid(2, 3), (QStringList{"Altersheim.Orvo", lookupText(20601), lookupText(20609)}));
        // The unit as it was, kept under its serial number and named in the box.
        const QString serial = serialOf(options.identity);
        const QList<BackupEntry> kept = listBackups(backupRoot(configDir()), serial);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fields[5], QDir::toNativeSeparators(kept.first().path));
        QCOMPARE(messages(), QStringList{successFor(log[1])});
        QCOMPARE(testing::fileBytes(kept.first().path), testing::cliReadOutOfMemory(before));
    }

    // The unit answers, but its PIN's reply is cut short: asked, not stopped with "no unit".
    void anUnreadablePinIsAskedAbout() {
        prepareFile("A.Orvo");
        UnitOptions options;
        options.pin = "1111";
        options.faults = {{sim::ReplyFault::Kind::CutReply, 3, QByteArray("\x03\x04", 2)}};
        SimUnit& unit = desk.plug(options);
        // The cut PIN reply leaves nothing to read the PIN back with.
        OrvoIni ini;
        ini.setPath(program->editor().valuesIniPath());
        QVERIFY(ini.writeString("Setup", "VerifyAfterWrite", "0"));
        showQuick();
        pinBox()->setText("4321");
        prompts.queueAnswer(PromptAnswer::Yes);  // write without a backup
        prompts.queueAnswer(PromptAnswer::Yes);  // write the new PIN
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(messages().mid(0, 2), (QStringList{formatText(20701, {lookupText(20702)}), formatText(20705, {QString("4321")})}));
        QCOMPARE(unitPin(unit), QByteArray("4321"));
        QCOMPARE(unit.engine().reboots(), 1);
        QVERIFY(!messages().contains(lookupText(15005)));
    }

    // A new PIN that differs from the unit's is asked for and, on Yes, written with the file.
    void aNewPinIsWrittenOnYes() {
        prepareFile("A.Orvo");
        SimUnit& unit = desk.plug();  // the unit's PIN is 1234
        showQuick();
        pinBox()->setText("4321");
        prompts.queueAnswer(PromptAnswer::Yes);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(prompts.shown().first().text, formatText(15212, {QString("4321")}));
        QCOMPARE(prompts.shown().first().buttons, PromptButtons::YesNoCancel);
        QCOMPARE(unitPin(unit), QByteArray("4321"));
        QCOMPARE(logLines(program->programmingLogPath()).last().section(';', 4, 4), lookupText(20608));
    }

    // Questions and checks that end Write before a block reaches the unit; nothing is logged.
    void writeStopsBeforeSending_data() {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("unitThere");
        QTest::addColumn<int>("answer");  // to the PIN question
        QTest::addColumn<int>("message");
        QTest::newRow("two-digit PIN") << "12" << true << -1 << 15109;
        QTest::newRow("PIN question cancelled") << "4321" << true << int(PromptAnswer::Cancel) << 15212;
        QTest::newRow("no unit for the PIN") << "4321" << false << -1 << 15005;
        QTest::newRow("no unit for the radio codes") << "" << false << -1 << 15005;
        QTest::newRow("radio codes incomplete") << "" << true << -1 << 13806;
    }
    void writeStopsBeforeSending() {
        QFETCH(QString, pin);
        QFETCH(bool, unitThere);
        QFETCH(int, answer);
        QFETCH(int, message);
        prepareFile("A.Orvo");
        UnitOptions options;
        if (message == 13806) options.withoutSymbols = {0x79};  // no radio code comes
        SimUnit& unit = desk.plug(options);
        if (!unitThere) desk.unplug();
        showQuick();
        quick().setRadioChoice(RadioCodeChoice::ClearAll);  // still needs the eight codes
        pinBox()->setText(pin);
        if (answer >= 0) prompts.queueAnswer(PromptAnswer(answer));
        QStringList expected{message == 15212 ? formatText(message, {pin}) : lookupText(message)};
        if (message == 13806) {
            // Every unit has radio positions: without them the backup read fails too, and the
            // write goes on only when told to go without a backup.
            prompts.queueAnswer(PromptAnswer::Yes);
            expected.prepend(formatText(20701, {lookupText(20702)}));
        }
        quick().btnWriteToOrvoClick();
        QCOMPARE(messages(), expected);
        QVERIFY(!anyBlockWritten(unit));
        QCOMPARE(unit.engine().reboots(), 0);
        QVERIFY(!QFile::exists(program->programmingLogPath()));
    }

    // A file the editor would not take whole is not written.
    void anOldFileIsRefused() {
        QFile file(QDir(configDir()).filePath("Alt.Orvo"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The magic, a version record of format 1 and the end record.
        file.write(QByteArray("OV\x05\x00\x01\x00\x00\x01\x00\x03\x00\xFF\xFF\x00", 14));
        file.close();
        SimUnit& unit = desk.plug();
        showQuick();
        quick().btnWriteToOrvoClick();
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first() == lookupText(15102) || messages().first() == lookupText(15103));
        QVERIFY(!anyBlockWritten(unit));
    }

    // A centre point out of range stays in the file but never reaches a unit.
    void aCentrePointOutOfRangeIsRefused() {
        prepareFile("A.Orvo");
        QFile file(QDir(configDir()).filePath("A.Orvo"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype record = bytes.indexOf(QByteArray("\x1c\x00\x22\x06\x00", 5));
        QVERIFY(record > 0);
        bytes.replace(record + 5, 5, QByteArray("91,8\0", 5));
        file.seek(0);
        file.write(bytes);
        file.close();
        SimUnit& unit = desk.plug();
        showQuick();
        quick().btnWriteToOrvoClick();
        QCOMPARE(messages().last(), lookupText(15101));
        QVERIFY(!anyBlockWritten(unit));
    }

    // The PIN box takes digits only; Enter in it runs Write.
    void thePinBoxTakesDigitsAndEnterWrites() {
        prepareFile("A.Orvo");
        SimUnit& unit = desk.plug();
        showQuick();
        pinBox()->setFocus();
        QTest::keyClicks(pinBox(), "4a3b-2 1x9");
        QCOMPARE(pinBox()->text(), QString("4321"));
        QTest::keyClick(pinBox(), Qt::Key_Backspace);
        QTest::keyClick(pinBox(), Qt::Key_1);
        QCOMPARE(pinBox()->text(), QString("4321"));
        prompts.queueAnswer(PromptAnswer::Yes);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        QTest::keyClick(pinBox(), Qt::Key_Return);
        QCOMPARE(unitPin(unit), QByteArray("4321"));
        QCOMPARE(unit.engine().reboots(), 1);
        QCOMPARE(clock.fired, 1);
    }

    // Chosen from the start window: without a prepared file the message shows, the window
    // closes and the start window is back.
    void anEmptyDirectoryShowsTheMessageAndCloses() {
        TfrmSelectProg& start = program->startWindow();
        start.show();
        auto* button = start.findChild<QPushButton*>("btnBasicProgramming");
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(messages(), QStringList{lookupText(16310)});
        QCOMPARE(prompts.shown().first().kind, PromptKind::Information);
        QVERIFY(!quick().isVisible());
        QVERIFY(start.isVisible());
    }

    // The files of the configuration directory are offered; the first is selected.
    void theListOffersThePreparedFiles() {
        prepareFile("B.Orvo");
        prepareFile("A.Orvo");
        QFile::copy(QDir(configDir()).filePath("A.Orvo"), QDir(configDir()).filePath("notes.txt"));
        showQuick();
        auto* list = quick().findChild<QComboBox*>("cbbxConfiguration");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentText(), QString("A.Orvo"));
        QVERIFY(messages().isEmpty());
    }

    // Read and print reads the unit, shows the print dialog and prints the report with the
    // unit's serial number.
    void readAndPrintPrintsTheUnitsReport() {
        prepareFile("A.Orvo");
        SimUnit& unit = desk.plug();
        showQuick();
        const QString pdf = home->filePath("bericht.pdf");
        printDialogs.setOutput(pdf);
        quick().btnReadFromOrvoAndPrintClick();
        QVERIFY(messages().isEmpty());
        QCOMPARE(printDialogs.printDialogs(), 1);
        const QList<testing::PdfWord> words = testing::pdfWords(pdf);
        QCOMPARE(testing::pdfPageCount(words), 4);
        QCOMPARE(testing::pdfTitle(pdf), lookupText(13901) + " (" + lookupText(13908) + ")");
        bool serialFound = false;
        for (const auto& word : words) serialFound = serialFound || word.text.contains(serialOf(UnitOptions().identity));
        QVERIFY(serialFound);
        QVERIFY(!anyBlockWritten(unit));
    }

    void readAndPrintWithoutAUnit() {
        desk.unplug();
        prepareFile("A.Orvo");
        showQuick();
        printDialogs.setOutput(home->filePath("x.pdf"));
        quick().btnReadFromOrvoAndPrintClick();
        QCOMPARE(messages(), QStringList{lookupText(15005)});
        QCOMPARE(quick().statusText(), lookupText(15005));
        QCOMPARE(printDialogs.printDialogs(), 0);
    }

    // The editor's Write adds its line too, naming the configuration as the report does, without
    // the mark of unsaved changes.
    void theEditorsWriteIsLogged() {
        program->fileCommands().loadDefaultConfiguration();
        program->editor().controls().setText("edtIdentification", "geaendert");
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        program->deviceCommands().mnuCommWriteClick();
        desk.unplug();
        program->deviceCommands().mnuCommWriteClick();
        const QStringList log = logLines(program->programmingLogPath());
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[1].section(';', 1, 4), serialOf(UnitOptions().identity) + ";" + lookupText(15016) + ";" +
                                                lookupText(20601) + ";" + lookupText(20609));
        QVERIFY(QFile::exists(backupOf(log[1])));
        QCOMPARE(log[2].section(';', 1), ";" + lookupText(15016) + ";" + formatText(20603, {1}) + ";" +
                                             lookupText(20609) + ";");
    }

    // Three units plugged one after another get the file; the first unit's answers serve the
    // others; a unit written before is not written again without a Yes; unchecking ends it.
    void seriesProgrammingWritesUnitAfterUnit() {
        prepareFile("Serie.Orvo");
        const QList<QByteArray> identities{"ORV016-A0142.R24-S000001", "ORV016-A0142.R24-S000002",
                                           "ORV016-A0142.R24-S000003"};
        auto plugUnit = [&](const QByteArray& identity) -> SimUnit& {
            UnitOptions options;
            options.identity = identity;
            options.pin = "1111";
            return desk.plug(options);
        };
        QList<SimUnit*> units{&plugUnit(identities[0])};
        const QByteArray before = units.first()->engine().memory();
        showQuick();
        pinBox()->setText("4321");
        auto* seriesBox = quick().findChild<QCheckBox*>("cbSeriesProgramming");
        seriesBox->click();
        QVERIFY(seriesBox->isChecked());
        prompts.queueAnswer(PromptAnswer::Yes);  // the PIN question, asked once
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnOk"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(quick().series().written, 1);
        QCOMPARE(quick().statusText(), lookupText(20621));

        for (int next = 1; next < 3; ++next) {
            desk.unplug();
            QTRY_COMPARE(quick().statusText(), lookupText(20622));
            units << &plugUnit(identities[next]);
            QTRY_COMPARE(quick().series().written, next + 1);
            QTRY_COMPARE(quick().statusText(), lookupText(20621));
        }
        QCOMPARE(clock.fired, 1);  // the others got the PC's time without the window
        for (SimUnit* unit : units) {
            QCOMPARE(unitPin(*unit), QByteArray("4321"));
            QCOMPARE(radioCode(*unit, 1), 0);
            QVERIFY(unit->engine().clock().isValid());
            QCOMPARE(unit->engine().reboots(), 1);
        }
        const QStringList log = logLines(program->programmingLogPath());
        QCOMPARE(log.size(), 4);
        QCOMPARE(messages(), (QStringList{formatText(15212, {QString("4321")}), successFor(log[1])}));
        QCOMPARE(quick().series().lastSerial, serialOf(identities[2]));
        QVERIFY(quick().findChild<QLabel*>("lblSeriesState")->text().contains(serialOf(identities[2])));

        // The first unit again: asked, and No leaves it alone.
        desk.unplug();
        QTRY_COMPARE(quick().statusText(), lookupText(20622));
        SimUnit& again = plugUnit(identities[0]);
        QTRY_COMPARE(messages().size(), 3);
        QCOMPARE(messages().last(), formatText(20624, {serialOf(identities[0])}));
        QTRY_COMPARE(quick().statusText(), lookupText(20621));
        QVERIFY(!anyBlockWritten(again));
        QCOMPARE(quick().series().written, 3);

        // Each unit's backup, under its own serial number, holds the unit as it was.
        const QByteArray readOut = testing::cliReadOutOfMemory(before);
        QVERIFY(!readOut.isEmpty());
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(log[k + 1].section(';', 1, 4), serialOf(identities[k]) + ";Serie.Orvo;" + lookupText(20601) + ";" +
                                                        lookupText(20608));
            const QList<BackupEntry> kept = listBackups(backupRoot(configDir()), serialOf(identities[k]));
            QCOMPARE(kept.size(), 1);
            QCOMPARE(backupOf(log[k + 1]), QDir::toNativeSeparators(kept.first().path));
            QCOMPARE(testing::fileBytes(kept.first().path), readOut);
        }

        // The first unit again, and while its question is up the second (also written) takes its
        // place: the Yes meant the first unit, so the second is asked about on its own (No).
        desk.unplug();
        QTRY_COMPARE(quick().statusText(), lookupText(20622));
        SimUnit* swapped = nullptr;
        prompts.onAsk([&](const QString&) {
            if (swapped) return;
            desk.unplug();
            swapped = &plugUnit(identities[1]);
        });
        prompts.queueAnswer(PromptAnswer::Yes);
        plugUnit(identities[0]);
        QTRY_COMPARE(messages().size(), 5);
        prompts.onAsk({});
        QCOMPARE(messages().mid(3), (QStringList{formatText(20624, {serialOf(identities[0])}),
                                                 formatText(20624, {serialOf(identities[1])})}));
        QTRY_COMPARE(quick().statusText(), lookupText(20621));
        QVERIFY(!anyBlockWritten(*swapped));
        QCOMPARE(quick().series().written, 3);
        QCOMPARE(logLines(program->programmingLogPath()).size(), 4);

        seriesBox->click();  // unchecked: the series ends at once
        QVERIFY(!quick().series().running());
        QCOMPARE(quick().statusText(), lookupText(20625));
        QVERIFY(pinBox()->isEnabled());
        desk.unplug();
        plugUnit("ORV016-A0142.R24-S000004");
        QTest::qWait(600);
        QVERIFY(!anyBlockWritten(desk.unit()));
    }

    // Chooses a table of per-unit values with "Tabelle...".
    void chooseTable(const QByteArray& csv) {
        const QString path = home->filePath("units.csv");
        QVERIFY(writeWholeFile(path, csv));
        fileDialogs.queue(path);
        click(quick(), "btnChooseTable");
        QCOMPARE(quick().table() != nullptr, true);
    }
    SimUnit& plugNumbered(int k) {
        UnitOptions options;
        options.identity = "ORV016-A0142.R24-S00000" + QByteArray::number(k);
        return desk.plug(options);
    }
    QString rowLabel() { return quick().findChild<QLabel*>("lblTableRow")->text(); }

    // Three units, three rows: each unit holds the file with its row, the window shows the next
    // row before it is written, the log names each row, and the used-up table ends the series.
    void aSeriesWithATableGivesEachUnitItsRow() {
        prepareFile("Serie.Orvo");
        QList<SimUnit*> units{&plugNumbered(1)};
        showQuick();
        chooseTable("Parameter: Identifikation;Ruftypen: Telefonnummer A\nHaus 1;0441111111\n"
                    "Haus 2;0442222222\nHaus 3;0443333333\n");
        QVERIFY(rowLabel().contains(formatText(20765, {1, "Parameter: Identifikation=Haus 1, "
                                                          "Ruftypen: Telefonnummer A=0441111111"})));
        quick().findChild<QCheckBox*>("cbSeriesProgramming")->click();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(quick().series().written, 1);
        QVERIFY(rowLabel().contains("Haus 2"));
        for (int k = 2; k <= 3; ++k) {
            desk.unplug();
            QTRY_COMPARE(quick().statusText(), lookupText(20622));
            units << &plugNumbered(k);
            QTRY_COMPARE(quick().series().written, k);
        }
        QTRY_VERIFY(!quick().series().running());
        const QStringList log = logLines(program->programmingLogPath());
        QCOMPARE(messages(), (QStringList{successFor(log[1]), lookupText(20762)}));
        for (int k = 1; k <= 3; ++k) {
            const SimUnit& unit = *units[k - 1];
            QCOMPARE(storedText(unit, 0x0502, 0), "Haus " + QByteArray::number(k));
            QCOMPARE(storedText(unit, 0x0301, 0), "044" + QByteArray(7, char('0' + k)));
            QCOMPARE(storedText(unit, 0x0301, 1), QByteArray());  // the file's other calls stay
            QCOMPARE(radioCode(unit, 1), 0);
        }
        QCOMPARE(log.size(), 4);
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(log[k].section(';', 1, 2), serialOf("ORV016-A0142.R24-S00000" + QByteArray::number(k)) + ";" +
                                                    formatText(20764, {"Serie.Orvo", "units.csv", k}));
        // The used-up table says so before any unit is asked, also with none attached.
        desk.unplug();
        quick().findChild<QCheckBox*>("cbSeriesProgramming")->setChecked(false);
        quick().btnWriteToOrvoClick();
        QCOMPARE(messages().last(), lookupText(20762));
    }

    // The row shown is never cut off: the window grows with its lines.
    void theWindowGrowsWithTheRowShown() {
        prepareFile("A.Orvo");
        showQuick();
        quick().resize(quick().minimumSizeHint().width(), quick().minimumSizeHint().height());
        QApplication::processEvents();
        chooseTable("Parameter: Identifikation;Ruftypen: Telefonnummer A;Ruftypen: Telefonnummer B;"
                    "Ruftypen: Telefonnummer C\nSeniorenwohnanlage Am Stadtpark, Haus 12;0441111111;"
                    "0442222222;0443333333\n");
        QApplication::processEvents();
        auto* row = quick().findChild<QLabel*>("lblTableRow");
        QVERIFY(row->text().contains("0442222222"));
        QVERIFY2(row->height() >= row->heightForWidth(row->width()),
                 qPrintable(QString("%1 < %2").arg(row->height()).arg(row->heightForWidth(row->width()))));
        QVERIFY(quick().rect().contains(row->geometry()));
        const auto* buttons = quick().findChild<QPushButton*>("btnWriteToOrvo");
        QVERIFY(buttons->geometry().top() >= row->geometry().bottom());
    }

    // "Tabelle entfernen" (only while a table is chosen and no series runs): the next unit gets
    // the file alone.
    void aDroppedTableLeavesTheFileAlone() {
        prepareFile("Serie.Orvo");
        SimUnit& unit = plugNumbered(1);
        showQuick();
        auto* drop = quick().findChild<QPushButton*>("btnDropTable");
        QVERIFY(drop && !drop->isEnabled());
        chooseTable("Parameter: Identifikation\nHaus 1\n");
        QVERIFY(drop->isEnabled());
        click(quick(), "btnDropTable");
        QVERIFY(!quick().table());
        QVERIFY(!drop->isEnabled());
        QCOMPARE(rowLabel(), QString());
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QVERIFY(anyBlockWritten(unit));
        QVERIFY(storedText(unit, 0x0502, 0) != "Haus 1");
        QVERIFY(!logLines(program->programmingLogPath()).last().contains("units.csv"));
    }

    // A table bound by serial numbers finds the row of the unit attached (by the one identity
    // exchange of the write's link), and a PIN in the row is that unit's new PIN. A row that a
    // check refuses stops the series with the row and the editor's message; that unit gets nothing.
    void aRefusedRowEndsTheSeriesBeforeItsUnitIsWritten() {
        prepareFile("Serie.Orvo");
        SimUnit& first = plugNumbered(1);
        showQuick();
        chooseTable("Seriennummer;Parameter: PIN code\n" + serialOf("ORV016-A0142.R24-S000002").toUtf8() +
                    ";12\n" + serialOf("ORV016-A0142.R24-S000001").toUtf8() + ";4444\n");
        quick().findChild<QCheckBox*>("cbSeriesProgramming")->click();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(quick().series().written, 1);
        QCOMPARE(storedText(desk.unit(), 0x0501, 0), QByteArray("4444"));  // the row's PIN, without a question
        const QList<QByteArray> requests = first.engine().requests();
        const auto firstBlock = std::find_if(requests.begin(), requests.end(), [](const QByteArray& r) {
            return r.startsWith(char(0x01)) || r.startsWith(char(0x02));
        });
        QCOMPARE(std::count(requests.begin(), firstBlock, QByteArray(1, char(0x13))), 1);
        QCOMPARE(messages(), QStringList{successFor(logLines(program->programmingLogPath()).last())});
        desk.unplug();
        QTRY_COMPARE(quick().statusText(), lookupText(20622));
        SimUnit& second = plugNumbered(2);
        QTRY_VERIFY(!quick().series().running());
        QCOMPARE(messages().last(), formatText(20763, {formatText(20759, {1, "Parameter: PIN code", lookupText(15109)})}));
        QVERIFY(!anyBlockWritten(second));
        const QStringList log = logLines(program->programmingLogPath());
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1].section(';', -2, -2), lookupText(20608));  // the first unit's PIN was written (the backup follows)
    }

    // A question the first unit did not ask is shown and ends the series after its unit.
    void aNewQuestionEndsTheSeries() {
        prepareFile("Serie.Orvo");
        desk.plug();  // its PIN is 1234: the first unit asks nothing
        showQuick();
        pinBox()->setText("1234");
        quick().findChild<QCheckBox*>("cbSeriesProgramming")->setChecked(true);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(quick().series().written, 1);
        QCOMPARE(messages(), QStringList{successFor(logLines(program->programmingLogPath()).last())});
        desk.unplug();
        QTRY_COMPARE(quick().statusText(), lookupText(20622));
        UnitOptions otherPin;
        otherPin.identity = "ORV016-A0142.R24-S000009";
        otherPin.pin = "1111";
        prompts.queueAnswer(PromptAnswer::Yes);
        SimUnit& second = desk.plug(otherPin);
        QTRY_COMPARE(quick().series().written, 2);
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().at(1), formatText(15212, {QString("1234")}));
        QCOMPARE(unitPin(second), QByteArray("1234"));
        QTRY_VERIFY(!quick().series().running());
        QCOMPARE(quick().statusText(), lookupText(20626));
        QVERIFY(!quick().findChild<QCheckBox*>("cbSeriesProgramming")->isChecked());
    }

    // The man-down question of a series is asked for its first unit only; later units get the
    // same answer.
    void aSeriesAsksItsQuestionsOnce() {
        program->fileCommands().loadDefaultConfiguration();
        TfrmMain& editor = program->editor();
        editor.controls().setChecked("cbMdSensorActive", true);
        editor.controls().setChecked("cbAlarmTypeActivation_B", true);
        ConfigBuffer buffer;
        QVERIFY(editor.editor().collect(buffer));
        QVERIFY(writeConfigFile(QDir(configDir()).filePath("Totmann.Orvo"), buffer));
        auto plugUnitWithoutManDown = [&](const char* identity) -> SimUnit& {
            UnitOptions options;
            options.identity = identity;
            options.dropManDown();
            return desk.plug(options);
        };
        plugUnitWithoutManDown("ORV016-A0142.R24-S000001");
        showQuick();
        quick().findChild<QCheckBox*>("cbSeriesProgramming")->setChecked(true);
        prompts.queueAnswer(PromptAnswer::Yes);
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QCOMPARE(quick().series().written, 1);
        desk.unplug();
        QTRY_COMPARE(quick().statusText(), lookupText(20622));
        plugUnitWithoutManDown("ORV016-A0142.R24-S000002");
        QTRY_COMPARE(quick().series().written, 2);
        QTRY_COMPARE(quick().statusText(), lookupText(20621));
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().first(), lookupText(15214));
        QVERIFY(messages().last().startsWith(lookupText(15003)));
        QVERIFY(quick().series().running());
    }

    // The end of a write as it happened: a reboot the unit did not confirm, and a unit
    // unplugged in the middle (old and new settings, as after Cancel).
    void theEndOfAWriteIsToldAsItHappened_data() {
        QTest::addColumn<bool>("unplugged");
        QTest::newRow("reboot not confirmed") << false;
        QTest::newRow("unplugged during the write") << true;
    }
    void theEndOfAWriteIsToldAsItHappened() {
        QFETCH(bool, unplugged);
        prepareFile("Datei.Orvo");
        UnitOptions options;
        if (unplugged)
            options.faults = {{ReplyFault::Kind::SilentAfter, 240}};  // after the backup read
        else
            options.faults = {{ReplyFault::Kind::NoReplyTo, 0, QByteArray(1, char(0x16))}};
        SimUnit& unit = desk.plug(options);
        showQuick();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        quick().btnWriteToOrvoClick();
        QVERIFY(anyBlockWritten(unit));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().kind, unplugged ? PromptKind::Error : PromptKind::Warning);
        if (unplugged) {
            // The next step: the backup taken before the write, and how to put it back.
            const QString backup = backupOf(logLines(program->programmingLogPath()).last());
            QVERIFY(!backup.isEmpty());
            QCOMPARE(messages().first(),
                     lookupText(15004) + "\n\n" + lookupText(20106) + "\n\n" + formatText(20772, {backup, backup}));
            QCOMPARE(quick().statusText(), lookupText(15004));
        } else {
            QVERIFY(messages().first().startsWith(lookupText(20792)));  // then the backup kept
            QCOMPARE(quick().statusText(), lookupText(20792));
        }
    }

    // The demo's writes keep their records apart: its log and backups lie in the folder "Demo",
    // the service's own log and backups get nothing.
    void theDemoLeavesTheRealRecordsAlone() {
        StartupOptions options = home->options();
        options.demo = true;
        program.reset();
        program = std::make_unique<ProgramWindows>(
            options,
            ProgramSeams{.prompts = &prompts, .fileDialogs = &fileDialogs, .printDialogs = &printDialogs, .ports = &desk});
        prepareFile("A.Orvo");
        desk.plug();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        // Quick programming as the start window opens it, and the editor's Write.
        testing::whenShown(quick(), [&] {
            quick().btnWriteToOrvoClick();
            quick().btnExitClick();
        });
        program->openQuickProgramming();
        program->fileCommands().loadDefaultConfiguration();
        program->deviceCommands().mnuCommWriteClick();
        QCOMPARE(clock.fired, 2);

        const QString demo = QDir(configDir()).filePath("Demo");
        QCOMPARE(program->programmingLogPath(), QDir(demo).filePath("Schreibprotokoll.csv"));
        const QStringList log = logLines(program->programmingLogPath());
        QCOMPARE(log.size(), 3);  // the header and both writes
        QCOMPARE(listBackups(backupRoot(demo)).size(), 2);
        QVERIFY(!QFile::exists(QDir(configDir()).filePath("Schreibprotokoll.csv")));
        QVERIFY(listBackups(backupRoot(configDir())).isEmpty());
    }

    // A log that cannot be written is said, not passed over.
    void anUnwritableLogIsReported() {
        QVERIFY(QDir().mkpath(program->programmingLogPath()));  // a folder in the file's place
        program->fileCommands().loadDefaultConfiguration();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnCancel"); });
        program->deviceCommands().mnuCommWriteClick();
        QVERIFY(messages().contains(formatText(
            20610, {QDir::toNativeSeparators(program->programmingLogPath()), reasonForMessage(QString::fromLocal8Bit(strerror(EISDIR)))})));
    }
};

QTEST_MAIN(QuickProgrammingTest)
#include "QuickProgrammingTest.moc"
