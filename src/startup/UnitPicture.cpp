#include "startup/UnitPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "unitwindows/TransmitterPicture.h"

namespace orvo {

QPixmap unitPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(0xF4, 0xF6, 0xF8));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The housing: a rounded, slightly shaded body.
    const QRectF body(size.width() * 0.22, size.height() * 0.08, size.width() * 0.56, size.height() * 0.84);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(0x3A, 0x3F, 0x47));
    shade.setColorAt(1, QColor(0x22, 0x26, 0x2B));
    painter.setPen(QPen(QColor(0x15, 0x18, 0x1C), 2));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, body.width() * 0.28, body.width() * 0.28);

    // The display.
    const QRectF display(body.left() + body.width() * 0.15, body.top() + body.height() * 0.1,
                         body.width() * 0.7, body.height() * 0.22);
    painter.setBrush(QColor(0x9C, 0xC8, 0xB4));
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.5));
    painter.drawRoundedRect(display, 4, 4);
    painter.setPen(QColor(0x1E, 0x3A, 0x2E));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(int(display.height() * 0.4));
    painter.setFont(font);
    painter.drawText(display, Qt::AlignCenter, "ORVO");

    // The red alarm button.
    const double radius = body.width() * 0.27;
    const QPointF centre(body.center().x(), body.top() + body.height() * 0.62);
    drawAlarmButton(painter, centre, radius);

    // The lanyard eyelet.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x55, 0x5B, 0x63), 4));
    painter.drawEllipse(QPointF(body.center().x(), body.top() - size.height() * 0.02), 10, 8);
    return pixmap;
}

}  // namespace orvo
