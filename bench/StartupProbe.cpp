// The desktop program as it starts, stopped right after its start window's first paint (see
// PaintClock.h). The same code as orvo-programmer; bench/figures.py runs it.

#include <QApplication>

#include "PaintClock.h"
#include "startup/DesktopProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return orvo::runDesktopProgram(app, orvo::bench::printPaintedAndQuit);
}
