#pragma once
// The parameter memory an emulated unit leaves the factory with: a plausible, complete
// configuration, with the radio times in UTC as a unit holds them.

#include <QByteArray>

namespace orvo::sim {

QByteArray factoryMemory();
constexpr int kFactoryContrast = 50;

}  // namespace orvo::sim
