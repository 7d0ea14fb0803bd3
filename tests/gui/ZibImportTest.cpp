// The ZIB import through the real editor window: Ctrl+I with the open dialog scripted, the
// messages and the result window, the file name and the save question afterwards.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/FileCommands.h"
#include "editor/TfrmImportZib.h"
#include "editor/TfrmMain.h"
#include "editor/ZibImportCommand.h"
#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "startup/ProgramWindows.h"
#include "support/EditorOnDefault.h"
#include "support/EmptyHome.h"
#include "support/ModalDriver.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompts.h"
#include "texts/StringTable.h"

using namespace orvo;
using orvo::testing::ScriptedFileDialogs;
using orvo::testing::whenDialogOpens;

namespace {

// The program's title text, which shownTitle carries after " - ".
const QString kTitle = lookupText(10001);

// A ZIB file that converts without a message, with number A "0171234".
QByteArray cleanZib(int size = 256) {
    // 256 zero bytes by default; the size parameter builds files of other lengths for the size
    // checks.
    QByteArray zib(size, '\0');
    // Sets the 96 bytes at offsets 16 to 111 to 0xAA before the number bytes go in.
    for (int offset = 16; offset < 112; ++offset) zib[offset] = char(0xAA);
    // Overwrites the four bytes at offsets 16 to 19 with the number A bytes.
    zib.replace(16, 4, QByteArray("\x01\x71\x23\x4A", 4));
    return zib;
}

}  // namespace

// Each test starts a new program on an empty home with the editor shown, so titles, file state and
// prompts start alike.
class ZibImportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::EmptyHome> home;
    // Records shown prompts and gives out queued answers in order.
    ScriptedPrompts prompts;
    // Hands out queued paths to the file dialogs, an empty path acting as Cancel, and records each
    // dialog's title, start path and filter.
    ScriptedFileDialogs dialogs;
    std::unique_ptr<ProgramWindows> program;

    TfrmMain& editor() { return program->editor(); }
    QString configFolder() const { return home->configFolder(); }
    // Text of the last prompt shown, or an empty string when none was shown.
    QString lastMessage() const { return prompts.shown().isEmpty() ? QString() : prompts.shown().last().text; }

    QString writeZib(const QString& name, const QByteArray& bytes) {
        const QString path = configFolder() + "/" + name;
        QFile file(path);
        // Returns an empty path if the file cannot be opened; the QFile closes and flushes when it
        // leaves scope.
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(bytes);
        return path;
    }

    // Chooses `path` in the open dialog and presses Ctrl+I on the shown editor.
    void importByShortcut(const QString& path) {
        dialogs.queue(path);
        // A closed modal window hands the activation back in its own time.
        editor().activateWindow();
        // QTRY_COMPARE polls until the editor is the active window again, so the shortcut goes to
        // it.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&editor()));
        QTest::keyClick(&editor(), Qt::Key_I, Qt::ControlModifier);
    }

