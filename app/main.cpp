// orvo-programmer: the desktop programmer for the ORVO unit.

#include <QApplication>

#include "startup/DesktopProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return orvo::runDesktopProgram(app);
}
