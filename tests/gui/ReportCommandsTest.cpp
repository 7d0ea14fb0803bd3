// File > Print, the print preview and Save as PDF, driven through the editor's real menu with
// scripted prompts, file dialogs and print dialogs; the pages are read back from real PDFs.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/FileCommands.h"
#include "editor/ReportCommands.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "startup/ProgramWindows.h"
#include "support/FocusedControl.h"
#include "support/ModalDriver.h"
#include "support/PdfPages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/ScriptedPrompts.h"
#include "settings/SystemErrors.h"
#include "texts/StringTable.h"

using namespace orvo;
using namespace orvo::testing;

namespace {

// Returns the whole file, or an empty array when it cannot be opened. saveAsPdf compares these
// bytes before and after a refused overwrite.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A header text from its label on, as printed on page 1. A printer's page may have margins of
// its own, so the label is found by its text alone.
QString headerText(const QList<PdfWord>& words, const char* label, double toX = 300) {
    // Page 1 only. The header repeats on every page, as ReportPdfTest checks.
    const PdfPage page(words, 1);
    const PdfWord* line = page.find(label);
    // A missing label yields "(no Label)", so a failed comparison names the label that was absent.
    // A label with nothing after it up to toX yields the bare label, which is what the date check
    // relies on.
    return line ? page.textAt(*line, line->x, toX) : QStringLiteral("(no %1)").arg(label);
}

}  // namespace

// Each test drives the editor built by ProgramWindows through its real menu actions. Prompts, file
// dialogs and print dialogs are replaced by scripted objects whose queued answers and recorded
// calls the checks read.
class ReportCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // These three are declared before program and so are destroyed after it; program holds their
    // addresses for its whole life.
    ScriptedPrompts prompts;
    ScriptedFileDialogs dialogs;
    ScriptedPrintDialogs printDialogs;
    // Rebuilt by each start call and released in cleanup.
    std::unique_ptr<ProgramWindows> program;

    // Valid only between start and cleanup, while program exists.
    TfrmMain& editor() { return program->editor(); }
    // Lies inside the folder init names as ORVO_DOCUMENTS_ROOT. saveAsPdf expects the PDF file
    // dialog to propose paths here.
    QString configFolder() const { return home->filePath("documents/VASK/ORVO config"); }
    QString templates() const { return home->filePath("templates"); }
    // Empty when no prompt has been shown yet, so comparisons against a message fail rather than
    // crash.
    QString lastMessage() const { return prompts.shown().isEmpty() ? QString() : prompts.shown().last().text; }

    // A null print seam leaves the platform's own print windows in use, which platformPrintWindows
    // relies on. Access level 5 gives the full view; previewShowsTheFourPages lowers it to 2 to
    // hide the GPRS block.
    void start(PrintDialogs* print) {
        StartupOptions options;
        options.programDir = home->path();
        options.templateDir = templates();
        options.versionText = "1.2.3.4";
        program = std::make_unique<ProgramWindows>(options, ProgramSeams{.prompts = &prompts, .fileDialogs = &dialogs, .printDialogs = print});
        editor().editor().applyAccessLevel(5);
        // The default configuration makes the reports start from the "Standard" state that the
        // expected titles name.
        program->fileCommands().loadDefaultConfiguration();
    }

    // Records a failure naming the menu item when it is missing or disabled, and then does not
    // trigger it.
    void click(const char* menuItem) {
        auto* action = editor().findChild<QAction*>(menuItem);
        QVERIFY2(action && action->isEnabled(), menuItem);
        action->trigger();
    }

