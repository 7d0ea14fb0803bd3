#include "unitwindows/ModalResults.h"

#include <QWidget>

namespace orvo {

void centreOn(QWidget& window, const QWidget* anchor) {
    if (!anchor) return;
    const QRect outer = anchor->frameGeometry();
    const QSize own = window.frameSize();
    // Integer division truncates toward zero, as the placement always has.
    window.move(outer.x() + (outer.width() - own.width()) / 2, outer.y() + (outer.height() - own.height()) / 2);
}

}  // namespace orvo