private slots:
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        // Reassigned, so queued answers and recorded prompts from the previous test are dropped.
        prompts = ScriptedPrompts();
        dialogs = ScriptedFileDialogs();
        // The program is built with these recorders in place of its own prompts and file dialogs.
        program = testing::showEditorOnDefault(home->options(), ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs});
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }
    void cleanup() { testing::closeEditor(program); }

    void cleanImportShowsSuccessAndCountsAsChanged() {
        // The import builds on the template DefaultZibImport.Orvo in the application folder;
        // missingTemplateLeavesNameAndStateAlone removes it.
        QVERIFY(QFile::exists(program->startWindow().appDir() + "DefaultZibImport.Orvo"));
        importByShortcut(writeZib("unit.Zib", cleanZib()));
        QCOMPARE(dialogs.titles().last(), lookupText(13808));
        // The open dialog starts in the configuration folder with the *.Zib pattern.
        QCOMPARE(dialogs.starts().last(), configFolder() + "/*.Zib");
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().last().kind, PromptKind::Information);
        QCOMPARE(lastMessage(), lookupText(15503));
        QCOMPARE(editor().controls().text("edtTele_A"), QString("0171234"));
        QCOMPARE(editor().shownTitle(), "unit.Orvo - " + kTitle);
        // The configuration is named after the ZIB file with the .Orvo extension, in the same
        // folder.
        QCOMPARE(editor().buffer().fileName, configFolder() + "/unit.Orvo");
        QCOMPARE(editor().buffer().fileState, FileState::FromFile);
        QVERIFY(!QFile::exists(configFolder() + "/unit.Orvo"));  // nothing written yet

        prompts.queueAnswer(PromptAnswer::Cancel);
        // The import counts as a change, so closing asks the save question; Cancel keeps the
        // window and frmMainClose returns false.
        QVERIFY(!program->fileCommands().frmMainClose());
        QCOMPARE(lastMessage(), lookupText(13801));
    }

    // Unsaved work is not replaced without the save question; Cancel keeps it and opens nothing.
    void unsavedChangesAskBeforeTheImport() {
        const QString zib = writeZib("unit.Zib", cleanZib());
        // Makes the editor unsaved, so the import must ask first.
        editor().controls().setText("edtIdentification", "geaendert");
        prompts.queueAnswer(PromptAnswer::Cancel);
        const int dialogsBefore = int(dialogs.titles().size());
        importByShortcut(zib);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(lastMessage(), lookupText(20200));
        // No open dialog was shown: the dialog count is unchanged after Cancel.
        QCOMPARE(int(dialogs.titles().size()), dialogsBefore);
        QCOMPARE(editor().controls().text("edtIdentification"), QString("geaendert"));

        // No drops the unsaved work and lets the import go on.
        prompts.queueAnswer(PromptAnswer::No);
        importByShortcut(zib);
        QCOMPARE(lastMessage(), lookupText(15503));
        QCOMPARE(editor().controls().text("edtTele_A"), QString("0171234"));
    }

    // The imported configuration takes the ZIB file's name; an existing file of that name is
    // not replaced by Save without the overwrite question.
    void saveDoesNotReplaceAnExistingFileOfTheSameName() {
        const QString existing = configFolder() + "/unit.Orvo";
        QVERIFY(QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", existing));
        // The file's bytes before the import, to prove Save leaves it as it was.
        const QByteArray before = [&] { QFile f(existing); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QByteArray zib = cleanZib();
        // Values the editor accepts before saving: sequence repetitions, time to answer, pause.
        zib[186] = 2;
        zib[209] = 60;
        zib[211] = 30;
        importByShortcut(writeZib("unit.Zib", zib));
        QCOMPARE(lastMessage(), lookupText(15503));
        const int dialogsBefore = int(dialogs.titles().size());
        // Save asks for a new name instead of writing over the existing file; the queued empty
        // path cancels that dialog.
        dialogs.queue(QString());  // Save as: Cancel
        QVERIFY(!program->fileCommands().mnuFileSaveClick());
        QCOMPARE(int(dialogs.titles().size()), dialogsBefore + 1);
        QFile after(existing);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void importWithMessagesShowsTheResultWindow() {
        QByteArray zib = cleanZib();
        zib[175] = char(99);                                    // alarm type unknown to the value lists
        zib.replace(48, 2, QByteArray("\x12\xAA", 2));          // night-mode number
        QStringList shownLines;
        QString caption;
        QString note;
        // The handler reads the result window's caption, note and lines, then clicks Close so the
        // import call can return.
        whenDialogOpens("frmImportZib", [&](QDialog& dialog) {
            caption = dialog.windowTitle();
            note = dialog.findChild<QLabel*>("lblNote")->text();
            shownLines = dialog.findChild<QPlainTextEdit*>("mmoResult")->toPlainText().split('\n');
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        });
        importByShortcut(writeZib("messages.Zib", zib));
        QCOMPARE(caption, lookupText(13808));
        QCOMPARE(note, lookupText(15401));
        QCOMPARE(shownLines, QStringList({"Transmitter 8: Alarm type 99 is not defined in ORVO.",
                                          "Telephone number night mode: '12' cannot be imported."}));
        // The messages go to the result window only; no prompt is shown.
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(editor().shownTitle(), "messages.Orvo - " + kTitle);

        // The next import starts with an empty list (the imported configuration is unsaved: No).
        prompts.queueAnswer(PromptAnswer::No);
        importByShortcut(writeZib("clean.Zib", cleanZib()));
        QCOMPARE(lastMessage(), lookupText(15503));
        // After a clean import the result window holds no messages, so the earlier ones were
        // cleared.
        QVERIFY(program->zibImport().resultWindow().messages().isEmpty());
    }

    void filesOfOtherSizesAndCancelChangeNothing() {
        editor().controls().setText("edtIdentification", "vorher");
        const QString before = editor().shownTitle();
        // Each asks the save question first (answered No); a file that is no ZIB file is named
        // with its size, one that cannot be read as such.
        const auto saveQuestionThen = [&](const QString& path, const QString& message) {
            prompts.clearShown();
            prompts.queueAnswer(PromptAnswer::No);
            importByShortcut(path);
            QStringList texts;
            for (const auto& shown : prompts.shown()) texts << shown.text;
            QStringList expected{lookupText(20200)};
            if (!message.isEmpty()) expected << message;
            QCOMPARE(texts, expected);
            if (!message.isEmpty()) QCOMPARE(prompts.shown().last().kind, PromptKind::Error);
        };
        // An empty path is a cancelled dialog: only the save question appears.
        saveQuestionThen(QString(), QString());  // dialog cancelled
        const QString shortFile = writeZib("short.Zib", cleanZib(300));
        saveQuestionThen(shortFile, "Die Datei " + shortFile +
                                        " ist keine ZIB-Datei: Sie hat 300 Bytes, eine ZIB-Datei hat 256 oder "
                                        "mindestens 512 Bytes. Es wurde nichts importiert.");
        const QString tiny = writeZib("tiny.Zib", cleanZib(255));
        // One byte short of 256 is refused as well, its message built from the file name, its size
        // and the two allowed sizes.
        saveQuestionThen(tiny, formatText(20901, {tiny, 255, 256, 512}));
        // A file that does not exist gives its own error with the path.
        saveQuestionThen(configFolder() + "/missing.Zib", formatText(20902, {configFolder() + "/missing.Zib"}));
        QCOMPARE(dialogs.filters().last(), QString("ZIB-Datei (*.Zib)"));
        // None of the refused imports changed the title or the unsaved text.
        QCOMPARE(editor().shownTitle(), before);
        QCOMPARE(editor().controls().text("edtIdentification"), QString("vorher"));

        // A longer file is imported from its first 256 bytes.
        QByteArray longer = cleanZib(600);
        // The 16 bytes after the first 256 are changed; the result equals the clean import, so
        // only the first 256 bytes are read.
        longer.replace(256, 16, QByteArray(16, '\x12'));
        prompts.queueAnswer(PromptAnswer::No);
        importByShortcut(writeZib("long.Zib", longer));
        QCOMPARE(lastMessage(), lookupText(15503));
        QCOMPARE(editor().controls().text("edtTele_A"), QString("0171234"));
        QCOMPARE(editor().shownTitle(), "long.Orvo - " + kTitle);
    }

    void missingTemplateLeavesNameAndStateAlone() {
        const QString before = editor().shownTitle();
        // Without the template the import cannot start; QVERIFY makes sure the file was really
        // there to remove.
        QVERIFY(QFile::remove(program->startWindow().appDir() + "DefaultZibImport.Orvo"));
        importByShortcut(writeZib("unit.Zib", cleanZib()));
        QCOMPARE(prompts.shown().last().kind, PromptKind::Error);
        QCOMPARE(lastMessage(), lookupText(15501));
        QCOMPARE(editor().shownTitle(), before);
        // The configuration stays New and keeps its name: nothing was imported.
        QCOMPARE(editor().buffer().fileState, FileState::New);
    }

    // Sequence 20, which the value lists lack: kept, listed in the result window and named in
    // one information box.
    void valuesTheEditorCannotShowAreKept() {
        QByteArray zib = cleanZib();
        zib[128] = char(20);
        QStringList shownLines;
        whenDialogOpens("frmImportZib", [&](QDialog& dialog) {
            shownLines = dialog.findChild<QPlainTextEdit*>("mmoResult")->toPlainText().split('\n');
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        });
        importByShortcut(writeZib("kept.Zib", zib));
        QCOMPARE(shownLines.size(), 3);  // the byte serves three alarm type groups
        for (const QString& line : shownLines)
            QVERIFY2(line.startsWith(formatText(20784, {""})) && line.endsWith("Wert 20 (nicht in der Werteliste)"),
                     qPrintable(line));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().last().kind, PromptKind::Information);
        // The single information prompt names the kept value as well.
        QVERIFY(lastMessage().contains("Wert 20 (nicht in der Werteliste)"));
        QCOMPARE(editor().controls().text("edtTele_A"), QString("0171234"));
        QCOMPARE(editor().shownTitle(), "kept.Orvo - " + kTitle);
    }

    void resultWindowLayout() {
        TfrmImportZib& window = program->zibImport().resultWindow();
        // Fixed sizes and positions of the result window and its children, compared in pixels.
        QCOMPARE(window.size(), QSize(482, 347));
        QCOMPARE(window.findChild<QLabel*>("lblNote")->pos(), QPoint(8, 21));
        QCOMPARE(window.findChild<QPlainTextEdit*>("mmoResult")->geometry(), QRect(8, 40, 467, 266));
        QVERIFY(window.findChild<QPlainTextEdit*>("mmoResult")->isReadOnly());
        auto* close = window.findChild<QPushButton*>("btnClose");
        QCOMPARE(close->geometry(), QRect(400, 312, 75, 25));
        // The button text is compared as written here, not looked up in the string table.
        QCOMPARE(close->text(), QString("Close"));
        QCOMPARE(window.font().family(), QString("Tahoma"));
    }
};

int main(int argc, char** argv) {
    // Uses the offscreen platform when none is set, so the test runs without a display; an
    // explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZibImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ZibImportTest.moc"
