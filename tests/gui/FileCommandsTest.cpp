// The program as it ships: first start, login into the editor, and the file commands with their
// questions, driven through the real windows with scripted prompts and file dialogs.

#include <QDir>
#include <QFile>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/TfrmSelectDirectory.h"
#include "editor/TfrmMain.h"
#include "model/ConfigFile.h"
#include "form/Controls.h"
#include "settings/OrvoIni.h"
#include "support/ScriptedPrompts.h"
#include "startup/ProgramWindows.h"
#include "support/ModalDriver.h"
#include "support/ScriptedFileDialogs.h"
#include "texts/StringTable.h"

using namespace orvo;
using orvo::testing::ScriptedFileDialogs;
using orvo::testing::whenDialogOpens;

namespace {

const QString kTitle = lookupText(10001);

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    ScriptedPrompts prompts;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<ProgramWindows> program;

    TfrmMain& editor() { return program->editor(); }
    FileCommands& commands() { return program->fileCommands(); }
    QString configFolder() const { return home->filePath("documents/VASK/ORVO config"); }
    QString lastMessage() const { return prompts.shown().isEmpty() ? QString() : prompts.shown().last().text; }

    void changeSomething() { editor().controls().setText("edtIdentification", "geaendert"); }

private slots:
    // Every test starts from a first start in an empty home.
    void init() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("ORVO_DATA_ROOT", home->filePath("data").toUtf8());
        qputenv("ORVO_DOCUMENTS_ROOT", home->filePath("documents").toUtf8());
        QDir(home->path()).mkpath("data");
        QDir(home->path()).mkpath("documents");
        prompts = ScriptedPrompts();
        dialogs = ScriptedFileDialogs();
        StartupOptions options;
        options.programDir = home->path();
        options.templateDir = ORVO_DATA_DIR;
        options.versionText = "1.2.3.4";
        program = std::make_unique<ProgramWindows>(options, ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs});
        commands().mnuFileNewClick();
    }
    void cleanup() {
        editor().setCloseRequest({});
        editor().close();
        program.reset();
    }

    void firstStartLoginOpensTheEditorWithTheDefaultConfiguration() {
        const QString appDir = program->startWindow().appDir();
        QVERIFY(QFile::exists(appDir + "Default.bin"));
        QVERIFY(QFile::exists(appDir + "OrvoLng.tbl"));
        OrvoIni ini;
        ini.setPath(appDir + "Values.ini");
        QCOMPARE(ini.readString("Setup", "AppVersion"), QString("1.2.3.4"));

        bool sawEditor = false;
        orvo::testing::whenShown(editor(), [&] {
            sawEditor = true;
            QCOMPARE(editor().windowTitle(), lookupText(15016) + " - " + kTitle);
            commands().mnuFileExitClick();
        });
        whenDialogOpens("frmPassword", [](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("edtPassword");
            QTest::keyClicks(edit, "7049");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        program->startWindow().btnDetailedProgrammingClick();
        QVERIFY(sawEditor);
        QVERIFY(!editor().isVisible());
        QVERIFY(prompts.shown().isEmpty());  // Default.bin is complete: no message, nothing to save
    }

    void newWithoutDefaultConfigurationChangesNothing() {
        changeSomething();
        QFile::remove(program->startWindow().appDir() + "Default.bin");
        commands().mnuFileNewClick();
        QCOMPARE(lastMessage(), lookupText(15007));
        QCOMPARE(editor().controls().text("edtIdentification"), QString("geaendert"));
    }

    void openFindsTheOrvoFileAndRefusesWhatIsNotThere() {
        QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", configFolder() + "/abc.Orvo");
        dialogs.queue(configFolder() + "/abc");  // typed without extension
        commands().mnuFileOpenClick();
        QCOMPARE(dialogs.titles().last(), lookupText(13802));
        QCOMPARE(dialogs.starts().last(), configFolder() + "/");
        QCOMPARE(editor().windowTitle(), "abc.Orvo - " + kTitle);
        QCOMPARE(editor().statusText(), lookupText(15302));
        QCOMPARE(editor().buffer().fileState, FileState::FromFile);

        dialogs.queue(configFolder() + "/abc.txt");  // another extension: not completed
        commands().mnuFileOpenClick();
        QCOMPARE(lastMessage(), lookupText(15006));
        QCOMPARE(editor().windowTitle(), "abc.Orvo - " + kTitle);
        QCOMPARE(dialogs.starts().last(), configFolder() + "/abc.Orvo");
    }

    // The platform's open dialog tests no existence: a typed name comes back as typed, and Open
    // then completes it with ".Orvo".
    void openDialogReturnsATypedNameAsTyped() {
        int refusals = 0;  // the dialog's own "file not found" boxes, closed as they come
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible()) continue;
                ++refusals;
                box->reject();
            }
        });
        closer.start(10);
        whenDialogOpens("QFileDialog", [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText("abc");
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog.isVisible()) dialog.reject();
        });
        QtFileDialogs platform;
        const QString chosen =
            platform.chooseFileToOpen(&editor(), lookupText(13802), "(*.Orvo)", configFolder() + "/");
        QCOMPARE(refusals, 0);
        QCOMPARE(chosen, configFolder() + "/abc");
    }

    void openJudgesDamagedAndForeignFiles() {
        struct Case { const char* name; QByteArray bytes; int message; };
        const Case cases[] = {
            // Without a version record a stream is judged by the version New loaded (5).
            {"foreign.Orvo", QByteArray("PK\x03\x04 not a configuration at all"), 15102},
            {"newer.Orvo", QByteArray("OV\x06\x00\x01\x00\x00\x21\x06\x00", 10), 15103},
            {"cut.Orvo", fileBytes(QString(ORVO_DATA_DIR) + "/Default.b").left(1000), 15102},
            {"one.Orvo", QByteArray("O"), 15102},
        };
        for (const Case& c : cases) {
            const QString path = configFolder() + "/" + c.name;
            writeBytes(path, c.bytes);
            dialogs.queue(path);
            commands().mnuFileOpenClick();
            QCOMPARE(lastMessage(), lookupText(c.message));
            QCOMPARE(editor().buffer().fileName, path);
        }
    }

    void saveInStateNewIsSaveAsWithTheOrvoExtension() {
        changeSomething();
        dialogs.queue(configFolder() + "/neu.txt");
        QVERIFY(commands().mnuFileSaveClick());
        QCOMPARE(dialogs.titles().last(), lookupText(15013));
        const QString saved = configFolder() + "/neu.Orvo";
        QVERIFY(QFile::exists(saved));
        QCOMPARE(editor().buffer().fileState, FileState::SavedAs);
        QCOMPARE(editor().windowTitle(), "neu.Orvo - " + kTitle);
        QCOMPARE(editor().statusText(), lookupText(15301));
        QCOMPARE(fileBytes(saved), editor().buffer().stream());

        // Save writes straight to the file now, without a dialog.
        const int dialogsSoFar = int(dialogs.titles().size());
        editor().controls().setText("edtIdentification", "zweite");
        QVERIFY(commands().mnuFileSaveClick());
        QCOMPARE(int(dialogs.titles().size()), dialogsSoFar);
        ConfigBuffer again;
        QVERIFY(readConfigFile(saved, again) > 0);
        QVERIFY(fileBytes(saved).contains("zweite"));

        // Only the last extension is replaced, an empty one too.
        for (const auto& [typed, written] : {std::pair{"a.b.txt", "a.b.Orvo"}, std::pair{"punkt.", "punkt.Orvo"}}) {
            dialogs.queue(configFolder() + "/" + typed);
            QVERIFY(commands().mnuFileSaveAsClick());
            QCOMPARE(editor().buffer().fileName, configFolder() + "/" + written);
        }
    }

    void saveAsAsksBeforeOverwritingAndRespectsWriteProtection() {
        const QString target = configFolder() + "/da.Orvo";
        writeBytes(target, "old");
        dialogs.queue(target);
        prompts.queueAnswer(PromptAnswer::No);
        QVERIFY(!commands().mnuFileSaveAsClick());
        QCOMPARE(lastMessage(), lookupText(15009));
        QCOMPARE(fileBytes(target), QByteArray("old"));
        QCOMPARE(editor().buffer().fileState, FileState::New);

        QFile::setPermissions(target, QFile::ReadOwner);
        dialogs.queue(target);
        QVERIFY(!commands().mnuFileSaveAsClick());
        QCOMPARE(lastMessage(), lookupText(13803));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);

        dialogs.queue(target);
        prompts.queueAnswer(PromptAnswer::Yes);
        QVERIFY(commands().mnuFileSaveAsClick());
        QVERIFY(fileBytes(target).startsWith("OV"));
    }

    void droppedFilesAreCheckedBeforeLoading() {
        const QString good = configFolder() + "/X.ORVO";
        QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", good);
        commands().filesDropped({good, good});
        QCOMPARE(lastMessage(), lookupText(15209));
        commands().filesDropped({configFolder() + "/X.bin"});
        QCOMPARE(lastMessage(), lookupText(15208));
        commands().filesDropped({configFolder() + "/missing.Orvo"});
        QCOMPARE(lastMessage(), lookupText(15006));
        const int messages = int(prompts.shown().size());
        // A real drop on the window, as the desktop delivers it.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(good)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(editor().acceptDrops());
        editor().show();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor(), &enter);
        QVERIFY(enter.isAccepted());
        QApplication::sendEvent(&editor(), &drop);
        QCOMPARE(int(prompts.shown().size()), messages);
        QCOMPARE(editor().windowTitle(), "X.ORVO - " + kTitle);
        QCOMPARE(editor().statusText(), lookupText(15302));
    }

    void closingAsksOnlyWhenSomethingChanged() {
        editor().show();
        QVERIFY(editor().close());
        QVERIFY(prompts.shown().isEmpty());

        editor().show();
        changeSomething();
        prompts.queueAnswer(PromptAnswer::Cancel);
        QVERIFY(!editor().close());
        QCOMPARE(lastMessage(), lookupText(13801));
        QVERIFY(editor().isVisible());
        prompts.queueAnswer(PromptAnswer::No);
        QVERIFY(editor().close());
    }

    // Answering Yes and then not saving keeps the window open with the changes.
    void yesWithoutASaveKeepsTheWindowOpen() {
        editor().show();
        changeSomething();
        prompts.queueAnswer(PromptAnswer::Yes);  // Save as dialog: cancelled (nothing queued)
        QVERIFY(!editor().close());
        QVERIFY(editor().isVisible());
        QCOMPARE(editor().controls().text("edtIdentification"), QString("geaendert"));

        // Exit: Yes, Save as cancelled, then the close request asks again; No closes.
        prompts.clearShown();
        prompts.queueAnswer(PromptAnswer::Yes);
        prompts.queueAnswer(PromptAnswer::No);
        commands().mnuFileExitClick();
        QCOMPARE(int(prompts.shown().size()), 2);
        QVERIFY(!editor().isVisible());
    }

    void exitWithNoClosesWithoutASecondQuestion() {
        editor().show();
        changeSomething();
        prompts.queueAnswer(PromptAnswer::No);
        commands().mnuFileExitClick();
        QCOMPARE(int(prompts.shown().size()), 1);
        QVERIFY(!editor().isVisible());
    }

    void defaultDirectoryIsRememberedInTheValueLists() {
        whenDialogOpens("frmSelectDirectory", [this](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("edtActiveConfigDirectory");
            QCOMPARE(edit->text(), configFolder());
            // Browse offers the folder picker at the current folder; its choice replaces the text.
            QString pickerCaption, pickerStart;
            static_cast<TfrmSelectDirectory&>(dialog).setFolderPicker(
                [&](QWidget*, const QString& caption, const QString& start) {
                    pickerCaption = caption;
                    pickerStart = start;
                    return home->path() + "/anders/";
                });
            // Enter presses the focused button; in the folder box it closes with OK.
            QTest::keyClick(dialog.findChild<QPushButton*>("btnBrowse"), Qt::Key_Return);
            QCOMPARE(pickerCaption, lookupText(15201));
            QCOMPARE(pickerStart, configFolder());
            QCOMPARE(edit->text(), home->path() + "/anders");
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog.isVisible()) dialog.reject();
        });
        commands().mnuFileSelectDefaultDirectoryClick();
        QCOMPARE(program->startWindow().configDir(), home->path() + "/anders");
        OrvoIni ini;
        ini.setPath(program->startWindow().settingsPath());
        QCOMPARE(ini.readString("Setup", "ConfigDirectory"), home->path() + "/anders");
        dialogs.queue(QString());
        commands().mnuFileOpenClick();
        QCOMPARE(dialogs.starts().last(), home->path() + "/anders/");
    }

    void aboutShowsTheVersion() {
        commands().mnuHelpAboutClick();
        QCOMPARE(lastMessage(), kTitle + " (DE) v1.2.3.4");
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileCommandsTest.moc"
