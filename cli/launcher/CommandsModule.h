#pragma once
// The commands of orvo live in a module beside the launcher (or, installed, in the package's
// library folder), so that `orvo --version` answers without loading Qt at all.

#include <string>

namespace orvo::launcher {

// The entry point the module exports: the whole command line, as main() would take it.
using CommandsEntry = int (*)(int argc, char* argv[]);
inline constexpr char kCommandsEntryName[] = "orvoRunCommands";

// Finds the module (beside this executable first, then in the installed place relative to it) and
// returns its entry point; on failure nullptr, and `error` says where it looked and why it failed.
// `argv0` names the executable where the system cannot.
CommandsEntry loadCommandsModule(const char* argv0, std::string& error);

}  // namespace orvo::launcher
