#pragma once
// The drawing operations the report is built from, on any paint device (printer, preview, PDF).
// Positions are millimetres on an A4 portrait page whose frame is stretched over the device's
// page: a horizontal length is multiplied by the horizontal scale, a vertical one by the vertical
// scale, and every conversion to whole pixels or millimetres truncates toward zero.

#include <QFont>
#include <QString>

class QPainter;

namespace orvo {

class ReportCanvas {
public:
    static constexpr double kPageWidthMm = 210.0;
    static constexpr double kPageHeightMm = 297.0;

    // `painter` is active on the device; the scales come from its page size in device pixels.
    explicit ReportCanvas(QPainter& painter);

    QPainter& painter() { return painter_; }
    int pixelsX(double mm) const { return int(mm * scaleX_); }
    int pixelsY(double mm) const { return int(mm * scaleY_); }
    int millimetresX(int pixels) const { return int(pixels / scaleX_); }

    void setLeftMargin(int mm) { leftMargin_ = mm; }
    // Current y in whole millimetres.
    int currentLine() const { return int(y_ / scaleY_); }

    // Font size in points and weight; the face is the device's default.
    void setFont(int points, bool bold);
    int textWidth(const QString& text) const;
    // The height of " " in the current font: one line.
    int lineHeight() const;

    // Text with its top-left corner at (x, y); current x goes to its end, current y to y.
    void textAt(int xMm, const QString& text, int yMm);
    // Text at x on the current line.
    void textAtColumn(int xMm, const QString& text);
    // Text at current x on the current line.
    void textHere(const QString& text);
    // Text at the current position, cut so that nothing passes x.
    void clippedText(const QString& text, int rightMm);
    // Text at y, centred between two x positions in device pixels.
    void centredText(int leftPx, int rightPx, const QString& text, int yMm);
    void newLine();
    // A line from the end of the last text to x, 0.9 line heights below the top of the line.
    void leaderTo(int xMm);
    void checkBoxHere(bool ticked);
    void checkBoxAtColumn(int xMm, bool ticked);

private:
    void drawText(int x, int y, const QString& text);

    QPainter& painter_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    int leftMargin_ = 25;
    int x_ = 0;  // device pixels
    int y_ = 0;  // device pixels, top of the current line
    int penX_ = 0;
    int penY_ = 0;
};

// The text with every "&&" reduced to "&" (captions double them for their own use).
QString withSingleAmpersands(QString text);

}  // namespace orvo
