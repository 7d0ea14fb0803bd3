/*
 * Draws the four report pages onto a ReportCanvas, taking labels from the string table and values
 * from ReportValues. drawReportPage sets the body font and calls each page's sections in a fixed
 * order. The sections share the canvas's current line: most begin a set number of lines below
 * where the previous one stopped, so reordering or resizing a section moves everything after it.
 * Each page's first section instead pins its title to a fixed height, so no page depends on where
 * the last one ended.
 */
#include "report/ReportPages.h"

#include <QString>
#include <initializer_list>

#include "report/ReportCanvas.h"
#include "report/ReportValues.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// The height at which the first section title of each page is placed, whatever line the canvas is
// on.
constexpr int kBodyTop = 73;
constexpr int kTitlePoints = 11;
constexpr int kBodyPoints = 9;

// Every label goes through this, so labels get the same ampersand handling as the list entries
// that ReportValues prints.
QString text(int id) { return withSingleAmpersands(lookupText(id)); }

void newLines(ReportCanvas& canvas, int count) {
    for (int i = 0; i < count; ++i) canvas.newLine();
}

// A section title at x on the current line (or at y when given), then two empty lines.
void sectionTitle(ReportCanvas& canvas, int titleId, int xMm, int yMm = -1) {
    canvas.setFont(kTitlePoints, true);
    // An explicit y places the title at that height; the default -1 writes it on the current line
    // instead.
    if (yMm >= 0) {
        canvas.textAt(xMm, text(titleId), yMm);
    } else {
        canvas.textAtColumn(xMm, text(titleId));
    }
    // Back to the body font, which the rows after any title rely on without setting it themselves.
    canvas.setFont(kBodyPoints, false);
    newLines(canvas, 2);
}

void firstSectionTitle(ReportCanvas& canvas, int titleId) { sectionTitle(canvas, titleId, 25, kBodyTop); }

// A label at the margin with its value at a column.
void row(ReportCanvas& canvas, int labelId, int valueColumn, const QString& value) {
    canvas.textHere(text(labelId));
    canvas.textAtColumn(valueColumn, value);
    canvas.newLine();
}

// A check box, followed by the name of a value the box cannot show.
void boxRow(ReportCanvas& canvas, int labelId, int boxColumn, const ReportValues& v, uint16_t id) {
    canvas.textHere(text(labelId));
    canvas.checkBoxAtColumn(boxColumn, v.box(id));
    // The kept name stands 6 mm right of the box column, so a box at 89 has its name at 95.
    if (const std::optional<QString> shown = v.kept(id)) canvas.textAtColumn(boxColumn + 6, *shown);
    canvas.newLine();
}

void radioPositions(ReportCanvas& canvas, const ReportValues& v) {
    firstSectionTitle(canvas, 11101);
    canvas.textHere(text(11111));
    canvas.textAtColumn(150, text(11112));
    canvas.newLine();
    canvas.textHere(text(13921));
    // Column headers at the same columns as the values below (38, 53, 105, 150, 165).
    for (const auto& [column, id] : {std::pair{38, 13922}, {53, 13923}, {105, 12103}, {150, 12104}, {165, 12105}})
        canvas.textAtColumn(column, text(id));
    canvas.newLine();
    for (int n = 1; n <= 8; ++n) {
        canvas.textHere(QString::number(n) + ".");
        canvas.textAtColumn(38, v.transmitterCode(0x0101, n));
        canvas.textAtColumn(53, v.list("AlarmType", 0x0102, n));
        canvas.checkBoxAtColumn(105, v.box(0x0105, n));
        // When the start and end times are equal as two-byte numbers there is no time window, and
        // both columns show "--:--" instead of times.
        const bool noWindow = v.number(0x0103, n, 2) == v.number(0x0104, n, 2);
        canvas.textAtColumn(150, noWindow ? QStringLiteral("--:--") : v.time(0x0103, n));
        canvas.textAtColumn(165, noWindow ? QStringLiteral("--:--") : v.time(0x0104, n));
        canvas.newLine();
    }
}

void sequences(ReportCanvas& canvas, const ReportValues& v) {
    newLines(canvas, 2);
    sectionTitle(canvas, 11102, 25);
    // Three columns start on the same line: group names, their sequences, the sequences' calls.
    const int top = canvas.currentLine();
    // The first column's header goes on the top line and its twelve group names follow one per
    // line, leaving the cursor twelve lines below top.
    canvas.textAt(25, text(11113), top);
    for (int id = 12201; id <= 12212; ++id) {
        canvas.newLine();
        canvas.textHere(text(id));
    }
    // An empty text at the top line brings the cursor back up, so the sequences start one line
    // below top, level with the first group name.
    canvas.textAt(65, QString(), top);
    canvas.newLine();
    for (int group = 1; group <= 12; ++group) {
        canvas.textAtColumn(65, v.list("Sequence", 0x0201, group));
        canvas.newLine();
    }
    // The third column also starts at top; it ends on the line of text 12232, ten lines below top,
    // which is above the end of the group column.
    canvas.textAt(112, text(11114), top);
    canvas.newLine();
    for (int s = 1; s <= 8; ++s) {
        canvas.textAtColumn(112, text(12231) + " " + QString::number(s));
        canvas.textAtColumn(145, v.sequence(0x0202, s));
        canvas.newLine();
    }
    canvas.newLine();
    canvas.textAtColumn(112, text(12232));
    canvas.textAtColumn(145, v.decimal(0x0203));
}

