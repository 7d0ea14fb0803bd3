#pragma once
// Exit statuses of the command-line tool, shared by every command.

namespace orvo::cli {

enum ExitStatus : int {
    kExitDone = 0,
    kExitUnitFailed = 1,       // no link, incomplete read or write, no reply
    kExitDifferent = 1,        // diff: the configurations differ
    kExitRejected = 2,         // a configuration was rejected
    kExitUsage = 64,           // wrong usage
    kExitInputMissing = 66,    // an input file is missing or unreadable
    kExitOutputFailed = 73,    // an output file could not be written
};

}  // namespace orvo::cli
