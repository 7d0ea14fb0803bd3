#pragma once
// The desktop program from its command line to its end: the options, the demo's unit, the start
// window and the message loop. main() creates the application and hands over.

#include <functional>

class QApplication;

namespace orvo {

// Runs until the start window closes; returns the exit status. `painted`, when given, is called
// once the start window has first been painted (the start-up benchmark stops its clock there).
int runDesktopProgram(QApplication& app, const std::function<void()>& painted = {});

}  // namespace orvo
