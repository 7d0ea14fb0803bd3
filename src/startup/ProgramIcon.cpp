#include "startup/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <map>

namespace orvo {

QImage programIconImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 64.0, pixels / 64.0);  // drawn on a 64-unit grid

    // The tile.
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x2B, 0x5C, 0x8A));
    tile.setColorAt(1, QColor(0x17, 0x34, 0x52));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // The unit's body with its display.
    painter.setBrush(QColor(0xEE, 0xF1, 0xF4));
    painter.drawRoundedRect(QRectF(14, 12, 24, 42), 9, 9);
    painter.setBrush(QColor(0x7F, 0xB8, 0x9E));
    painter.drawRoundedRect(QRectF(18, 17, 16, 9), 2, 2);

    // The alarm button.
    painter.setBrush(QColor(0xD8, 0x2A, 0x1E));
    painter.drawEllipse(QPointF(26, 40), 7.5, 7.5);

    // Radio waves leaving the unit.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xF5, 0xB7, 0x31), 3.2, Qt::SolidLine, Qt::RoundCap));
    for (double radius : {8.0, 15.0}) {
        const QRectF arc(40 - radius, 22 - radius, 2 * radius, 2 * radius);
        painter.drawArc(arc, -45 * 16, 90 * 16);
    }
    painter.end();
    return image;
}

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Draws each size when the platform first asks for it (most ask for one or two), so the start
// does not wait for all of them.
class DrawnIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int pixels = std::max(1, std::min(size.width(), size.height()));
        auto drawn = drawn_.find(pixels);
        if (drawn == drawn_.end()) drawn = drawn_.emplace(pixels, QPixmap::fromImage(programIconImage(pixels))).first;
        return drawn->second;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int pixels : kIconSizes) sizes << QSize(pixels, pixels);
        return sizes;
    }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    std::map<int, QPixmap> drawn_;
};

}  // namespace

QIcon programIcon() { return QIcon(new DrawnIconEngine); }

}  // namespace orvo
