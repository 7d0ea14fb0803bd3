#pragma once
// The Qt widget of one catalogue control, with its name, caption, limits, initial text and hint.
// Place, enabled and visible state are the window's business.

#include <QString>

class QWidget;

namespace orvo {

struct ControlEntry;

// The dynamic property that carries a family member's number (radio position, row) for the
// handlers that serve a whole family.
inline constexpr char kFamilyIndexProperty[] = "familyIndex";

// nullptr for pages, group boxes and menu entries, which the window makes itself.
QWidget* createControlWidget(const ControlEntry& item, QWidget* parent);

// Sets the hint of a control: as tool tip with its line breaks, as status tip on one line.
void setHint(QWidget& widget, const QString& hint);

}  // namespace orvo
