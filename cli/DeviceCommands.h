#pragma once
// The commands that talk to a unit.

#include "CommandContext.h"

namespace orvo::cli {

int runInfo(CommandContext& context);
int runRead(CommandContext& context);
int runWrite(CommandContext& context);
int runClock(CommandContext& context);
int runReboot(CommandContext& context);
int runFactoryReset(CommandContext& context);
int runContrast(CommandContext& context);
int runLearnRadio(CommandContext& context);
// write FILE.Orvo: the editor's Write of a configuration file.
int writeConfiguration(CommandContext& context, QStringList args);
// diff A.Orvo (B.Orvo | --unit)
int runDiff(CommandContext& context);

}  // namespace orvo::cli
