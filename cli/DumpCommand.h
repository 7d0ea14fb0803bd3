#pragma once

#include "CommandContext.h"

namespace orvo::cli {

// dump FILE [--json]: the records of a configuration file in stream order, decoded by kind.
int runDump(CommandContext& context);

}  // namespace orvo::cli
