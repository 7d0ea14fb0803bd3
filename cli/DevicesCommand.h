#pragma once
// orvo devices: what is attached, one line per unit or converter, for scripts that pick one.

#include "CommandContext.h"

namespace orvo::cli {

int runDevices(CommandContext& context);

}  // namespace orvo::cli
