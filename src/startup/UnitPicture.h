#pragma once

#include <QPixmap>
#include <QSize>

namespace orvo {

// A drawing of the ORVO unit for the start window.
QPixmap unitPicture(const QSize& size);

}  // namespace orvo
