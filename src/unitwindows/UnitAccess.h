#pragma once
// How the editor's device commands reach the unit: the ports to look on, the editor window's
// own link, and the runner that keeps the window alive while the link works.

#include "device/DeviceLink.h"
#include "unitwindows/TransferRunner.h"

class QWidget;

namespace orvo {

class UnitPorts;

struct UnitAccess {
    // `anchor` is the program's main window, on which the service windows centre.
    UnitAccess(UnitPorts& unitPorts, QWidget* owner, const QWidget* anchorWindow)
        : ports(unitPorts), link(unitPorts), runner(owner), anchor(anchorWindow) {}

    UnitPorts& ports;
    DeviceLink link;
    TransferRunner runner;
    const QWidget* anchor;
};

}  // namespace orvo
