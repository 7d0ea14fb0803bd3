#pragma once
// The configuration as text: export prints its fields, set changes fields by name through the
// editor's controls and checks.

#include "CommandContext.h"

namespace orvo::cli {

// The view export, set and fleet apply a configuration in: the full view, as the report draws a
// file by default, so every field a user may set is shown.
inline constexpr int kFullViewLevel = 4;

// export FILE.Orvo [-o OUT.txt]: one line NAME=VALUE per field, in the editor's page order.
int runExport(CommandContext& context);
// set FILE.Orvo -o OUT.Orvo [NAME=VALUE ...] [--from FIELDS.txt] [--table UNITS.csv --row N]
int runSet(CommandContext& context);

}  // namespace orvo::cli
