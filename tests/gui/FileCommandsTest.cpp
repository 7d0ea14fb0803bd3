// The program as it ships: first start, login into the editor, and the file commands with their
// questions, driven through the real windows with scripted prompts and file dialogs.

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/TfrmSelectDirectory.h"
#include "editor/TfrmMain.h"
#include "model/ConfigFile.h"
#include "form/Controls.h"
#include "settings/OrvoIni.h"
#include "support/EmptyHome.h"
#include "support/FocusedControl.h"
#include "support/ScriptedPrompts.h"
#include "startup/ProgramWindows.h"
#include "support/ModalDriver.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedFileDialogs.h"
#include "settings/SystemErrors.h"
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

    std::unique_ptr<testing::EmptyHome> home;
    ScriptedPrompts prompts;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<ProgramWindows> program;

    TfrmMain& editor() { return program->editor(); }
    FileCommands& commands() { return program->fileCommands(); }
    QString configFolder() const { return home->configFolder(); }
    QString lastMessage() const { return prompts.shown().isEmpty() ? QString() : prompts.shown().last().text; }

    void changeSomething() { editor().controls().setText("edtIdentification", "geaendert"); }
    bool isChangedKept() const { return program->editor().controls().text("edtIdentification") == "geaendert"; }

    void showActive() {
        editor().show();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }

    // The configuration saved once to a file: Save then writes straight to it.
    QString savedOnce() {
        const QString path = configFolder() + "/gespeichert.Orvo";
        dialogs.queue(path);
        if (!commands().mnuFileSaveAsClick()) return QString();
        prompts.clearShown();
        return path;
    }

