#pragma once
// The input checks of the editor window's edit boxes: key filters on every key press, text
// filters and range checks on every change of a text (the program's own changes included),
// and range and format checks when the user leaves a box. Failed checks report through the
// window's prompts.

#include <functional>

namespace orvo {

class TfrmMain;

// Attaches every check to the boxes it serves; they live as long as the window. Returns the
// check of every box at once (TfrmMain::checkAllInputs): the checks made when a box is left, run
// on each box the user can reach, in the order of the pages; on the first failure the box is
// shown with its message and focus, and the result is false.
std::function<bool()> installInputValidation(TfrmMain& window);

}  // namespace orvo
