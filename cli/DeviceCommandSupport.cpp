#include "DeviceCommandSupport.h"

#include <cstdio>

#include "ExitStatus.h"
#include "device/LinkLog.h"

#ifdef Q_OS_WIN
#include <io.h>
#define ORVO_ISATTY _isatty
#define ORVO_FILENO _fileno
#else
#include <unistd.h>
#define ORVO_ISATTY isatty
#define ORVO_FILENO fileno
#endif

namespace orvo::cli {
namespace {

bool stderrIsTerminal() { return ORVO_ISATTY(ORVO_FILENO(stderr)) != 0; }

}  // namespace

UnitConnection::UnitConnection(const CommandContext& context) : ports_(context.port), link_(ports_) {
    setDeviceTraceEnabled(context.verbose);
}

int UnitConnection::noUnit(CommandContext& context, const char* command) const {
    context.err << "orvo " << command << ": no ORVO unit answered: " << link_.openProblem() << ".\n"
                << "Check that the unit is switched on and its USB cable is plugged in, or name its port with "
                   "--port PATH (or ORVO_PORT).\n";
    return kExitUnitFailed;
}

std::function<void(int, int)> terminalProgress(CommandContext& context, const QString& text) {
    if (!stderrIsTerminal()) return {};
    return [&context, text](int done, int total) {
        context.err << "\r" << text << ": " << done << "/" << total << Qt::flush;
    };
}

void endProgress(CommandContext& context) {
    if (stderrIsTerminal()) context.err << "\n" << Qt::flush;
}

}  // namespace orvo::cli
