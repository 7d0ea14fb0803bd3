#pragma once
// The input files of the commands, checked the same way everywhere, so a missing file, a
// folder and a file that is not a configuration read the same in every command.

#include <QString>

#include "CommandContext.h"

namespace orvo {
class ConfigBuffer;
}

namespace orvo::cli {

// kExitDone when `path` is a readable regular file; otherwise prints why not
// ("orvo CMD: PATH: no such file", "...: is a directory, not a file", ...) and returns
// kExitInputMissing.
int checkInputFile(CommandContext& context, const char* command, const QString& path);

// Reads a configuration file (.Orvo, Default.bin): kExitDone with the stream in `buffer`;
// kExitInputMissing for a file that is missing, empty or unreadable, kExitRejected for one that is
// not a configuration. A file longer than a configuration gets a warning.
int readConfigurationInput(CommandContext& context, const char* command, const QString& path, ConfigBuffer& buffer);

}  // namespace orvo::cli
