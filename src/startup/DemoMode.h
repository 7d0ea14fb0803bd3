#pragma once
// `orvo-programmer --demo`: the emulated unit behind every link of the program.

#include <QString>
#include <memory>

#include "sim/DemoUnit.h"

namespace orvo {

// Builds the demo's unit from the default configuration among the templates and puts it
// behind the program's connection; null with `error` set when the template cannot be read.
// The unit must live as long as the program's windows.
std::unique_ptr<sim::DemoUnit> startDemoUnit(const QString& templateDir, QString& error);

}  // namespace orvo
