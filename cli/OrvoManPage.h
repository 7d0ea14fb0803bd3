#pragma once
// orvo(1), made at build time (orvo --man-page TEMPLATE): the page's prose from the template,
// its options, commands and exit statuses from the tables that print --help.

#include <QString>
#include <QTextStream>
#include <span>

#include "CommandContext.h"

namespace orvo::cli {

// Prints the page; false (with the reason on `err`) when the template is unusable.
bool printManPage(QTextStream& out, QTextStream& err, std::span<const CommandEntry> commands,
                  const QString& templatePath);

}  // namespace orvo::cli
