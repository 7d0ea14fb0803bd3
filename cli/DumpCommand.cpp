#include "DumpCommand.h"

#include "ConfigurationDump.h"
#include "ExitStatus.h"
#include "InputFiles.h"
#include "Usage.h"
#include "model/ConfigBuffer.h"

namespace orvo::cli {

int runDump(CommandContext& context) {
    QStringList args = context.args;
    const bool json = args.removeAll("--json") > 0;
    if (args.size() != 1 || args.first().startsWith('-')) {
        return usageError(context, "dump", "expected one configuration file");
    }
    const QString path = args.first();
    ConfigBuffer buffer;
    if (const int status = readConfigurationInput(context, "dump", path, buffer); status != kExitDone) return status;

    const ConfigurationDump dump = dumpConfiguration(buffer);
    if (dump.damagedAt >= 0) {
        context.err << "orvo dump: " << path << ": damaged record at byte " << dump.damagedAt
                    << " (its length does not fit the file); the file cannot be used as it is\n";
        if (json) return kExitRejected;  // no half a document on standard output
    }
    context.out << (json ? formatDumpJson(dump) : formatDumpText(dump));
    return dump.damagedAt >= 0 ? kExitRejected : kExitDone;
}

}  // namespace orvo::cli
