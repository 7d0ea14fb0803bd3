#pragma once
// The input checks of the editor window's edit boxes: key filters on every key press, text
// filters and range checks on every change of a text (the program's own changes included),
// and range and format checks when the user leaves a box. Failed checks report through the
// window's prompts.

namespace orvo {

class TfrmMain;

// Attaches every check to the boxes it serves; they live as long as the window.
void installInputValidation(TfrmMain& window);

}  // namespace orvo
