#pragma once

#include "CommandContext.h"

namespace orvo::cli {

// report FILE -o OUT.pdf | FILE... -d OUTDIR [--restricted]: the four-page report of each file
// as a PDF, as the editor prints a file it has just opened. Needs a GUI application (offscreen).
int runReportFiles(CommandContext& context);

}  // namespace orvo::cli
