#pragma once
// The program's icon: the unit's body with its red alarm button and radio waves, on a
// rounded tile. Drawn, not stored, so every size is sharp; the build renders the PNGs of the
// desktop icon from it.

#include <QIcon>
#include <QImage>

namespace orvo {

// The icon at `pixels` × `pixels`, transparent around the tile.
QImage programIconImage(int pixels);
// The window icon, in the usual sizes.
QIcon programIcon();

}  // namespace orvo
