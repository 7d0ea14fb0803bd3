// The report as a reader sees it: PDFs written by the report printer, read back with their text
// positions in millimetres and rendered as pictures for the check boxes and the logo.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "codec/ValueCodec.h"
#include "model/ConfigBuffer.h"
#include "report/OrvoPrint.h"
#include "report/ReportHeader.h"
#include "report/ReportPdf.h"
#include "support/PdfPages.h"
#include "support/ValuesFixture.h"

using namespace orvo;
using namespace orvo::testing;

namespace {

// The full view. viewFlags compares it with the restricted view {false, false}, which leaves out
// the GPRS block, the password and the MPTP line.
constexpr ReportView kFullView{true, true};

// Stores one record by its id and element in the configuration image; the element is narrowed to 8
// bits.
void set(ConfigBuffer& config, uint16_t id, int element, QByteArray bytes) {
    config.image().storeRecord(id, uint8_t(element), bytes);
}
// Each value is truncated to one byte in the given order, so {0xAB, 0x12} stores AB first.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int value : values) out.append(char(value));
    return out;
}
// Word values are encoded from their decimal text. Text is stored terminated within the given
// width.
QByteArray word(int value) { return codec::encodeWordNumber(QString::number(value)); }
QByteArray text(const QString& value, int width) { return codec::encodeTerminatedText(value, width); }

// A configuration with one example of every value form.
ConfigBuffer sampleConfiguration(int passiveMinutes = 90) {
    // Each record is read back by valueForms, checkBoxes or viewFlags. For example, 0x0103 holds 8
    // * 60 = 480 minutes and prints as "08:00", and 0x0104 holds 1050 minutes and prints as
    // "17:30". Element 2 of most lists is left unset to show the empty form.
    ConfigBuffer config;
    set(config, 0x0101, 1, bytes({0xAB, 0x12}));  // transmitter 12AB
    set(config, 0x0102, 1, bytes({1}));           // Handsender
    set(config, 0x0102, 2, bytes({7}));           // a code without an entry
    set(config, 0x0103, 1, word(8 * 60));
    set(config, 0x0104, 1, word(17 * 60 + 30));
    set(config, 0x0105, 1, bytes({1}));
    set(config, 0x0201, 1, bytes({3}));
    set(config, 0x0202, 1, bytes({1, 3, 0, 2}));
    set(config, 0x0202, 2, bytes({1, 0, 3}));
    set(config, 0x0203, 0, bytes({5}));
    set(config, 0x0204, 0, bytes({0x01, 0x01}));  // switched on; transmitter out of range
    set(config, 0x0301, 1, text("+491715550001", 25));
    set(config, 0x0302, 1, text("Mama&&Papa", 25));
    set(config, 0x0303, 1, bytes({1}));
    set(config, 0x0303, 2, bytes({2}));  // "<EMPTY>"
    set(config, 0x0304, 1, bytes({3}));
    set(config, 0x0305, 1, bytes({1}));
    set(config, 0x0406, 0, text("Zentrale&&Co", 25));
    set(config, 0x0404, 1, text("+4930123", 25));
    set(config, 0x0405, 1, bytes({0x01 | (1 << 2)}));  // located, not tracked, accepted
    set(config, 0x0502, 0, text("Haus 7", 25));
    set(config, 0x0504, 0, word(300));
    set(config, 0x0505, 0, bytes({'#'}));
    set(config, 0x0506, 0, bytes({'!'}));
    set(config, 0x050D, 0, word(passiveMinutes));
    set(config, 0x050E, 0, word(24 * 60));
    set(config, 0x0510, 0, word(65000));
    set(config, 0x0601, 0, bytes({1}));
    set(config, 0x0604, 0, word(8080));
    set(config, 0x0606, 0, bytes({20, 1, 168, 192}));
    set(config, 0x0609, 0, text("geheim", 25));
    set(config, 0x060C, 0, codec::encodeLongNumber("4000000000"));
    set(config, 0x0611, 0, text("orvo.example.com", 60));
    set(config, 0x0623, 0, text("500", 6));
    set(config, 0x0701, 0, bytes({1}));
    set(config, 0x0702, 0, bytes({1}));
    set(config, 0x0705, 0, word(1200));
    set(config, 0x0706, 0, bytes({45}));
    // passiveInterval varies only the 0x050D record through passiveMinutes. Every other record
    // stays the same.
    return config;
}

}  // namespace

