#pragma once

#include "CommandContext.h"

namespace orvo::cli {

// The file commands: one file, or a batch (see FileBatch.h).
// check FILE...: applies each file as the editor does and prints complete, incomplete or
// unknown-version.
int runCheck(CommandContext& context);
// convert FILE -o OUT | FILE... -d OUTDIR: each file as the editor would save it (format 5).
int runConvert(CommandContext& context);
// image FILE -o OUT | FILE... -d OUTDIR: the 1700-byte device image the editor would write to a unit.
int runImage(CommandContext& context);

}  // namespace orvo::cli
