#pragma once
// The desktop program from its command line to its end: the options, the demo's unit, the start
// window and the message loop. main() creates the application and hands over.

#include <functional>

class QApplication;

namespace orvo {

// 64 after saying so when an argument is not UTF-8 text (it would name another folder), else 0.
int refuseArgumentsThatAreNotText(int argc, char** argv);

// --help and --version print and end the program; they need no display, so main() answers them
// with a core application before the GUI application (which aborts without one) is made.
bool asksForHelpOrVersion(int argc, char** argv);

// Without a display (and no platform chosen that needs none) the program says so and returns
// its exit status; 0 when the windows can be shown.
int refuseStartWithoutDisplay(int argc, char** argv);
int answerHelpOrVersion(int argc, char** argv);

// Runs until the start window closes; returns the exit status. `painted`, when given, is called
// once the start window has first been painted (the start-up benchmark stops its clock there).
int runDesktopProgram(QApplication& app, const std::function<void()>& painted = {});

}  // namespace orvo
