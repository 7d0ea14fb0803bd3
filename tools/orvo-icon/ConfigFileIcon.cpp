#include "ConfigFileIcon.h"

#include <QPainter>
#include <QPainterPath>

#include "startup/ProgramIcon.h"

QImage configFileIconImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixels / 64.0, pixels / 64.0);  // drawn on a 64-unit grid

    // The sheet, its top right corner folded over.
    QPainterPath sheet;
    sheet.moveTo(10, 2);
    sheet.lineTo(42, 2);
    sheet.lineTo(56, 16);
    sheet.lineTo(56, 62);
    sheet.lineTo(10, 62);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x8A, 0x94, 0x9E), 1.5));
    painter.setBrush(QColor(0xFA, 0xFB, 0xFC));
    painter.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(42, 2);
    fold.lineTo(42, 16);
    fold.lineTo(56, 16);
    fold.closeSubpath();
    painter.setBrush(QColor(0xD5, 0xDB, 0xE1));
    painter.drawPath(fold);

    // Lines of text above the program's icon.
    painter.setPen(QPen(QColor(0xB4, 0xBC, 0xC4), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (double y : {10.0, 16.0}) painter.drawLine(QPointF(16, y), QPointF(36, y));

    // The program's icon, drawn at the size it takes on the sheet so it stays sharp.
    const QRectF badge(15, 22, 36, 36);
    const int badgePixels = qMax(1, qRound(badge.width() * pixels / 64.0));
    painter.drawImage(badge, orvo::programIconImage(badgePixels));
    painter.end();
    return image;
}
