// A .Orvo file opened from the desktop: the command line that the desktop entry makes of a
// double-clicked file starts the program, which asks for the password as "Profi Programmierung"
// does and then opens the file in the editor; driven through the real windows.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include "editor/FileCommands.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "model/ConfigFile.h"
#include "startup/ProgramWindows.h"
#include "startup/TfrmPassword.h"
#include "startup/TfrmSelectProg.h"
#include "support/EmptyHome.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompts.h"
#include "texts/StringTable.h"

using namespace orvo;
using orvo::testing::whenDialogOpens;

namespace {

const QString kTitle = lookupText(10001);

// The arguments the desktop entry's Exec line gives the program for a file opened from the file
// manager: %f is that file's path, one argument whatever it holds.
QStringList desktopEntryArguments(const QString& file) {
    QFile entry(QStringLiteral(ORVO_DATA_DIR "/orvo-programmer.desktop"));
    if (!entry.open(QIODevice::ReadOnly)) return {};
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("^Exec=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()));
    QStringList words = exec.captured(1).split(u' ', Qt::SkipEmptyParts);
    if (words.value(0) != QLatin1String("orvo-programmer")) return {};
    words.removeFirst();
    for (QString& word : words) {
        if (word == QLatin1String("%f")) word = file;
    }
    return words;
}

void answerPassword(const QString& password) {
    whenDialogOpens("frmPassword", [password](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("edtPassword");
        QTest::keyClicks(edit, password);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

}  // namespace

class OpenFromDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::EmptyHome> home;
    ScriptedPrompts prompts;
    std::unique_ptr<ProgramWindows> program;

    std::unique_ptr<ProgramWindows> start(const QStringList& arguments) {
        StartupOptions options = home->options();
        options.arguments = arguments;
        return std::make_unique<ProgramWindows>(options, ProgramSeams{.prompts = &prompts});
    }

    // A configuration as the editor saves it, told apart from the default by its identification.
    QString savedConfiguration(const QString& name, const QString& identification) {
        auto maker = start({});
        maker->fileCommands().loadDefaultConfiguration();
        maker->editor().controls().setText("edtIdentification", identification);
        ConfigBuffer& buffer = maker->editor().buffer();
        const QString path = QDir(home->path()).filePath(name);
        if (!maker->editor().editor().collect(buffer) || !writeConfigFile(path, buffer)) return {};
        return path;
    }

    // What the editor showed when it opened after a login.
    struct Opened {
        QString title, fileName, identification, status;
        QStringList messages;
    };
    std::shared_ptr<std::optional<Opened>> opened;

    // Records what the editor shows at its next opening, then closes it by Datei > Beenden.
    void recordNextOpening() {
        opened = std::make_shared<std::optional<Opened>>();
        TfrmMain& editor = program->editor();
        auto* poll = new QTimer(&editor);  // ends with the editor, whatever the test does
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, &editor, poll, record = opened] {
            if (!editor.isVisible()) return;
            poll->stop();
            poll->deleteLater();
            *record = Opened{editor.shownTitle(), editor.buffer().fileName,
                             editor.controls().text("edtIdentification"), editor.statusText(), prompts.shownTexts()};
            program->fileCommands().mnuFileExitClick();
        });
        poll->start();
    }

    // Starts the program with `arguments` as main() does and waits until the login it asks for
    // (answered with `password`) has ended with the start window shown again.
    void startAndLogIn(const QStringList& arguments, const QString& password) {
        program = start(arguments);
        recordNextOpening();
        answerPassword(password);
        program->show();
        QTRY_VERIFY_WITH_TIMEOUT(program->startWindow().isVisible() && !program->editor().isVisible() &&
                                     (opened->has_value() || !prompts.shown().isEmpty()),
                                 10000);
    }

private slots:
    void init() {
        home = std::make_unique<testing::EmptyHome>();
        prompts = ScriptedPrompts();
    }
    void cleanup() {
        if (program && program->editorBuilt()) {
            program->editor().setCloseRequest({});
            program->editor().close();
        }
        program.reset();
    }

    // The desktop entry's command line with the file: the password first, then the editor with
    // the file, named in the title, loaded without a message; the next login starts afresh.
    void theDesktopEntryOpensTheFileAfterTheLogin() {
        const QString file = savedConfiguration("Frau Huber.ORVO", "Frau Huber");
        QVERIFY(!file.isEmpty());
        const QStringList arguments = desktopEntryArguments(file);
        QCOMPARE(arguments, QStringList{file});

        startAndLogIn(arguments, "7049");
        QVERIFY2(opened->has_value(), qPrintable(prompts.shownTexts().join('\n')));
        const Opened& shown = **opened;
        QCOMPARE(shown.title, "Frau Huber.ORVO - " + kTitle);
        QCOMPARE(shown.fileName, file);
        QCOMPARE(shown.identification, QString("Frau Huber"));
        QCOMPARE(shown.status, lookupText(15302));
        QCOMPARE(shown.messages, QStringList());

        // Once: "Profi Programmierung" afterwards opens the default configuration.
        QVERIFY(program->fileToOpen().isEmpty());
        recordNextOpening();
        answerPassword("7049");
        program->startWindow().btnDetailedProgrammingClick();
        QVERIFY(opened->has_value());
        QCOMPARE((*opened)->title, lookupText(15016) + " - " + kTitle);
        QVERIFY((*opened)->identification != "Frau Huber");
    }

    // A wrong password is told as at the button and opens nothing; the file waits for the
    // login that succeeds.
    void aWrongPasswordKeepsTheFileForTheNextLogin() {
        const QString file = savedConfiguration("Kunde.Orvo", "Herr Maier");
        QVERIFY(!file.isEmpty());
        startAndLogIn({file}, "falsch");
        QVERIFY(!opened->has_value());
        QCOMPARE(prompts.shownTexts(), QStringList{lookupText(16203)});
        QCOMPARE(program->fileToOpen(), file);

        prompts.clearShown();
        answerPassword("tekno");
        program->startWindow().btnDetailedProgrammingClick();  // the first recording still waits
        QVERIFY(opened->has_value());
        QCOMPARE((*opened)->fileName, file);
        QCOMPARE((*opened)->identification, QString("Herr Maier"));
    }

    // What Datei > Öffnen says of such a file, said over the editor after the login.
    void aMissingOrDamagedFileGetsTheEditorsMessages() {
        const QByteArray defaultBytes = [] {
            QFile file(QStringLiteral(ORVO_DATA_DIR "/Default.b"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(defaultBytes.size() > 100);
        const struct {
            const char* name;
            std::optional<QByteArray> content;  // none: the file does not exist
            int message;
        } cases[] = {
            {"Fehlt.Orvo", std::nullopt, 15006},
            {"Leer.Orvo", QByteArray(), 15006},
            {"Abgeschnitten.Orvo", defaultBytes.left(defaultBytes.size() / 2), 15102},
        };
        for (const auto& c : cases) {
            init();
            const QString path = QDir(home->path()).filePath(c.name);
            if (c.content) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(*c.content);
            }
            startAndLogIn({path}, "7049");
            QVERIFY2(opened->has_value(), c.name);
            QVERIFY2(!(*opened)->messages.isEmpty(), c.name);
            QCOMPARE((*opened)->messages.first(), lookupText(c.message));
            QCOMPARE(prompts.shown().first().kind, PromptKind::Error);
            cleanup();
        }
    }

    // A folder stays the configuration directory for the run, and asks for no password.
    void aFolderArgumentKeepsItsMeaning() {
        const QString folder = QDir(home->path()).filePath("Kunden");
        QVERIFY(QDir().mkpath(folder));
        program = start({folder});
        QCOMPARE(program->startWindow().configDir(), folder);
        QVERIFY(program->fileToOpen().isEmpty());
        program->show();
        QTest::qWait(100);
        QVERIFY(program->startWindow().isVisible());
        QVERIFY(!program->startWindow().passwordWindow().isVisible());
        QVERIFY(!program->editorBuilt());
    }
};

QTEST_MAIN(OpenFromDesktopTest)
#include "OpenFromDesktopTest.moc"
