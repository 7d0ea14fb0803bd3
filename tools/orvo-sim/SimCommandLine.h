#pragma once
// The options of orvo-sim.

#include <QString>
#include <QStringList>

#include "sim/UnitOptions.h"

namespace orvo::sim {

struct SimSettings {
    UnitOptions unit;
    QString rawImage;       // --raw IMAGE
    QString configuration;  // --load FILE.Orvo
    QString saveImage;      // --save IMAGE
};

// Parses the arguments (program name first). False with `error` set on wrong usage; `help`
// is set when the usage text was asked for.
bool parseSimArguments(const QStringList& arguments, SimSettings& settings, QString& error, bool& help);
QString simUsage();

}  // namespace orvo::sim
