/*
 * Prints the report. Each run rereads the [Print] settings and the logo, then builds the report
 * values from the configuration's image and its kept field texts. It then draws the pages in turn,
 * each with header, frame, footer, logo and page body. setUpDevice prepares the device before the
 * painter opens it. pageHeader draws the frame and grey bands, then headerLines writes the
 * labelled texts from the caller-filled header member on the upper band.
 */
#include "report/OrvoPrint.h"

#include <QDate>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "model/ConfigBuffer.h"
#include "report/ReportCanvas.h"
#include "report/ReportLogo.h"
#include "report/KeptFields.h"
#include "report/ReportValues.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

const QColor kLightGrey(192, 192, 192);
constexpr int kHeaderPoints = 10;

// Captions double their ampersands, but the report prints them with single ones.
QString text(int id) { return withSingleAmpersands(lookupText(id)); }

}  // namespace

OrvoPrint::OrvoPrint(QString programDir, QString settingsPath)
    : programDir_(std::move(programDir)), settingsPath_(std::move(settingsPath)) {}

bool OrvoPrint::prepareRun() {
    // As the file is now (read again only when it changed); a missing or unreadable file leaves
    // the defaults and empty list texts.
    values_ = cachedSettings(settingsPath_).file;
    settings_ = readPrintSettings(*values_);
    logoFile_ = findLogoFile(programDir_, settings_.logoName);
    return loadLogo(logoFile_, logo_);
}

OrvoPrint::Result OrvoPrint::print(QPagedPaintDevice& device, const ReportView& view, const ConfigBuffer& configuration) {
    // Taken before prepareRun, so a run that stops on the logo still leaves printDate() at the day
    // of the attempt.
    printDate_ = shortDate(QDate::currentDate());
    // An unreadable logo stops the run before the painter opens the device, so nothing at all is
    // printed.
    if (!prepareRun()) return Result::LogoUnreadable;
    const ReportValues values(configuration.image(), *values_, keptFieldTexts(configuration.image(), settingsPath_));

    // Orientation, title and copy count are applied before the painter begins on the device.
    setUpDevice(device);
    QPainter painter;
    if (!painter.begin(&device)) return Result::DeviceFailed;
    ReportCanvas canvas(painter);
    // Millimetres are turned into pixels with the page's scales. With the defaults (pos 20,15,
    // size 22x22), the logo spans 20 to 42 mm across and 15 to 37 mm down.
    const QRect logoRect(QPoint(canvas.pixelsX(settings_.logoPosX), canvas.pixelsY(settings_.logoPosY)),
                         QPoint(canvas.pixelsX(settings_.logoPosX + settings_.logoSizeX),
                                canvas.pixelsY(settings_.logoPosY + settings_.logoSizeY)));
    for (int page = 1; page <= kReportPageCount; ++page) {
        // Every page after the first needs a new page. If the device refuses one, the painter is
        // ended and the run reports a device failure.
        if (page > 1 && !device.newPage()) {
            painter.end();
            return Result::DeviceFailed;
        }
        // Reset on every page, so newLine returns to 25 mm whatever the previous page's body set.
        canvas.setLeftMargin(25);
        pageHeader(canvas, page, kReportPageCount);
        if (!logo_.isNull()) painter.drawImage(logoRect, logo_);
        drawReportPage(page, canvas, values, view);
    }
    // A failing end is also reported as a device failure.
    return painter.end() ? Result::Printed : Result::DeviceFailed;
}

void OrvoPrint::setUpDevice(QPagedPaintDevice& device) const {
    device.setPageOrientation(QPageLayout::Portrait);
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setDocName(header.documentTitle);
        printer->setCopyCount(header.copies);
    } else if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) {
        pdf->setTitle(header.documentTitle);
    }
}

void OrvoPrint::pageHeader(ReportCanvas& canvas, int page, int pageCount) const {
    QPainter& painter = canvas.painter();
    canvas.setFont(settings_.headerTextSize, true);
    const QString title = text(13901);
    // -1 means HeaderPosX counted, so the title starts there. Otherwise it is centred: at 105 mm,
    // a 60 mm wide title starts at 75 mm.
    if (settings_.headerCenterX == -1) {
        canvas.textAt(settings_.headerX, title, settings_.headerY);
    } else {
        const int widthMm = canvas.millimetresX(canvas.textWidth(title));
        canvas.textAt(settings_.headerCenterX - widthMm / 2, title, settings_.headerY);
    }
    // Taken while the bold title font is set, so frame lines are a 24th of the title's line
    // height.
    const int penWidth = canvas.lineHeight() / 24;
    canvas.setFont(settings_.headerTextSize, false);

    painter.save();
    painter.setPen(QPen(Qt::black, penWidth));
    const auto box = [&canvas](int left, int top, int right, int bottom) {
        return QRect(QPoint(canvas.pixelsX(left), canvas.pixelsY(top)), QPoint(canvas.pixelsX(right), canvas.pixelsY(bottom)));
    };
    // Upper grey band 45 to 63 mm, frame 68 to 267 mm, lower band 272 to 282 mm, all from 20 to
    // 195 mm across.
    painter.fillRect(box(20, 45, 195, 63), kLightGrey);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box(20, 68, 195, 267));
    painter.fillRect(box(20, 272, 195, 282), kLightGrey);
    painter.restore();

    // The header texts stand on the grey bands with a grey background of their own.
    painter.setBackground(kLightGrey);
    painter.setBackgroundMode(Qt::OpaqueMode);
    canvas.setFont(kHeaderPoints, false);
    const QString footer = formatText(13907, {page, pageCount});
    // Centred at 275 mm, on the lower band, between 20 mm and 15 mm short of the device's right
    // edge.
    canvas.centredText(canvas.pixelsX(20), painter.device()->width() - canvas.pixelsX(15), footer, 275);
    headerLines(canvas);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(Qt::white);
}

void OrvoPrint::headerLines(ReportCanvas& canvas) const {
    const auto label = [&canvas](const QString& labelText) {
        canvas.setFont(kHeaderPoints, true);
        canvas.textHere(labelText);
        canvas.setFont(kHeaderPoints, false);
    };
    // Draws nothing: it only places the first header line at 25 mm across and 48 mm down, on the
    // upper band.
    canvas.textAt(25, QString(), 48);
    label(text(13902));
    canvas.textHere(header.identification);
    canvas.textAtColumn(100, QString());
    label(text(13904));
    canvas.textHere(printDate_);
    canvas.newLine();
    label(text(13903));
    canvas.textHere(header.serialNumber);
    canvas.textAtColumn(100, QString());
    label(text(13905));
    // The file name alone may be long: it is cut at the frame's right edge.
    canvas.clippedText(header.fileName, 195);
    canvas.newLine();
    canvas.textAtColumn(100, QString());
    label(text(13906));
    canvas.textHere(header.fileDate);
}

}  // namespace orvo
