#pragma once
// The program's name as titles show it: "ORVO Programmiergerät", in the demo "ORVO
// Programmiergerät - Demo". It is also the application's display name, which the window system
// adds to every title that does not end with it; a message box takes this name as its whole
// title, so the name shows once.

#include <QString>

namespace orvo {

// Sets the name (and the display name) for this run.
void setProgramTitle(bool demo);
QString programTitle();

}  // namespace orvo
