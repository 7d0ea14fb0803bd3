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

// The synopses of write, for its help and its usage errors alike.
#define ORVO_WRITE_SYNOPSIS                                                                              \
    "write FILE.Orvo [--yes] [--write-pin | --pin NNNN] [--radio file|keep|first|clear] [--no-verify] " \
    "[--no-clock] [--no-reboot] [--log FILE.csv] [--no-backup] [--backup-dir DIR] [--table UNITS.csv --row N]"
#define ORVO_WRITE_RAW_SYNOPSIS "write --raw IN [--write-pin] [--no-verify] [--no-backup] [--backup-dir DIR]"
// diff A.Orvo (B.Orvo | --unit)
int runDiff(CommandContext& context);

}  // namespace orvo::cli