void activatedAlarmTypes(ReportCanvas& canvas, const ReportValues& v) {
    newLines(canvas, 5);
    sectionTitle(canvas, 11115, 25);
    // Two bytes read as a bit mask: bit k ticks the row labelled by text 12233 + k, and only the
    // ten low bits are shown; for example 0x0005 ticks rows 0 and 2.
    const uint32_t bits = v.number(0x0204, 1, 2);
    for (int bit = 0; bit < 10; ++bit) {
        canvas.textHere(text(12233 + bit));
        canvas.leaderTo(89);
        canvas.checkBoxHere((bits >> bit) & 1u);
        canvas.newLine();
    }
}

void callNumbers(ReportCanvas& canvas, const ReportValues& v) {
    firstSectionTitle(canvas, 11103);
    for (const auto& [column, id] : {std::pair{30, 12301}, {80, 12302}, {115, 12303}, {145, 12304}, {175, 12305}})
        canvas.textAtColumn(column, text(id));
    canvas.newLine();
    // One character of this text per call number, the n-th for row n; rows past the text's length
    // get an empty letter.
    const QString letters = text(12306);
    for (int n = 1; n <= 8; ++n) {
        canvas.textAtColumn(25, letters.mid(n - 1, 1));
        canvas.textAtColumn(30, v.text(0x0301, n));
        canvas.textAtColumn(80, v.text(0x0302, n));
        canvas.textAtColumn(115, v.list("Protocol", 0x0303, n));
        canvas.textAtColumn(145, v.decimal(0x0304, n));
        canvas.checkBoxAtColumn(174, v.box(0x0305, n));
        canvas.newLine();
    }
}

void incomingCalls(ReportCanvas& canvas, const ReportValues& v) {
    newLines(canvas, 2);
    sectionTitle(canvas, 11104, 25);
    // All four values are read before the first row is drawn, because the initializer list is
    // built first.
    for (const auto& [label, value] : {std::pair{12401, v.list("AutoAnswer", 0x0401)},
                                       {12402, v.list("NoYes", 0x0402)},
                                       {12403, v.list("WhiteListMode", 0x0403)},
                                       {12404, v.text(0x0406)}}) {
        canvas.textAtColumn(25, text(label));
        canvas.textAtColumn(90, value);
        canvas.newLine();
    }
}

void whiteList(ReportCanvas& canvas, const ReportValues& v) {
    newLines(canvas, 2);
    sectionTitle(canvas, 11118, 25);
    for (const auto& [column, id] : {std::pair{25, 13921}, {35, 12301}, {90, 12405}, {110, 12406}, {130, 12407}})
        canvas.textAtColumn(column, text(id));
    canvas.newLine();
    for (int n = 1; n <= 16; ++n) {
        canvas.textAtColumn(25, QString::number(n) + ".");
        canvas.textAtColumn(35, v.text(0x0404, n));
        // Each byte of 0x0405 holds two flags in bits 0 and 1 and an action code 0..3 in bits 2
        // and 3; for example 0x0D ticks the first box, leaves the second empty and prints entry 3.
        canvas.checkBoxAtColumn(89, v.bit(0x0405, n, 0));
        canvas.checkBoxAtColumn(109, v.bit(0x0405, n, 1));
        // The action code goes straight to listEntry, so no kept name is looked up for it.
        canvas.textAtColumn(130, v.listEntry("WhiteListAction", (v.number(0x0405, n) >> 2) & 3u));
        canvas.newLine();
    }
    canvas.newLine();
}

