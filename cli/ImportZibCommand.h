#pragma once

#include "CommandContext.h"

namespace orvo::cli {

// import-zib FILE.Zib -o OUT.Orvo: a ZIB unit's configuration file taken over on the ZIB
// template, saved as the editor would save it after the import.
int runImportZib(CommandContext& context);

}  // namespace orvo::cli
