// orvo: the command-line side of the ORVO programmer.
//
// This launcher links no Qt: scripts ask `orvo --version` to see whether orvo is there at all, and
// that answer should cost no more than starting a small program. Every command runs in the
// commands module (cli/commands/), loaded here into the same process.

#include <cstdio>
#include <cstring>
#include <string>

#include "CommandsModule.h"

namespace {

// No command could run: the installation is damaged (the status of EX_SOFTWARE).
constexpr int kExitBrokenInstallation = 70;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("orvo %s\n", ORVO_VERSION_TEXT);
        return 0;
    }
    std::string error;
    const orvo::launcher::CommandsEntry runCommands = orvo::launcher::loadCommandsModule(argv[0], error);
    if (runCommands == nullptr) {
        std::fprintf(stderr, "orvo: %s; reinstall the package\n", error.c_str());
        return kExitBrokenInstallation;
    }
    return runCommands(argc, argv);
}