private slots:
    // Every test gets its own temporary home, so files and PDFs from one test never reach the
    // next.
    void init() {
        home = std::make_unique<QTemporaryDir>();
        // The environment roots are set before start builds the program, so both point into this
        // test's home.
        qputenv("ORVO_DATA_ROOT", home->filePath("data").toUtf8());
        qputenv("ORVO_DOCUMENTS_ROOT", home->filePath("documents").toUtf8());
        for (const char* folder : {"data", "documents", "templates"}) QDir(home->path()).mkpath(folder);
        // The template files are copied from the source data folder.
        // unreadableLogoStopsEveryReport later overwrites the logo copy, never the original.
        for (const char* name : {"Values.i", "Default.b", "OrvoLogo.bmp"})
            QVERIFY(QFile::copy(QString(ORVO_DATA_DIR "/") + name, QDir(templates()).filePath(name)));
        // Fresh scripted objects drop answers left queued and messages recorded by an earlier
        // test.
        prompts = ScriptedPrompts();
        dialogs = ScriptedFileDialogs();
        printDialogs = ScriptedPrintDialogs();
        start(&printDialogs);
    }
    // The empty close request is set before the window closes. Resetting program then tears down
    // the editor while the scripted objects still exist.
    void cleanup() {
        editor().setCloseRequest({});
        editor().close();
        program.reset();
    }

    // Print preview and Save as PDF must come directly after Print in the File menu.
    void menuEntriesBesidePrint() {
        const QList<QAction*> entries = editor().findChild<QMenu*>("mnuFile")->actions();
        // Gives -1 for a name the menu lacks.
        const auto at = [&](const char* name) {
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i]->objectName() == name) return i;
            return -1;
        };
        QCOMPARE(at("mnuFilePrintPreview"), at("mnuFilePrint") + 1);
        QCOMPARE(at("mnuFileSaveAsPdf"), at("mnuFilePrint") + 2);
    }

    // The header follows where the configuration came from and whether it changed since.
    void printToAPdfPrinterWithTheHeaderOfTheFileState() {
        const QString pdf = home->filePath("printed.pdf");
        const QString file = configFolder() + "/a.b.Orvo";
        QVERIFY(QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", file));
        // Each step sets the expected PDF title and "Dateiname" line, and says whether a file date
        // is printed. A change adds "+" to the title and "*" to the file name. The opened file's
        // name shows "a.b.Orvo" as "a.b_Orvo" in the title.
        const struct {
            const char* step;
            const char* title;
            const char* fileName;
            bool dated;
        } steps[] = {
            {"new", "ORVO Programmierdaten (Standard)", "Dateiname Standard", false},
            {"new, changed", "ORVO Programmierdaten (Standard+)", "Dateiname Standard*", false},
            {"opened", "ORVO Programmierdaten (a.b_Orvo)", "Dateiname a.b.Orvo", true},
            {"opened, changed", "ORVO Programmierdaten (a.b_Orvo+)", "Dateiname a.b.Orvo*", true},
        };
        // The steps share state: the edit from step two is still unsaved when step three opens the
        // file, which raises the single save question.
        for (const auto& step : steps) {
            const QString name = step.step;
            if (name == "opened") {
                // Answering No discards the edit from the previous step.
                prompts.queueAnswer(PromptAnswer::No);  // the changed configuration is not saved
                dialogs.queue(file);
                program->fileCommands().mnuFileOpenClick();
            }
            // Changing a field marks the configuration as changed for the header.
            if (name.endsWith("changed")) editor().controls().setText("edtIdentification", "Haus & Hof");
            QFile::remove(pdf);
            // Two copies are requested here; the printer's header must carry that count.
            printDialogs.setOutput(pdf, 2);
            click("mnuFilePrint");
            const QList<PdfWord> words = pdfWords(pdf);
            QCOMPARE(pdfPageCount(words), 4);
            QCOMPARE(pdfTitle(pdf), QString(step.title));
            QCOMPARE(headerText(words, "Dateiname"), QString(step.fileName));
            // Only the bare label is found when no date is printed. A dated step must show more
            // text than the label.
            QCOMPARE(headerText(words, "Dateidatum") == "Dateidatum", !step.dated);
            // Stopping at 90 mm keeps the right-hand header column out of the compared text.
            QCOMPARE(headerText(words, "Identifikation", 90),
                     "Identifikation " + editor().controls().text("edtIdentification"));
            QCOMPARE(program->reportCommands().orvoPrint().header.copies, 2);
        }
        // Across all four steps, only the save question from the opened step was shown.
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(lastMessage(), lookupText(20200));

        // Cancelled: nothing printed.
        QFile::remove(pdf);
        // An empty output stands for a cancelled print dialog.
        printDialogs.setOutput(QString());
        click("mnuFilePrint");
        QVERIFY(!QFile::exists(pdf));
    }

    // The scripted preview writes its pages to the given PDF. The count of previews shows whether
    // the preview was opened.
    void previewShowsTheFourPages() {
        const QString pdf = home->filePath("preview.pdf");
        printDialogs.setOutput(pdf);
        click("mnuFilePrintPreview");
        QCOMPARE(printDialogs.previews(), 1);
        const QList<PdfWord> words = pdfWords(pdf);
        QCOMPARE(pdfPageCount(words), 4);
        QVERIFY(PdfPage(words, 3).contains("Kennwort"));  // full view: the GPRS block

        // The restricted view leaves the GPRS block out.
        editor().editor().applyAccessLevel(2);
        // The same output file is rewritten, so the words read next come from the restricted view.
        click("mnuFilePrintPreview");
        const QList<PdfWord> restricted = pdfWords(pdf);
        QCOMPARE(pdfPageCount(restricted), 4);
        QVERIFY(!PdfPage(restricted, 3).contains("Kennwort"));
    }

    // The platform's windows: the preview draws the four pages; a cancelled print dialog prints nothing.
    void platformPrintWindows() {
        // Rebuilds the program without scripted print dialogs, so the real preview and print
        // windows open. Each is caught by its object name and rejected.
        cleanup();
        start(nullptr);
        int pages = -1;
        whenDialogOpens("ppdlgPreview", [&](QDialog& dialog) {
            pages = dialog.findChild<QPrintPreviewWidget*>()->pageCount();
            dialog.reject();
        });
        click("mnuFilePrintPreview");
        QCOMPARE(pages, 4);

        bool asked = false;
        whenDialogOpens("pdlgPrint", [&](QDialog& dialog) {
            asked = true;
            dialog.reject();
        });
        click("mnuFilePrint");
        QVERIFY(asked);
        // Rejecting the platform print dialog shows no message.
        QVERIFY(prompts.shown().isEmpty());
    }

    void saveAsPdf() {
        // Nothing is queued, so the file dialog acts as cancelled. Its proposed path and title are
        // still recorded.
        click("mnuFileSaveAsPdf");  // cancelled in the dialog
        QCOMPARE(dialogs.starts().last(), configFolder() + "/Standard.pdf");
        QCOMPARE(dialogs.titles().last(), QString("Als PDF speichern"));

        // A name without an extension is saved with ".pdf" added, as the expected path shows.
        dialogs.queue(configFolder() + "/Bericht");
        click("mnuFileSaveAsPdf");
        const QString pdf = configFolder() + "/Bericht.pdf";
        QCOMPARE(pdfTitle(pdf), QString("ORVO Programmierdaten (Standard)"));
        QCOMPARE(pdfPageCount(pdfWords(pdf)), 4);
        QCOMPARE(editor().statusText(), lookupText(20306));

        // An existing file is replaced only when the user agrees.
        const QByteArray before = fileBytes(pdf);
        editor().controls().setText("edtIdentification", "neu");
        dialogs.queue(pdf);
        prompts.queueAnswer(PromptAnswer::No);
        click("mnuFileSaveAsPdf");
        QCOMPARE(lastMessage(), formatText(20307, {pdf}));
        QCOMPARE(fileBytes(pdf), before);
        dialogs.queue(pdf);
        prompts.queueAnswer(PromptAnswer::Yes);
        click("mnuFileSaveAsPdf");
        // The "+" in the title shows that the Yes answer wrote the edited configuration over the
        // file.
        QCOMPARE(pdfTitle(pdf), QString("ORVO Programmierdaten (Standard+)"));

        // A folder that is not there: a message naming the file, nothing written.
        const QString nowhere = home->filePath("nowhere/x.pdf");
        dialogs.queue(nowhere);
        click("mnuFileSaveAsPdf");
        QCOMPARE(lastMessage(), formatText(20304, {QDir::toNativeSeparators(nowhere), reasonForMessage("No such file or directory")}));
        QVERIFY(!QFile::exists(nowhere));

        // The proposal follows the configuration's file.
        QVERIFY(QFile::copy(QString(ORVO_DATA_DIR) + "/Default.b", configFolder() + "/Kunde.Orvo"));
        dialogs.queue(configFolder() + "/Kunde.Orvo");
        prompts.queueAnswer(PromptAnswer::No);  // the changed configuration is not saved
        program->fileCommands().mnuFileOpenClick();
        click("mnuFileSaveAsPdf");
        QCOMPARE(dialogs.starts().last(), configFolder() + "/Kunde.pdf");
    }

    // A logo file that is not a picture stops all three report commands. The message names the
    // logo path.
    void unreadableLogoStopsEveryReport() {
        QFile logo(QDir(templates()).filePath("OrvoLogo.bmp"));
        QVERIFY(logo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        logo.write("no picture");
        logo.close();
        const QString message = formatText(20303, {logo.fileName()});

        click("mnuFilePrintPreview");
        QCOMPARE(lastMessage(), message);
        QCOMPARE(printDialogs.previews(), 0);

        // No new file dialog title means Save as PDF stopped before asking for a path.
        const int fileDialogsBefore = dialogs.titles().size();
        click("mnuFileSaveAsPdf");
        QCOMPARE(dialogs.titles().size(), fileDialogsBefore);

        // The recorded messages are cleared first, so the message compared next must come from
        // Print itself.
        prompts.clearShown();
        const QString pdf = home->filePath("printed.pdf");
        printDialogs.setOutput(pdf);
        click("mnuFilePrint");
        QCOMPARE(lastMessage(), message);
        QVERIFY(!QFile::exists(pdf));
    }

    // A box whose value its own check refuses stops every report before a dialog opens.
    void refusedInputStopsEveryReport() {
        // The window must be shown and active so that the focused control can be checked.
        editor().show();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
        // The GPRS block is switched on, and the second DNS address gets an octet of 256, which is
        // above the 255 that an address octet allows.
        editor().controls().setChecked("cbGPRSActive", true);
        const QString good = editor().controls().text("medtGPRSDNS2");
        editor().controls().setText("medtGPRSDNS2", "1  .2  .3  .256");
        printDialogs.setOutput(home->filePath("x.pdf"));
        for (const char* entry : {"mnuFilePrint", "mnuFilePrintPreview", "mnuFileSaveAsPdf"}) {
            prompts.clearShown();
            // Each command starts from the first tab, so each command must itself bring the
            // refused box into focus.
            editor().pageControl().setCurrentIndex(0);
            click(entry);
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(lastMessage(), formatText(15106, {"1  .2  .3  .256"}));
            QCOMPARE(focusedControlName(editor()), QString("medtGPRSDNS2"));
        }
        // Neither a print dialog, a preview nor a file dialog opened for any of the three
        // commands.
        QCOMPARE(printDialogs.printDialogs() + printDialogs.previews(), 0);
        QVERIFY(dialogs.titles().isEmpty());
        QVERIFY(!QFile::exists(home->filePath("x.pdf")));

        // With the old value back, the preview runs again. This shows that the refusal came only
        // from that box.
        editor().controls().setText("medtGPRSDNS2", good);
        click("mnuFilePrintPreview");
        QCOMPARE(printDialogs.previews(), 1);
    }
};

QTEST_MAIN(ReportCommandsTest)
#include "ReportCommandsTest.moc"
