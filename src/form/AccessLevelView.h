#pragma once
// What the editor shows for the access level of the password that opened it: installers (levels
// 2 and 3) see a restricted view without the GPRS settings, the MPTP header option and the
// service commands that could disable a unit; levels 4 and 5 see everything, level 5 without
// the display settings.

namespace orvo {

class Controls;

struct AccessView {
    // The report prints the MPTP header option and the GPRS settings only when they were shown.
    bool mptpHeaderShown = false;
    bool gprsShown = false;
};

// Any other level changes no control and shows neither.
AccessView applyAccessLevelView(Controls& controls, int accessLevel);

}  // namespace orvo
