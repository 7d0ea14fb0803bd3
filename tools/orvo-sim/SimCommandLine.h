#pragma once
// The options of orvo-sim: one table gives the parser, --help and the manual page.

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
// orvo-sim(1): the template with the synopsis and the options of the same table put in.
bool simManPage(const QString& templatePath, QString& page, QString& error);

}  // namespace orvo::sim