private slots:
    // Every test starts from a first start in an empty home.
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        prompts = ScriptedPrompts();
        dialogs = ScriptedFileDialogs();
        const StartupOptions options = home->options();
        program = std::make_unique<ProgramWindows>(options, ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs});
        commands().loadDefaultConfiguration();
    }
    void cleanup() {
        editor().setCloseRequest({});
        editor().close();
        program.reset();
    }

    // Datei lists the last five configurations opened or saved, newest first, above "Beenden",
    // and the next run of the program too; picking one opens it, one that is gone leaves.
    void recentFilesListTheLastFiveOpenedOrSaved() {
        QStringList paths;
        for (int i = 1; i <= 6; ++i) {
            // A comma in a name, which a settings list would split at.
            paths << configFolder() + (i == 6 ? QString("/k6,alt.Orvo") : QString("/k%1.Orvo").arg(i));
            dialogs.queue(paths.last());
            QVERIFY(commands().mnuFileSaveAsClick());
        }
        dialogs.queue(paths[1]);
        commands().mnuFileOpenClick();
        const auto entries = [this] {
            QStringList texts;
            const QList<QAction*> actions = editor().findChild<QMenu*>("mnuFile")->actions();
            const qsizetype exit = actions.indexOf(editor().findChild<QAction*>("mnuFileExit"));
            for (qsizetype i = 0; i < actions.size(); ++i) {
                if (!actions[i]->objectName().startsWith("mnuFileRecent_") || !actions[i]->isVisible()) continue;
                // Above "Beenden", parted from it by a separator.
                texts << (i < exit - 1 && actions[exit - 1]->isSeparator() && actions[exit - 1]->isVisible()
                              ? actions[i]->text()
                              : "misplaced " + actions[i]->text());
            }
            return texts;
        };
        const QStringList expected{"&1 k2.Orvo", "&2 k6,alt.Orvo", "&3 k5.Orvo", "&4 k4.Orvo", "&5 k3.Orvo"};
        QCOMPARE(entries(), expected);

        program = std::make_unique<ProgramWindows>(home->options(), ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs});
        commands().loadDefaultConfiguration();
        QCOMPARE(entries(), expected);

        editor().findChild<QAction*>("mnuFileRecent_3")->trigger();
        QCOMPARE(editor().buffer().fileName, paths[4]);
        QCOMPARE(editor().shownTitle(), "k5.Orvo - " + kTitle);
        QCOMPARE(entries().first(), QString("&1 k5.Orvo"));

        QVERIFY(QFile::remove(paths[3]));
        prompts.clearShown();
        editor().findChild<QAction*>("mnuFileRecent_4")->trigger();  // k4
        QCOMPARE(lastMessage(), lookupText(15006));
        QCOMPARE(entries(), (QStringList{"&1 k5.Orvo", "&2 k2.Orvo", "&3 k6,alt.Orvo", "&4 k3.Orvo"}));
    }

    void firstStartLoginOpensTheEditorWithTheDefaultConfiguration() {
        const QString appDir = program->startWindow().appDir();
        QVERIFY(QFile::exists(appDir + "Default.bin"));
        OrvoIni ini;
        ini.setPath(appDir + "Values.ini");
        QCOMPARE(ini.readString("Setup", "AppVersion"), QString("1.2.3.4"));

        bool sawEditor = false;
        orvo::testing::whenShown(editor(), [&] {
            sawEditor = true;
            QCOMPARE(editor().shownTitle(), lookupText(15016) + " - " + kTitle);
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
        // The default passwords were stored before the login was checked.
        QVERIFY(QFile::exists(appDir + "OrvoLng.tbl"));
    }

    void newWithoutDefaultConfigurationChangesNothing() {
        changeSomething();
        QFile::remove(program->startWindow().appDir() + "Default.bin");
        prompts.queueAnswer(PromptAnswer::No);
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
        QCOMPARE(editor().shownTitle(), "abc.Orvo - " + kTitle);
        QCOMPARE(editor().statusText(), lookupText(15302));
        QCOMPARE(editor().buffer().fileState, FileState::FromFile);

        dialogs.queue(configFolder() + "/abc.txt");  // another extension: not completed
        commands().mnuFileOpenClick();
        QCOMPARE(lastMessage(), lookupText(15006));
        QCOMPARE(editor().shownTitle(), "abc.Orvo - " + kTitle);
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
            // A text (an export, a table) is no old configuration.
            {"export.Orvo", QByteArray("Parameter: Identifikation=Haus 1\nParameter: PIN code=1234\n"), 15208},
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
        QCOMPARE(editor().shownTitle(), "neu.Orvo - " + kTitle);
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
        QCOMPARE(editor().shownTitle(), "X.ORVO - " + kTitle);
        QCOMPARE(editor().statusText(), lookupText(15302));
    }

    // A name whose bytes are not UTF-8 (a file from an old Windows disk) cannot be opened by
    // its name: the drop says so instead of "could not be loaded", and loads nothing.
    void aDroppedNameThatIsNotUtf8IsRefused() {
        const QByteArray folder = QFile::encodeName(configFolder());
        const QByteArray name = folder + "/cfg-\xE9.Orvo";
        QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", configFolder() + "/good.Orvo");
        QVERIFY(std::rename((folder + "/good.Orvo").constData(), name.constData()) == 0);
        QMimeData data;
        data.setData("text/uri-list", "file://" + QUrl::toPercentEncoding(name, "/") + "\r\n");
        QCOMPARE(data.urls().size(), 1);
        editor().show();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor(), &drop);
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(lastMessage().startsWith(lookupText(20650).section("%s", 0, 0)));
        QVERIFY(lastMessage().contains("cfg-" + QString(QChar::ReplacementCharacter) + ".Orvo"));
        QCOMPARE(editor().buffer().fileState, FileState::New);
    }

    // A save that fails names the system's reason, and the window keeps the file it really has.
    void aFailedSaveSaysWhyAndKeepsTheLastFileWritten() {
        const QString saved = savedOnce();
        QVERIFY(!saved.isEmpty());
        const QByteArray before = fileBytes(saved);
        changeSomething();
        writeBytes(configFolder() + "/plain", "a file, not a folder");
        const QString unreachable = configFolder() + "/plain/neu.Orvo";
        dialogs.queue(unreachable);
        QVERIFY(!commands().mnuFileSaveAsClick());
        // The tests run in the C locale: the system's reason is its English text, named as such.
        QCOMPARE(lastMessage(), formatText(20649, {QDir::toNativeSeparators(unreachable),
                                                   formatText(20774, {QString::fromLocal8Bit(strerror(ENOTDIR))})}));
        QCOMPARE(editor().buffer().fileName, saved);
        QCOMPARE(editor().buffer().fileState, FileState::SavedAs);
        QVERIFY(editor().shownTitle().startsWith("gespeichert.Orvo"));

        {
            const testing::FileSizeLimit fullDisk(64);
            QVERIFY(!commands().mnuFileSaveClick());
        }
        QCOMPARE(lastMessage(), formatText(20649, {QDir::toNativeSeparators(saved),
                                                   reasonForMessage(QString::fromLocal8Bit(strerror(EFBIG)))}));
        QCOMPARE(fileBytes(saved), before);
        QVERIFY2(commands().mnuFileSaveClick(), "room again");
        QVERIFY(fileBytes(saved).contains("geaendert"));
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

    // A file apply could not take in full does not name the window and is never replaced unasked:
    // Save runs Save as, which proposes a new name in the configuration folder; the file itself,
    // chosen all the same, is replaced only on Yes to the overwrite question, whose default is No.
    void saveNeverOverwritesAFileThatDidNotLoad() {
        QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        png.append(QByteArray(200, '\x7f'));
        QByteArray image = editor().buffer().image().bytes();  // a unit's memory, 1700 bytes
        QCOMPARE(image.size(), 1700);
        struct Case { const char* name; QByteArray bytes; bool dropped; };
        const Case cases[] = {{"bild.png", png, false}, {"speicher.Orvo", image, false}, {"speicher.Orvo", image, true}};
        for (const Case& c : cases) {
            const QString path = configFolder() + "/" + c.name;
            writeBytes(path, c.bytes);
            if (c.dropped) {
                commands().filesDropped({path});
            } else {
                dialogs.queue(path);
                commands().mnuFileOpenClick();
            }
            QCOMPARE(prompts.shown().last().kind, PromptKind::Error);
            QVERIFY2(!editor().shownTitle().contains(c.name), qPrintable(editor().shownTitle()));

            dialogs.queue(QString());
            QVERIFY(!commands().mnuFileSaveClick());
            const QString proposed = dialogs.starts().last();
            QCOMPARE(QFileInfo(proposed).path(), configFolder());
            QVERIFY(proposed != path && !QFile::exists(proposed));
            QVERIFY(QFileInfo(proposed).fileName().startsWith(QFileInfo(path).completeBaseName()));

            // The user chooses the file itself, or its name with ".Orvo", all the same.
            const bool isOrvoFile = QFileInfo(path).suffix() == "Orvo";
            dialogs.queue(path);
            if (isOrvoFile) prompts.queueAnswer(PromptAnswer::No);
            editor().setStatusText(QString());
            const bool saved = commands().mnuFileSaveClick();
            QCOMPARE(dialogs.titles().last(), lookupText(15013));
            QCOMPARE(fileBytes(path), c.bytes);
            if (!isOrvoFile) {
                QVERIFY(saved);  // written beside it, as bild.Orvo
                QVERIFY(fileBytes(configFolder() + "/bild.Orvo").startsWith("OV"));
                continue;
            }
            QVERIFY(!saved);
            QCOMPARE(lastMessage(), lookupText(15009));
            QCOMPARE(prompts.shown().last().buttons, PromptButtons::YesNoDefaultNo);
            QVERIFY(editor().statusText() != lookupText(15301));

            dialogs.queue(path);
            prompts.queueAnswer(PromptAnswer::Yes);
            QVERIFY(commands().mnuFileSaveClick());
            QVERIFY(fileBytes(path).startsWith("OV"));
            // Now the file holds this configuration: Save writes to it without a dialog.
            const int dialogsSoFar = int(dialogs.titles().size());
            QVERIFY(commands().mnuFileSaveClick());
            QCOMPARE(int(dialogs.titles().size()), dialogsSoFar);
        }
    }

    // New, Open and a drop replace unsaved changes only after the save question; each answer does
    // what it says, and Yes with a cancelled Save as keeps everything.
    void replacingUnsavedChangesAsksFirst() {
        const QString other = configFolder() + "/anders.Orvo";
        QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", other);
        enum class Command { New, Open, Drop };
        for (Command command : {Command::New, Command::Open, Command::Drop}) {
            const auto run = [&] {
                switch (command) {
                case Command::New: commands().mnuFileNewClick(); break;
                case Command::Open: commands().mnuFileOpenClick(); break;
                case Command::Drop: commands().filesDropped({other}); break;
                }
            };
            commands().loadDefaultConfiguration();
            // Nothing changed: no question.
            prompts.clearShown();
            if (command == Command::Open) dialogs.queue(other);
            run();
            QVERIFY(prompts.shown().isEmpty());

            // Cancel stops; Yes with a cancelled Save as stops as well.
            for (PromptAnswer answer : {PromptAnswer::Cancel, PromptAnswer::Yes}) {
                commands().loadDefaultConfiguration();  // no file: Yes runs Save as
                changeSomething();
                prompts.clearShown();
                const int dialogsSoFar = int(dialogs.titles().size());
                prompts.queueAnswer(answer);
                if (answer == PromptAnswer::Yes) dialogs.queue(QString());  // Save as: Cancel
                run();
                QCOMPARE(prompts.shown().size(), 1);
                QCOMPARE(prompts.shown().first().text, lookupText(20200));
                QCOMPARE(prompts.shown().first().buttons, PromptButtons::YesNoCancel);
                QCOMPARE(int(dialogs.titles().size()), dialogsSoFar + (answer == PromptAnswer::Yes ? 1 : 0));
                QVERIFY(isChangedKept());
                QVERIFY(editor().hasUnsavedChanges());
            }

            // No discards and replaces.
            prompts.queueAnswer(PromptAnswer::No);
            if (command == Command::Open) dialogs.queue(other);
            run();
            QVERIFY(!isChangedKept());
            QVERIFY(!editor().hasUnsavedChanges());

            // Yes saves first, then replaces.
            commands().loadDefaultConfiguration();
            changeSomething();
            const QString kept = configFolder() + "/vorher.Orvo";
            QFile::remove(kept);
            prompts.queueAnswer(PromptAnswer::Yes);
            dialogs.queue(kept);
            if (command == Command::Open) dialogs.queue(other);
            run();
            QVERIFY(fileBytes(kept).contains("geaendert"));
            QVERIFY(!isChangedKept());
        }
    }

    // The title's mark follows the comparison with the last load or save: typing sets it,
    // typing the old text back clears it, and saving and New clear it.
    void titleMarkFollowsTypingSavingAndNew() {
        showActive();
        QVERIFY(!editor().isWindowModified());
        auto* box = editor().findChild<QLineEdit*>("edtIdentification");
        editor().pageControl().setCurrentWidget(editor().findChild<QWidget*>("tbsParameters"));
        box->setFocus();
        const QString before = box->text();
        QTest::keyClicks(box, "xy");
        QTRY_VERIFY(editor().isWindowModified());
        QCOMPARE(editor().shownTitle(), lookupText(15016) + "* - " + kTitle);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), before);
        QTRY_VERIFY(!editor().isWindowModified());

        QTest::keyClicks(box, "z");
        QTRY_VERIFY(editor().isWindowModified());
        dialogs.queue(configFolder() + "/markiert.Orvo");
        QVERIFY(commands().mnuFileSaveClick());
        QVERIFY(!editor().isWindowModified());
        QCOMPARE(editor().shownTitle(), "markiert.Orvo - " + kTitle);

        QTest::keyClicks(box, "z");
        QTRY_VERIFY(editor().isWindowModified());
        prompts.queueAnswer(PromptAnswer::No);
        commands().mnuFileNewClick();
        QVERIFY(!editor().isWindowModified());
        QCOMPARE(editor().shownTitle(), lookupText(15016) + " - " + kTitle);
    }

    // The issue as a user meets it: an address typed into DNS 1, then Ctrl+S. The message comes
    // once, nothing is written, the box keeps the text and the focus.
    void invalidAddressTypedThenCtrlSSavesNothing() {
        const QString path = savedOnce();
        QVERIFY(!path.isEmpty());
        const QByteArray before = fileBytes(path);
        showActive();
        editor().controls().setChecked("cbGPRSActive", true);
        auto* dns = editor().findChild<QLineEdit*>("medtGPRSDNS1");
        editor().pageControl().setCurrentWidget(editor().findChild<QWidget*>("tbsGprsGps"));
        dns->setFocus();
        dns->home(false);
        QTest::keyClicks(dns, "999999999999");
        editor().setStatusText(QString());
        QTest::keySequence(&editor(), QKeySequence::Save);
        QTRY_COMPARE(prompts.shown().size(), 1);
        QTest::qWait(50);  // a second message would come now
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(lastMessage(), formatText(15106, {dns->text()}));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(editor().statusText(), QString());
        QCOMPARE(QApplication::focusWidget(), dns);
    }

    // Every kind of check on exit blocks Save and Save as: the box's page comes to the front,
    // the box takes the focus and shows the check's own message; nothing is written.
    void invalidInputBlocksSaving() {
        const QString path = savedOnce();
        QVERIFY(!path.isEmpty());
        const QByteArray before = fileBytes(path);
        showActive();
        editor().controls().setChecked("cbGPRSActive", true);
        editor().controls().setChecked("cbTimeControl_2", true);
        struct Case { const char* box; const char* page; const char* bad; QString message; };
        const Case cases[] = {
            {"medtGPRSDNS2", "tbsGprsGps", "1  .2  .3  .256", formatText(15106, {"1  .2  .3  .256"})},
            {"medtTimeControlOn_2", "tbsAlarmSources", "24:00", formatText(15107, {"24:00"})},
            {"edtRadioPos_4", "tbsAlarmSources", "12", formatText(15108, {"12"})},
            {"edtTimeToWaitForAnswer", "tbsParameters", "5", formatText(15104, {"20", "300"})},
            {"edtPinCode", "tbsParameters", "12", lookupText(15109)},
        };
        for (const Case& c : cases) {
            for (bool saveAs : {false, true}) {
                const QString good = editor().controls().text(c.box);
                editor().pageControl().setCurrentIndex(6);
                editor().controls().setText(c.box, c.bad);
                prompts.clearShown();
                const int dialogsSoFar = int(dialogs.titles().size());
                QVERIFY(!(saveAs ? commands().mnuFileSaveAsClick() : commands().mnuFileSaveClick()));
                QCOMPARE(int(dialogs.titles().size()), dialogsSoFar);
                QCOMPARE(prompts.shown().size(), 1);
                QCOMPARE(lastMessage(), c.message);
                QCOMPARE(prompts.shown().last().kind, PromptKind::Error);
                QCOMPARE(editor().pageControl().currentWidget()->objectName(), QString(c.page));
                QCOMPARE(orvo::testing::focusedControlName(editor()), QString(c.box));
                QCOMPARE(fileBytes(path), before);
                editor().controls().setText(c.box, good);
            }
        }
        // Put right, the configuration saves.
        prompts.clearShown();
        QVERIFY(commands().mnuFileSaveClick());
        QVERIFY(prompts.shown().isEmpty());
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

    // The configuration folder is made when chosen; one that cannot be made is refused.
    void aDefaultDirectoryThatCannotBeMadeIsRefused() {
        writeBytes(home->filePath("plain"), "a file, not a folder");
        const QString chosen = home->filePath("plain/configs");
        whenDialogOpens("frmSelectDirectory", [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("edtActiveConfigDirectory")->setText(chosen);
            dialog.accept();
        });
        commands().mnuFileSelectDefaultDirectoryClick();
        QCOMPARE(lastMessage(), formatText(20645, {QDir::toNativeSeparators(chosen),
                                                   reasonForMessage(QString::fromLocal8Bit(strerror(ENOTDIR)))}));
        QCOMPARE(program->startWindow().configDir(), configFolder());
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
