#pragma once
// orvo history: the programming history's entries, one entry's configurations, the field
// differences between two entries, and the upload of the entries waiting on this desk.

#include "CommandContext.h"

namespace orvo::cli {

// history [SERIAL] [--json] | history show ID -o OUT.Orvo [--before] | history diff ID [ID2]
// | history sync
int runHistory(CommandContext& context);

}  // namespace orvo::cli
