#pragma once

#include <QPixmap>
#include <QPointF>
#include <QSize>

class QPainter;

namespace orvo {

// A drawing of a radio transmitter (a wrist button) for the radio learning window, in the
// style of the unit's picture in the start window.
QPixmap transmitterPicture(const QSize& size);

// The red alarm button that the unit and its transmitters share.
void drawAlarmButton(QPainter& painter, const QPointF& centre, double radius);

}  // namespace orvo
