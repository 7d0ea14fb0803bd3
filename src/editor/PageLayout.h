#pragma once
// What the catalogue's rows and columns leave open about the pages' look: spacing, widths,
// rows that line up across groups, the white list's dividing line.

class QTabWidget;

namespace orvo {

void arrangePages(QTabWidget& pages);

}  // namespace orvo
