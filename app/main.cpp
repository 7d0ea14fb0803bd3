// orvo-programmer: the desktop programmer for the ORVO unit.

#include <QApplication>

#include "settings/SystemErrors.h"
#include "startup/DesktopProgram.h"

// Every check runs before QApplication is built, so a refusal, help or version answer returns
// without any Qt application object.
int main(int argc, char** argv) {
    if (const int refused = orvo::refuseArgumentsThatAreNotText(argc, argv)) return refused;
    orvo::reportFileSizeLimitAsError();
    // Help and version are answered ahead of the display check, so they still work where no
    // display is available.
    if (orvo::asksForHelpOrVersion(argc, argv)) return orvo::answerHelpOrVersion(argc, argv);
    if (const int refused = orvo::refuseStartWithoutDisplay(argc, argv)) return refused;
    QApplication app(argc, argv);
    return orvo::runDesktopProgram(app);
}
