#pragma once
// The configuration as text: export prints its fields, set changes fields by name through the
// editor's controls and checks.

#include "CommandContext.h"

namespace orvo::cli {

// export FILE.Orvo [-o OUT.txt]: one line NAME=VALUE per field, in the editor's page order.
int runExport(CommandContext& context);
// set FILE.Orvo -o OUT.Orvo [NAME=VALUE ...] [--from FIELDS.txt] [--table UNITS.csv --row N]
int runSet(CommandContext& context);

}  // namespace orvo::cli
