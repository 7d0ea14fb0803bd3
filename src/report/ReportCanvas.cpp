#include "report/ReportCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace orvo {

QString withSingleAmpersands(QString text) {
    // Repeated, so "&&&&" ends as a single "&" like every other doubled run.
    while (text.contains(QLatin1String("&&"))) text.replace(text.indexOf(QLatin1String("&&")), 2, QStringLiteral("&"));
    return text;
}

ReportCanvas::ReportCanvas(QPainter& painter) : painter_(painter) {
    const QPaintDevice* device = painter.device();
    scaleX_ = device->width() / kPageWidthMm;
    scaleY_ = device->height() / kPageHeightMm;
    x_ = pixelsX(leftMargin_);
}

void ReportCanvas::setFont(int points, bool bold) {
    QFont font = painter_.font();
    // The columns are laid out for a face of Arial's width: that face, one of the same
    // measures, or a condensed one, before the platform's default (which may be wider).
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSize(points);
    font.setBold(bold);
    // Without ligatures: a PDF reader must find "fi" in "Identifikation" as two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter_.setFont(font);
}

int ReportCanvas::textWidth(const QString& text) const { return painter_.fontMetrics().horizontalAdvance(text); }

int ReportCanvas::lineHeight() const { return painter_.fontMetrics().height(); }

void ReportCanvas::drawText(int x, int y, const QString& text) {
    // Drawn as text (not as a picture), so a PDF can be searched and its values copied.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), text);
    penX_ = x + textWidth(text);
    penY_ = y;
}

void ReportCanvas::textAt(int xMm, const QString& text, int yMm) {
    y_ = pixelsY(yMm);
    drawText(pixelsX(xMm), y_, text);
    x_ = penX_;
}

void ReportCanvas::textAtColumn(int xMm, const QString& text) {
    drawText(pixelsX(xMm), y_, text);
    x_ = penX_;
}

void ReportCanvas::textHere(const QString& text) {
    drawText(x_, y_, text);
    x_ = penX_;
}

void ReportCanvas::clippedText(const QString& text, int rightMm) {
    painter_.save();
    const int h = lineHeight();
    painter_.setClipRect(QRect(QPoint(x_, y_ - h), QPoint(pixelsX(rightMm), y_ + 2 * h)));
    drawText(x_, y_, text);
    painter_.restore();
    x_ = penX_;
}

void ReportCanvas::centredText(int leftPx, int rightPx, const QString& text, int yMm) {
    y_ = pixelsY(yMm);
    drawText(leftPx + (rightPx - leftPx - textWidth(text)) / 2, y_, text);
    x_ = penX_;
}

void ReportCanvas::newLine() {
    y_ += lineHeight();
    x_ = pixelsX(leftMargin_);
}

void ReportCanvas::leaderTo(int xMm) {
    const int h = lineHeight();
    const int lineY = y_ + int(0.9 * h);
    const int toX = pixelsX(xMm);
    painter_.save();
    painter_.setPen(QPen(Qt::black, h / 24));
    painter_.drawLine(penX_, lineY, toX, lineY);
    painter_.restore();
    penX_ = toX;
    penY_ = y_;
    x_ = toX;
}

void ReportCanvas::checkBoxHere(bool ticked) {
    const int h = lineHeight();
    const int side = int(0.75 * h);
    const int left = penX_ + h / 4;
    const int top = penY_ + h / 6;
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(Qt::black, h / 16));
    painter_.drawRect(left, top, side, side);
    if (ticked) {
        painter_.setPen(QPen(Qt::black, h / 10));
        painter_.drawPolyline(QPolygon({QPoint(left, top + side / 2), QPoint(left + side / 3, top + side),
                                        QPoint(left + side, top)}));
    }
    painter_.restore();
}

void ReportCanvas::checkBoxAtColumn(int xMm, bool ticked) {
    penX_ = pixelsX(xMm);
    penY_ = y_;
    checkBoxHere(ticked);
}

}  // namespace orvo