// One temporary folder serves the whole class. The logo is copied once, and Values.ini is
// rewritten before every test so the print settings of one test do not carry over.
class ReportPdfTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The settings file and program folder are handed to each OrvoPrint. Logo files are placed in
    // the program folder.
    QString valuesPath() const { return dir.filePath("Values.ini"); }
    QString programDir() const { return dir.filePath("program"); }

    // The print section is appended to the fixture's values, so each test chooses only its [Print]
    // entries.
    void writeValues(const QByteArray& printSection) {
        QVERIFY(writeValuesIni(dir.path(), kFixtureValues + printSection));
    }

    // Writes the report of `config` and reads it back; fails the test when nothing was written.
    QList<PdfWord> report(const ConfigBuffer& config, ReportView view = kFullView, const QString& name = "report.pdf",
                          ReportHeader header = {}) {
        // A new printer per report, so it takes the Values.ini written most recently.
        OrvoPrint printer(programDir(), valuesPath());
        printer.header = header;
        const QString path = dir.filePath(name);
        // QCOMPARE returns from the function it sits in. Wrapping it in a lambda records the
        // failure while report still returns a word list.
        [&] { QCOMPARE(writeReportPdf(printer, path, view, config), PdfResult::Written); }();
        return pdfWords(path);
    }

