#pragma once

#include "CommandContext.h"

namespace orvo::cli {

// report FILE -o OUT.pdf | FILE... -d OUTDIR: runs in the report helper, which alone links Qt
// Gui and PrintSupport, so orvo itself stays free of them. The helper gets orvo's own
// arguments; its output and exit status are orvo's.
int runReport(CommandContext& context);

}  // namespace orvo::cli
