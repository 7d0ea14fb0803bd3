#pragma once

#include <QPixmap>
#include <QSize>

namespace orvo {

// A drawing of a radio transmitter (a wrist button) for the radio learning window, in the
// style of the unit's picture in the start window.
QPixmap transmitterPicture(const QSize& size);

}  // namespace orvo
