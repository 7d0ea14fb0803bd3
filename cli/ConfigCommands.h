#pragma once

#include "CommandContext.h"

namespace orvo::cli {

// check FILE: applies the file as the editor does and prints complete, incomplete or
// unknown-version.
int runCheck(CommandContext& context);
// convert FILE -o OUT: the file as the editor would save it (format 5).
int runConvert(CommandContext& context);
// image FILE -o OUT: the 1700-byte device image the editor would write to a unit.
int runImage(CommandContext& context);
// report FILE -o OUT.pdf [--restricted]: the four-page report of the file as a PDF.
int runReport(CommandContext& context);

}  // namespace orvo::cli
