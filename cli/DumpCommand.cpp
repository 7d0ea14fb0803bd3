#include "DumpCommand.h"

#include <QFileInfo>

#include "ConfigurationDump.h"
#include "ExitStatus.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"

namespace orvo::cli {

namespace {

constexpr char kMagic[] = "OV";

bool hasMagic(const ConfigBuffer& buffer) {
    return buffer.usedLength() >= 2 && buffer.streamBytes()[0] == kMagic[0] &&
           buffer.streamBytes()[1] == kMagic[1];
}

}  // namespace

int runDump(CommandContext& context) {
    QStringList args = context.args;
    const bool json = args.removeAll("--json") > 0;
    if (args.size() != 1 || args.first().startsWith('-')) {
        context.err << "orvo dump: expected one configuration file: orvo dump FILE [--json]\n";
        return kExitUsage;
    }
    const QString path = args.first();
    if (!QFileInfo(path).isFile()) {
        context.err << "orvo dump: " << path
                    << (QFileInfo::exists(path) ? ": not a regular file\n" : ": no such file\n");
        return kExitInputMissing;
    }
    ConfigBuffer buffer;
    if (readConfigFile(path, buffer) == 0) {
        context.err << "orvo dump: " << path << ": cannot be read or is empty\n";
        return kExitInputMissing;
    }
    if (!hasMagic(buffer)) {
        context.err << "orvo dump: " << path
                    << ": not an ORVO configuration file (it does not start with \"OV\")\n";
        return kExitRejected;
    }
    if (QFileInfo(path).size() > ConfigBuffer::capacity()) {
        context.err << "orvo dump: " << path << ": warning: longer than " << ConfigBuffer::capacity()
                    << " bytes; the rest is ignored as the programmer ignores it\n";
    }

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