private slots:
    // The logo is copied under its own name, which the default [Print] section in init names.
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("program"));
        QVERIFY(QFile::copy(QStringLiteral(ORVO_DATA_DIR "/OrvoLogo.bmp"), QDir(programDir()).filePath("OrvoLogo.bmp")));
    }

    void init() { writeValues("[Print]\r\nLogoName=OrvoLogo.bmp\r\n"); }

    // Positions are millimetres on the A4 page. Each page's first heading sits at 73 mm from the
    // top, and each phrase is searched within 50 mm right of its column.
    void sectionTitlesAndFooters() {
        const QList<PdfWord> words = report(sampleConfiguration());
        QCOMPARE(pdfPageCount(words), 4);
        const struct {
            int page;
            const char* phrase;
            double x;
            double top;  // -1: only the column is fixed
        } titles[] = {
            {1, "Alarmquellen", 25, 73}, {1, "Sequenzen", 25, -1}, {1, "Aktivierte Alarmtypen", 25, -1},
            {2, "Ruftypen", 25, 73},     {2, "Rufannahme", 25, -1}, {2, "Weiße Liste", 25, -1},
            {3, "Parameter", 25, 73},    {3, "GPRS", 25, -1},       {3, "GPS", 25, -1},
            {4, "Sektorenüberwachung", 25, 73}, {4, "Totmann Einstellung", 25, -1},
            {1, "Sequenzen für Alarmtypgruppen", 25, -1}, {1, "Sequenzdefinitionen", 112, -1},
            {1, "Funksender", 25, -1}, {1, "Alarmfenster", 150, -1}, {2, "Telefonnummer", 30, -1},
        };
        for (const auto& title : titles) {
            // Only the part that PdfPage::Body selects is searched, so the header and footer texts
            // cannot match a title.
            const PdfPage page(words, title.page, PdfPage::Body);
            const PdfWord* found = page.findPhrase(QString::fromUtf8(title.phrase), title.x, title.x + 50);
            QVERIFY2(found, title.phrase);
            if (title.top >= 0) QVERIFY2(std::abs(found->top - title.top) < 1.0, qPrintable(QString::number(found->top)));
        }
        // The groups' sequences and the sequence definitions start on the line of their heading.
        const PdfPage first(words, 1, PdfPage::Body);
        QVERIFY(std::abs(first.findPhrase("Sequenzen für Alarmtypgruppen", 25, 100)->top -
                         first.find("Sequenzdefinitionen", 112)->top) < 0.1);
        // Each footer reads "Seite n von 4" at 275 mm. Its centre, (left + right) / 2, must be
        // within 1 mm of (20 + 195) / 2 = 107.5.
        for (int n = 1; n <= 4; ++n) {
            const PdfPage page(words, n);
            const PdfWord* footer = page.find("Seite");
            QVERIFY(footer);
            QCOMPARE(page.textAt(*footer, 0), QString("Seite %1 von 4").arg(n));
            QVERIFY(std::abs(footer->top - 275) < 1.0);
            // Centred between the frame's edges at 20 and 195 mm.
            const double right = page.lineRight(*footer);
            QVERIFY2(std::abs((footer->x + right) / 2 - 107.5) < 1.0, qPrintable(QString::number(footer->x)));
        }
    }

    // A row gives the page, the text that starts a line and that text's x position, and the left
    // and right edges of the cell to read, all in millimetres.
    void valueForms_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("labelX");
        QTest::addColumn<double>("column");
        QTest::addColumn<double>("nextColumn");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, int page, const char* label, double labelX, double column, double next,
                      const QString& expected) {
            QTest::newRow(name) << page << QString::fromUtf8(label) << labelX << column << next << expected;
        };
        row("transmitter code", 1, "1.", 25, 38, 53, "12AB");
        // The second transmitter has no record, so it prints four dashes.
        row("no transmitter", 1, "2.", 25, 38, 53, "----");
        row("alarm type list", 1, "1.", 25, 53, 105, "Handsender");
        // A code the lists lack prints as the editor names it.
        row("list code without entry", 1, "2.", 25, 53, 105, "Wert 7 (nicht in der Werteliste)");
        row("window start", 1, "1.", 25, 150, 165, "08:00");
        row("window end", 1, "1.", 25, 165, 200, "17:30");
        row("no window start", 1, "2.", 25, 150, 165, "--:--");
        row("no window end", 1, "2.", 25, 165, 200, "--:--");
        row("group sequence", 1, "Anwenderalarme", 25, 65, 112, "Sequenz 3");
        // Stored as 1, 3, 0, 2. Codes 1 and 3 print as A and C, and the 0 ends the sequence, so
        // the 2 after it is not shown.
        row("sequence with gap", 1, "Sequenz 1", 112, 145, 200, "AC");
        row("sequence stops at 0", 1, "Sequenz 2", 112, 145, 200, "A");
        // No record is stored for the third sequence, so its cell is empty.
        row("empty sequence", 1, "Sequenz 3", 112, 145, 200, "");
        row("repeat", 1, "Wiederhole Sequenz", 112, 145, 200, "5");
        row("call number", 2, "A", 25, 30, 80, "+491715550001");
        // This display text keeps both ampersands as stored. The remote configuration text in the
        // "text with ampersands" row prints "&&" as a single "&".
        row("display text as stored", 2, "A", 25, 80, 115, "Mama&&Papa");
        row("protocol", 2, "A", 25, 115, 145, "SMS/MPTP");
        row("empty mark", 2, "B", 25, 115, 145, "Wert 2 (nicht in der Werteliste)");
        row("dial attempts", 2, "A", 25, 145, 174, "3");
        row("text with ampersands", 2, "Fernkonfigurationszentrale", 25, 90, 200, "Zentrale&Co");
        // No record is stored for this line, and the expected text names code 0 as not in the
        // value list.
        row("list without section", 2, "Modus für ankommende Rufe", 25, 90, 200, "Wert 0 (nicht in der Werteliste)");
        row("white list number", 2, "1.", 25, 35, 89, "+4930123");
        row("white list action", 2, "1.", 25, 130, 200, "Annehmen");
        row("identification", 3, "Identifikation", 25, 90, 200, "Haus 7");
        row("list", 3, "Signalpegel", 25, 90, 200, "Leise");
        row("word", 3, "Meldungsintervall kein GSM (s)", 25, 90, 200, "300");
        // 90 minutes is not a whole number of hours, so it prints in minutes. passiveInterval
        // covers the other cases.
        row("passive 90", 3, "Passivalarmintervall (0=deaktiviert)", 25, 90, 200, "90 Minuten");
        row("hours", 3, "Testalarmintervall (Std) (0=deaktiviert)", 25, 90, 200, "24");
        // 65000 prints whole.
        row("large word", 3, "Zeit bis Antwort von Zentrale (s)", 25, 90, 200, "65000");
        row("decimal", 3, "Voralarm-Signaldauer (s)", 25, 90, 200, "0");
        row("port", 3, "Port", 25, 90, 200, "8080");
        row("host name for address", 3, "IP Adresse", 25, 90, 200, "orvo.example.com");
        // Stored as 20, 1, 168, 192. The bytes print in reverse order, and the "1" keeps a padding
        // space: "192.168.1 .20".
        row("padded address", 3, "DNS1", 25, 90, 200, "192.168.1 .20");
        // With no record, only the three separating dots remain.
        row("no address", 3, "DNS2", 25, 90, 200, ". . .");
        // "geheim" is stored, but the report shows only asterisks.
        row("password only shown to be set", 3, "Kennwort", 25, 90, 200, "********");
        // 4000000000 is above the signed 32-bit range and still prints whole from the long form.
        row("long", 3, "Wiederaufnahmeintervall (s)", 25, 90, 200, "4000000000");
        row("area text", 4, "Radius des Bereiches (m)", 25, 95, 200, "500");
        row("man down list", 4, "Alarmiert wenn", 25, 95, 200, "Liegend und still");
        row("man down word", 4, "Bewegungsempfindlichkeit mG", 25, 95, 200, "1200");
        row("man down decimal", 4, "Ansprechwinkel (Grad)", 25, 95, 200, "45");
    }

    void valueForms() {
        QFETCH(int, page);
        QFETCH(QString, label);
        QFETCH(double, labelX);
        QFETCH(double, column);
        QFETCH(double, nextColumn);
        QFETCH(QString, expected);
        // The report is written once, on the first row, and every later row reads the same words.
        static const QList<PdfWord> words = report(sampleConfiguration());
        const PdfPage body(words, page, PdfPage::Body);
        const PdfWord* line = body.findLineStarting(label, labelX);
        QVERIFY2(line, qPrintable(label));
        QCOMPARE(body.textAt(*line, column, nextColumn), expected);
    }

    // Whole hours print as hours, so 120 minutes gives 120 / 60 = "2 Stunden" and 0 gives "0
    // Stunden". 90 minutes stays in minutes.
    void passiveInterval_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("90") << 90 << "90 Minuten";
        QTest::newRow("120") << 120 << "2 Stunden";
        QTest::newRow("0") << 0 << "0 Stunden";
    }

    void passiveInterval() {
        QFETCH(int, minutes);
        QFETCH(QString, expected);
        // Each row writes a new report.pdf with its own interval.
        const PdfPage body(report(sampleConfiguration(minutes)), 3, PdfPage::Body);
        const PdfWord* line = body.findLineStarting("Passivalarmintervall", 25);
        QVERIFY(line);
        QCOMPARE(body.textAt(*line, 90), expected);
    }

    void checkBoxes() {
        const QList<PdfWord> words = report(sampleConfiguration());
        const QString pdf = dir.filePath("report.pdf");
        // The expected ticks follow the sample's bits. For example, 0x0405 holds 0x01 | (1 << 2) =
        // 5: bit 0 ticks location, bit 1 is clear so tracking stays empty, and bit 2 accepts the
        // call. 0x0204 holds {1, 1}, which ticks both "eingeschaltet" and "außer Reichweite".
        const struct {
            int page;
            const char* label;
            double labelX;
            double boxColumn;
            bool ticked;
        } boxes[] = {
            {1, "1.", 25, 105, true},
            {1, "2.", 25, 105, false},
            {1, "ORVO eingeschaltet", 25, 89, true},
            {1, "ORVO ausgeschaltet", 25, 89, false},
            {1, "Sender außer Reichweite", 25, 89, true},
            {1, "Sender in Reichweite", 25, 89, false},
            {2, "A", 25, 174, true},
            {2, "B", 25, 174, false},
            {2, "1.", 25, 89, true},    // white list: location
            {2, "1.", 25, 109, false},  // white list: tracking
            {2, "2.", 25, 89, false},
            {3, "Übersetzung MPTP Vorspann aktiv", 25, 89, true},
            {3, "GPRS activ", 25, 89, true},
            {3, "Internationales Roaming gesperrt", 25, 89, false},
            {3, "AGPS", 25, 89, false},
            {4, "Sensor aktiv", 25, 94, true},
        };
        // Indexed by page number from 1 to 4; element 0 stays unused. The images come from
        // report.pdf, which report wrote just before.
        QImage pages[5];
        for (int n = 1; n <= 4; ++n) pages[n] = pdfPageImage(pdf, n);
        for (const auto& box : boxes) {
            const PdfPage body(words, box.page, PdfPage::Body);
            const PdfWord* line = body.findLineStarting(QString::fromUtf8(box.label), box.labelX);
            QVERIFY2(line, box.label);
            // Inside the square, away from its outline: only a tick is dark there.
            const double share = darkShare(pages[box.page], box.boxColumn + 1.5, line->top + 1.2, box.boxColumn + 3.1,
                                           line->top + 2.9);
            QVERIFY2((share > 0.04) == box.ticked, qPrintable(QString("%1: %2").arg(box.label).arg(share)));
        }
        // The activated alarm types are joined to their boxes by a leader line.
        const PdfPage first(words, 1, PdfPage::Body);
        const PdfWord* leader = first.findLineStarting("Akku leer", 25);
        QVERIFY(leader);
        // A band from 70 to 88 mm, just below the text's top, must be over 5 % dark, which only
        // the leader line gives.
        QVERIFY(darkShare(pages[1], 70, leader->top + 2.7, 88, leader->top + 3.7) > 0.05);
    }

    // Two reports from the same configuration, one in the full view and one in the restricted
    // view, are compared on page 3.
    void viewFlags() {
        const QList<PdfWord> full = report(sampleConfiguration(), kFullView, "full.pdf");
        const QList<PdfWord> restricted = report(sampleConfiguration(), ReportView{false, false}, "restricted.pdf");
        const PdfPage fullPage(full, 3, PdfPage::Body);
        const PdfPage restrictedPage(restricted, 3, PdfPage::Body);
        QVERIFY(fullPage.findPhrase("GPRS", 25, 40));
        QVERIFY(!restrictedPage.findPhrase("GPRS", 25, 40));
        QVERIFY(!restrictedPage.find("Kennwort"));
        QVERIFY(!restrictedPage.find("Übersetzung"));
        // The MPTP line stays empty, so the rows below keep their place; GPS moves up.
        QCOMPARE(restrictedPage.find("Passivalarmintervall")->top, fullPage.find("Passivalarmintervall")->top);
        QVERIFY(restrictedPage.findPhrase("GPS", 25, 40)->top < fullPage.findPhrase("GPS", 25, 40)->top - 50);
        QCOMPARE(pdfPageCount(restricted), 4);
        // Leaving the block out does not change the page count; the last footer still reads "Seite
        // 4 von 4".
        QCOMPARE(PdfPage(restricted, 4).textAt(*PdfPage(restricted, 4).find("Seite"), 0), QString("Seite 4 von 4"));
    }

    // Every page repeats the header. Identifikation and Snr. sit in the left column from 25 to 100
    // mm. Druckdatum, Dateiname and Dateidatum follow on the same lines from 100 mm. The title
    // sits near 23 mm from the top.
    void headerLines() {
        ReportHeader header;
        header.documentTitle = "ORVO Programmierdaten (a.b_Orvo+)";
        header.identification = "Haus 7";
        header.serialNumber = "123456";
        header.fileName = "a.b.Orvo*";
        header.fileDate = "01.02.26";
        const QList<PdfWord> words = report(sampleConfiguration(), kFullView, "header.pdf", header);
        QCOMPARE(pdfTitle(dir.filePath("header.pdf")), header.documentTitle);
        for (int n = 1; n <= 4; ++n) {
            const PdfPage page(words, n);
            const PdfWord* identification = page.find("Identifikation", 25);
            QVERIFY(identification);
            QVERIFY(std::abs(identification->top - 48) < 1.0);
            QCOMPARE(page.textAt(*identification, 25, 100), QString("Identifikation Haus 7"));
            QVERIFY(page.textAt(*identification, 100).startsWith("Druckdatum "));
            const PdfWord* serial = page.find("Snr.", 25);
            QVERIFY(serial && serial->top > identification->top);
            QCOMPARE(page.textAt(*serial, 25, 100), QString("Snr. 123456"));
            QCOMPARE(page.textAt(*serial, 100), QString("Dateiname a.b.Orvo*"));
            const PdfWord* date = page.find("Dateidatum", 100);
            QVERIFY(date && date->top > serial->top);
            QCOMPARE(page.textAt(*date, 100), QString("Dateidatum 01.02.26"));
            const PdfWord* title = page.find("ORVO", -1);
            QVERIFY(title && std::abs(title->top - 23) < 1.5);
        }

        // A long file name is cut at the frame's right edge.
        header.fileName = QString(60, 'W');
        const QList<PdfWord> clipped = report(sampleConfiguration(), kFullView, "clipped.pdf", header);
        const PdfPage clippedPage(clipped, 1);
        const PdfWord* name = clippedPage.find("Dateiname");
        QVERIFY(name);
        const QImage image = pdfPageImage(dir.filePath("clipped.pdf"), 1);
        const double letters = darkShare(image, 180, name->top + 0.5, 194.5, name->bottom - 0.5);
        QVERIFY2(letters > 0.05, qPrintable(QString::number(letters)));
        QVERIFY(darkShare(image, 195.5, name->top, 210, name->bottom) < 0.001);
    }

    // The state is cast to FileState. The title turns the last "." of the file name into "_", so
    // "a.b.Orvo" becomes "a.b_Orvo". A change adds "+" to the title and "*" to the file name. Only
    // an existing file gets a date; "gone.Orvo" is never created, so it gets none.
    void headerForFileStates_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("dated");
        QTest::newRow("from file") << 1 << "a.b.Orvo" << false << "ORVO Programmierdaten (a.b_Orvo)" << "a.b.Orvo" << true;
        QTest::newRow("from file, changed") << 1 << "a.b.Orvo" << true << "ORVO Programmierdaten (a.b_Orvo+)"
                                            << "a.b.Orvo*" << true;
        QTest::newRow("saved as, no dot") << 2 << "plain" << false << "ORVO Programmierdaten (plain)" << "plain" << true;
        QTest::newRow("file gone") << 1 << "gone.Orvo" << false << "ORVO Programmierdaten (gone_Orvo)" << "gone.Orvo"
                                   << false;
        // State 0 ignores the given path and names the configuration "Standard".
        QTest::newRow("new") << 0 << "a.b.Orvo" << false << "ORVO Programmierdaten (Standard)" << "Standard" << false;
        QTest::newRow("new, changed") << 0 << "" << true << "ORVO Programmierdaten (Standard+)" << "Standard*" << false;
        QTest::newRow("read from unit") << 3 << "a.b.Orvo" << true
                                        << "ORVO Programmierdaten (aus ORVO ausgelesen+)" << "aus ORVO ausgelesen*"
                                        << false;
    }

    void headerForFileStates() {
        QFETCH(int, state);
        QFETCH(QString, file);
        QFETCH(bool, changed);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QFETCH(bool, dated);
        QFile existing(dir.filePath("a.b.Orvo"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // "a.b.Orvo" and "plain" exist for every row; "gone.Orvo" never does.
        QFile(dir.filePath("plain")).open(QIODevice::WriteOnly);
        ReportHeader previous;
        previous.identification = "kept";
        previous.fileDate = "old";
        // The previous header's identification must survive. Its date "old" must be replaced by
        // today's short date or by an empty text.
        const ReportHeader header = headerForFileState(FileState(state), dir.filePath(file), changed, previous);
        QCOMPARE(header.documentTitle, title);
        QCOMPARE(header.fileName, fileName);
        QCOMPARE(header.fileDate, dated ? shortDate(QDate::currentDate()) : QString());
        QCOMPARE(header.identification, QString("kept"));
    }

    // -1 in titleCentre means the title's left edge is checked instead. By default the title is
    // centred at 105 mm, half of A4's 210, and the logo is 22 mm wide at (20, 15). -1 values and
    // the text "abc" leave the defaults in place.
    void printSettings_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<double>("titleCentre");  // -1: check titleLeft
        QTest::addColumn<double>("titleLeft");
        QTest::addColumn<double>("logoLeft");
        QTest::addColumn<double>("logoTop");
        QTest::addColumn<double>("logoWidth");
        QTest::newRow("defaults") << QByteArray() << 105.0 << -1.0 << 20.0 << 15.0 << 22.0;
        QTest::newRow("title at the left edge") << QByteArray("HeaderPosX=0\r\n") << -1.0 << 0.0 << 20.0 << 15.0 << 22.0;
        QTest::newRow("title -1 stays centred") << QByteArray("HeaderPosX=-1\r\n") << 105.0 << -1.0 << 20.0 << 15.0
                                                << 22.0;
        QTest::newRow("centre -1 ignored") << QByteArray("HeaderCenterX=-1\r\n") << 105.0 << -1.0 << 20.0 << 15.0
                                           << 22.0;
        QTest::newRow("other centre") << QByteArray("HeaderCenterX=120\r\nHeaderPosY=30\r\n") << 120.0 << -1.0 << 20.0
                                      << 15.0 << 22.0;
        QTest::newRow("logo moved, default size") << QByteArray("LogoPosX=100\r\n") << 105.0 << -1.0 << 100.0 << 15.0
                                                  << 22.0;
        QTest::newRow("logo size, text ignored") << QByteArray("LogoPosX=150\r\nLogoSizeX=40\r\nLogoPosY=abc\r\n")
                                                 << 105.0 << -1.0 << 150.0 << 15.0 << 40.0;
    }

    void printSettings() {
        QFETCH(QByteArray, section);
        QFETCH(double, titleCentre);
        QFETCH(double, titleLeft);
        QFETCH(double, logoLeft);
        QFETCH(double, logoTop);
        QFETCH(double, logoWidth);
        writeValues("[Print]\r\nLogoName=OrvoLogo.bmp\r\n" + section);
        // Page 2 is checked, so the settings must apply to the repeated header, not only to the
        // first page.
        const PdfPage page(report(sampleConfiguration(), kFullView, "settings.pdf"), 2);
        const PdfWord* first = page.find("ORVO");
        const PdfWord* last = page.find("Programmierdaten");
        QVERIFY(first && last);
        if (titleCentre >= 0) {
            // The title's centre is taken from the left edge of "ORVO" and the right edge of
            // "Programmierdaten".
            QVERIFY2(std::abs((first->x + last->right) / 2 - titleCentre) < 1.0, qPrintable(QString::number(first->x)));
        } else {
            QVERIFY2(std::abs(first->x - titleLeft) < 0.7, qPrintable(QString::number(first->x)));
        }
        // The logo's blue tile fills its rectangle; the margins around it stay white.
        const QImage image = pdfPageImage(dir.filePath("settings.pdf"), 2);
        // A band across the tile above its ring.
        const double inside = darkShare(image, logoLeft + 4, logoTop + 0.5, logoLeft + logoWidth - 4, logoTop + 1.5);
        QVERIFY2(inside > 0.9, qPrintable(QString::number(inside)));
        QVERIFY(darkShare(image, logoLeft + logoWidth + 0.5, logoTop + 0.5, logoLeft + logoWidth + 2, logoTop + 1.5) < 0.01);
        QVERIFY(darkShare(image, logoLeft + 4, logoTop - 2, logoLeft + logoWidth - 4, logoTop - 0.5) < 0.01);
    }

    // The sampled strip from 24 to 38 mm, 15.5 to 16.5 mm from the top, lies inside the default
    // logo rectangle.
    void logoFiles() {
        const QString pdf = dir.filePath("logo.pdf");
        // A named logo that is missing falls back to Rezuvore.dir; without either the page has none.
        writeValues("[Print]\r\nLogoName=missing.bmp\r\n");
        report(sampleConfiguration(), kFullView, "logo.pdf");
        QVERIFY(darkShare(pdfPageImage(pdf, 1), 24, 15.5, 38, 16.5) < 0.01);
        QVERIFY(QFile::copy(QDir(programDir()).filePath("OrvoLogo.bmp"), QDir(programDir()).filePath("Rezuvore.dir")));
        report(sampleConfiguration(), kFullView, "logo.pdf");
        QVERIFY(darkShare(pdfPageImage(pdf, 1), 24, 15.5, 38, 16.5) > 0.9);

        // A logo that cannot be read stops the run: the previous PDF stays as it was.
        QFile broken(QDir(programDir()).filePath("broken.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file starts with "BM" but holds no picture.
        broken.write("BM this is no picture");
        broken.close();
        writeValues("[Print]\r\nLogoName=broken.bmp\r\n");
        // The PDF written just before with the Rezuvore.dir logo, kept to prove the failed run
        // leaves it as it was.
        const QByteArray before = [&] { QFile f(pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        OrvoPrint printer(programDir(), valuesPath());
        QCOMPARE(writeReportPdf(printer, pdf, kFullView, sampleConfiguration()), PdfResult::LogoUnreadable);
        // The printer reports the file it tried, so the message can name it.
        QCOMPARE(printer.logoFile(), broken.fileName());
        QFile after(pdf);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(!QFileInfo::exists(dir.filePath("fresh.pdf")) );
        // A path that does not exist yet is not created either.
        QCOMPARE(writeReportPdf(printer, dir.filePath("fresh.pdf"), kFullView, sampleConfiguration()),
                 PdfResult::LogoUnreadable);
        QVERIFY(!QFileInfo::exists(dir.filePath("fresh.pdf")));
        // The folder is shared by the whole class, so the fallback logo is removed for later
        // tests.
        QFile::remove(QDir(programDir()).filePath("Rezuvore.dir"));
    }

    // A page of another shape takes the A4 frame stretched by a factor of its own in each direction.
    void stretchedOverAnotherPageShape() {
        const QString path = dir.filePath("letter.pdf");
        {
            // The writer lives in its own block, so the PDF is finished and closed before it is
            // read back.
            QPdfWriter letter(path);
            letter.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
            OrvoPrint printer(programDir(), valuesPath());
            QCOMPARE(printer.print(letter, kFullView, sampleConfiguration()), OrvoPrint::Result::Printed);
        }
        const QList<PdfWord> words = pdfWords(path);
        QCOMPARE(pdfPageCount(words), 4);
        const double scaleX = 215.9 / 210;
        const double scaleY = 279.4 / 297;
        const PdfPage page(words, 2);
        const PdfWord* title = page.find("Ruftypen");
        QVERIFY(title && std::abs(title->x - 25 * scaleX) < 0.5 && std::abs(title->top - 73 * scaleY) < 1.0);
        const PdfWord* protocol = page.find("Protokoll");
        QVERIFY(protocol && std::abs(protocol->x - 115 * scaleX) < 0.5);
    }

    void unwritablePdf() {
        // The parent folders do not exist, so the PDF cannot be written.
        OrvoPrint printer(programDir(), valuesPath());
        QCOMPARE(writeReportPdf(printer, dir.filePath("no/such/folder/x.pdf"), kFullView, sampleConfiguration()),
                 PdfResult::WriteFailed);
    }
};

QTEST_MAIN(ReportPdfTest)
#include "ReportPdfTest.moc"
