// Values the editor cannot show, through the real window: read from an emulated unit, shown as
// values of their own, named in one message, and written back byte for byte until the user
// changes them; value lists that lack a list stop the program at start-up.

#include <QComboBox>
#include <QFile>
#include <QtTest>
#include <memory>

#include "editor/FileCommands.h"
#include "editor/TfrmMain.h"
#include "form/Controls.h"
#include "form/RecordNames.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "model/ParameterTable.h"
#include "startup/ProgramWindows.h"
#include "support/EditorOnDefault.h"
#include "support/DialogSteps.h"
#include "support/EmptyHome.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/UnitDesk.h"
#include "texts/StringTable.h"
#include "unitwindows/DeviceCommands.h"

using namespace orvo;
using testing::OnDialog;
using testing::click;
using testing::memoryField;

namespace {

// A configuration whose values the editor cannot show (see the core test of kept values).
const QString kOddValues = QStringLiteral(ORVO_DATA_DIR "/../tests/fixtures/OddValues.Orvo");

// The file's records laid out as a unit's memory.
QByteArray oddImage() {
    ConfigBuffer file;
    readConfigFile(kOddValues, file);
    ConfigBuffer laidOut;
    laidOut.reset();
    file.rewind();
    QByteArray record;
    while (file.nextRecord(record) > 0)
        laidOut.appendRecord(record.mid(3), uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8), uint8_t(record[2]));
    return laidOut.image().bytes();
}

}  // namespace

class KeptValuesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::EmptyHome> home;
    ScriptedPrompts prompts;
    testing::ScriptedFileDialogs dialogs;
    testing::UnitDesk desk;
    std::unique_ptr<ProgramWindows> program;

    TfrmMain& editor() { return program->editor(); }
    QStringList messages() const { return prompts.shownTexts(); }
    // Read, then Write with the clock window closed by OK.
    void readThenWrite(const std::function<void()>& between) {
        program->deviceCommands().mnuCommReadClick();
        QCOMPARE(editor().statusText(), lookupText(13805));
        between();
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnOk"); });
        program->deviceCommands().mnuCommWriteClick();
        QCOMPARE(editor().statusText(), lookupText(15003));
    }

private slots:
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        prompts = ScriptedPrompts();
        program = testing::showEditorOnDefault(home->options(),
                                               ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs, .ports = &desk});
        QVERIFY(QTest::qWaitForWindowExposed(&editor()));
    }
    void cleanup() { testing::closeEditor(program); }

    void readThenWriteLeavesTheUnitsMemoryAsItWas() {
        const QByteArray memory = oddImage();
        desk.plugWithMemory(memory);
        readThenWrite([&] {
            auto* volume = editor().findChild<QComboBox*>("cbbxHandsetVolume");
            QCOMPARE(volume->currentText(), QString("Wert 6 (nicht in der Werteliste)"));
            QCOMPARE(editor().controls().text("cbMPTPHeader"), QString("Gespeicherter Wert 12 34 (bleibt erhalten)"));
            // One information box names the fields.
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().first().kind, PromptKind::Information);
            QVERIFY(messages().first().contains(recordName(0x0516, 0) + ": Wert 6 (nicht in der Werteliste)"));
            prompts.clearShown();
        });
        const QByteArray after = desk.unit().engine().memory();
        for (int at = 0; at < memory.size(); ++at)
            QVERIFY2(after[at] == memory[at], qPrintable(QString("byte %1 of the unit's memory").arg(at)));
    }

    void aValuePickedInTheListIsWritten() {
        desk.plugWithMemory(oddImage());
        readThenWrite([&] {
            auto* volume = editor().findChild<QComboBox*>("cbbxHandsetVolume");
            volume->setFocus();
            QTest::keyClick(volume, Qt::Key_Home);
            QCOMPARE(volume->currentIndex(), 0);
            QVERIFY(editor().hasUnsavedChanges());
        });
        QCOMPARE(memoryField(desk.unit(), 0x0516), QByteArray(1, '\0'));
        QCOMPARE(memoryField(desk.unit(), 0x0517), QByteArray(1, '\7'));
    }

    // The file's centre point is out of range: shown as its text and named so, kept when the
    // file is saved, refused for the unit until it is corrected.
    void aCentrePointOutOfRangeNeverReachesTheUnit() {
        desk.plugWithMemory(oddImage());
        QVERIFY(program->fileCommands().openFile(kOddValues));
        QCOMPARE(editor().controls().text("edtAreaTrackingCentrepoint"), QString("91,8"));
        QVERIFY(messages().join('\n').contains(recordName(0x0622, 0) + ": \"91,8\" (ungültig"));
        prompts.clearShown();
        program->deviceCommands().mnuCommWriteClick();
        QCOMPARE(messages().last(), lookupText(15101));
        QVERIFY(!testing::anyBlockWritten(desk.unit()));

        prompts.clearShown();
        editor().controls().setText("edtAreaTrackingCentrepoint", "47.5,8.5");
        OnDialog clock("frmSetDateTime", [](QDialog& dialog) { click(dialog, "btnOk"); });
        program->deviceCommands().mnuCommWriteClick();
        QCOMPARE(editor().statusText(), lookupText(15003));
    }

    void valueListsThatLackAListStopTheProgram() {
        QVERIFY(program->valueListsServe());
        QVERIFY(prompts.shown().isEmpty());
        const QString path = program->startWindow().settingsPath();
        for (const QByteArray& text : {QByteArray(), QByteArray("[Setup]\nAppVersion=1.2.3.4\n[Print]\nCopies=1\n")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
            file.close();
            prompts.clearShown();
            QVERIFY(!program->valueListsServe());
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().first().kind, PromptKind::Error);
            QVERIFY(messages().first().contains(QDir::toNativeSeparators(path)));
            QVERIFY(messages().first().contains("[AlarmType]"));
        }
    }
};

QTEST_MAIN(KeptValuesTest)
#include "KeptValuesTest.moc"