void parameters(ReportCanvas& canvas, const ReportValues& v, const ReportView& view) {
    firstSectionTitle(canvas, 11105);
    row(canvas, 12502, 90, v.text(0x0502));
    row(canvas, 12503, 90, v.list("SignalVolume", 0x0503));
    row(canvas, 12504, 90, v.list("HandsetVolume", 0x0516));
    row(canvas, 12505, 90, v.list("HandsfreeVolume", 0x0517));
    row(canvas, 12506, 90, v.word(0x0504));
    if (view.mptpHeaderShown) {
        // The header is off when the unit keeps its own marks "?" and "!".
        const bool headerActive = !(v.number(0x0505) == '?' && v.number(0x0506) == '!');
        canvas.textHere(text(12507));
        canvas.checkBoxAtColumn(89, headerActive);
        // A kept name of the first mark is preferred; only without one is the second mark's name
        // shown.
        if (const std::optional<QString> shown = v.kept(0x0505) ? v.kept(0x0505) : v.kept(0x0506))
            canvas.textAtColumn(95, *shown);
    }
    // Without the option its line stays empty, so the rows below keep their place.
    newLines(canvas, 2);
    row(canvas, 12508, 90, v.interval(0x050D));
    row(canvas, 12509, 90, v.hours(0x050E));
    row(canvas, 12510, 90, v.decimal(0x050F));
    row(canvas, 12511, 90, v.list("PreCallSignalType", 0x0515));
    row(canvas, 12512, 90, v.word(0x0510));
    row(canvas, 12513, 90, v.decimal(0x0511));
    row(canvas, 12514, 90, v.decimal(0x0512));
    row(canvas, 12515, 90, v.list("BatteryLowLevel", 0x0513));
    row(canvas, 12516, 90, v.decimal(0x0514));
    newLines(canvas, 2);
}

void gprs(ReportCanvas& canvas, const ReportValues& v) {
    // This section starts with no empty lines of its own; it relies on the two that parameters
    // leaves.
    sectionTitle(canvas, 11120, 25);
    boxRow(canvas, 12601, 89, v, 0x0601);
    row(canvas, 12602, 90, v.text(0x0602));
    row(canvas, 12603, 90, v.text(0x0603));
    row(canvas, 12604, 90, v.word(0x0604));
    // A server given by name replaces the numeric address.
    row(canvas, 12605, 90, v.number(0x0611) != 0 ? v.text(0x0611) : v.ipAddress(0x0605));
    row(canvas, 12606, 90, v.ipAddress(0x0606));
    row(canvas, 12607, 90, v.ipAddress(0x0607));
    row(canvas, 12608, 90, v.text(0x0608));
    // The report leaves the machine (paper, PDF): the GPRS password is only shown to be set.
    row(canvas, 12609, 90, v.text(0x0609).isEmpty() ? QString() : QStringLiteral("********"));
    row(canvas, 12610, 90, v.text(0x060A));
    row(canvas, 12611, 90, v.list("ConnectionMode", 0x060B));
    row(canvas, 12612, 90, v.longNumber(0x060C));
    boxRow(canvas, 12613, 89, v, 0x060D);
    newLines(canvas, 2);
}

void gps(ReportCanvas& canvas, const ReportValues& v) {
    sectionTitle(canvas, 11121, 25);
    row(canvas, 12614, 90, v.word(0x060E));
    row(canvas, 12615, 90, v.word(0x060F));
    // With the GPRS block hidden, this title follows directly on the empty lines that parameters
    // leaves.
    boxRow(canvas, 13616, 89, v, 0x0610);
}

void areaTracking(ReportCanvas& canvas, const ReportValues& v) {
    firstSectionTitle(canvas, 11123);
    // Page 4 puts values at column 95 and boxes at 94, a step right of the other pages.
    row(canvas, 13621, 95, v.list("AreaTrackingAlarmInOut", 0x0621));
    row(canvas, 13622, 95, v.text(0x0622));
    row(canvas, 13624, 95, v.text(0x0623));
    row(canvas, 13625, 95, v.text(0x0624));
    boxRow(canvas, 13626, 94, v, 0x0631);
}

void manDown(ReportCanvas& canvas, const ReportValues& v) {
    newLines(canvas, 2);
    sectionTitle(canvas, 11122, 25);
    boxRow(canvas, 13631, 94, v, 0x0701);
    row(canvas, 13632, 95, v.list("ManDownAlert", 0x0702));
    row(canvas, 13633, 95, v.word(0x0703));
    row(canvas, 13634, 95, v.word(0x0704));
    row(canvas, 13635, 95, v.word(0x0705));
    row(canvas, 13636, 95, v.decimal(0x0706));
}

}  // namespace

void drawReportPage(int page, ReportCanvas& canvas, const ReportValues& values, const ReportView& view) {
    // Each page starts in the body font, whatever the previous page's drawing left set.
    canvas.setFont(kBodyPoints, false);
    // A page number outside 1..4 matches no case and draws nothing.
    switch (page) {
    case 1:
        radioPositions(canvas, values);
        sequences(canvas, values);
        activatedAlarmTypes(canvas, values);
        break;
    case 2:
        callNumbers(canvas, values);
        incomingCalls(canvas, values);
        whiteList(canvas, values);
        break;
    case 3:
        parameters(canvas, values, view);
        // Only the GPRS block depends on the view; the GPS section is always printed.
        if (view.gprsShown) gprs(canvas, values);
        gps(canvas, values);
        break;
    case 4:
        areaTracking(canvas, values);
        manDown(canvas, values);
        break;
    }
}

}  // namespace orvo
