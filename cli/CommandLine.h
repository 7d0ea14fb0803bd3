#pragma once
// The command line of orvo and of its report helper: the global options, the command looked up
// in a table, its --help, and the context it runs with.

#include <span>

#include "CommandContext.h"

namespace orvo::cli {

// Parses the application's arguments and runs the command; returns the exit status.
int runCommandLine(std::span<const CommandEntry> commands);

}  // namespace orvo::cli
