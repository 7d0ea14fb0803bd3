/*
 * Paints a transmitter into a pixmap of any size: a strap, a shaded rounded housing, the red alarm
 * button at its centre and three arcs as radio waves. Every position is a fraction of the width or
 * height.
 */
#include "unitwindows/TransmitterPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace orvo {

void drawAlarmButton(QPainter& painter, const QPointF& centre, double radius) {
    QRadialGradient red(centre, radius);
    red.setColorAt(0, QColor(0xF0, 0x4A, 0x3A));
    red.setColorAt(1, QColor(0xA8, 0x1C, 0x12));
    painter.setBrush(red);
    painter.setPen(QPen(QColor(0x60, 0x10, 0x0A), 2));
    painter.drawEllipse(centre, radius, radius);
}

QPixmap transmitterPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(0xF4, 0xF6, 0xF8));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    // The strap, behind the housing.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x50, 0x58));
    // For a 100 by 200 pixmap the strap spans x 36 to 64 and y 4 to 196.
    painter.drawRoundedRect(QRectF(w * 0.36, h * 0.02, w * 0.28, h * 0.96), w * 0.06, w * 0.06);

    // The housing: a rounded, slightly shaded body like the unit's.
    const QRectF body(w * 0.12, h * 0.26, w * 0.76, h * 0.48);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(0x3A, 0x3F, 0x47));
    shade.setColorAt(1, QColor(0x22, 0x26, 0x2B));
    painter.setPen(QPen(QColor(0x15, 0x18, 0x1C), 2));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, body.width() * 0.3, body.width() * 0.3);

    // The red alarm button.
    const double radius = body.width() * 0.3;
    const QPointF centre = body.center();
    drawAlarmButton(painter, centre, radius);

    // Radio waves leaving the button.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x2C, 0x7B, 0xC0), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int wave = 1; wave <= 3; ++wave) {
        // With that radius the arcs lie at 30.8, 38.8 and 46.8 pixels from the centre.
        const double r = radius + wave * w * 0.08;
        const QRectF arc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        // Qt angles are in sixteenths of a degree: each arc runs from 55 to 125 degrees, centred
        // on straight up.
        painter.drawArc(arc, 55 * 16, 70 * 16);
    }
    return pixmap;
}

}  // namespace orvo
