#pragma once
// orvo fleet --csv: every unit of the programming history with its last verified write, as a
// table of per-unit values that series programming (--table, "Tabelle...") takes again.

#include "CommandContext.h"

namespace orvo::cli {

// fleet --csv [-o OUT.csv]
int runFleet(CommandContext& context);

}  // namespace orvo::cli
