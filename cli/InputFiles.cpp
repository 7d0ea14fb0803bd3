/*
 * Checks and reads the commands' input files with one set of messages. checkInputFile tests
 * existence, kind and readability in that order. readConfigurationInput runs that check, then
 * reads the file into the buffer, requires the "OV" start, and warns about a file longer than the
 * buffer but still accepts it. Each refusal is printed through refuse as "orvo CMD: PATH: why".
 */
#include "InputFiles.h"

#include <QFile>
#include <QFileInfo>

#include "ExitStatus.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"

namespace orvo::cli {
namespace {

constexpr char kMagic[] = "OV";  // every configuration file starts with it

bool hasMagic(const ConfigBuffer& buffer) {
    // A buffer with fewer than 2 used bytes fails before either byte is indexed.
    return buffer.usedLength() >= 2 && buffer.streamBytes()[0] == kMagic[0] && buffer.streamBytes()[1] == kMagic[1];
}

void refuse(CommandContext& context, const char* command, const QString& path, const QString& why) {
    context.err << "orvo " << command << ": " << path << ": " << why << "\n";
}

}  // namespace

int checkInputFile(CommandContext& context, const char* command, const QString& path) {
    const QFileInfo info(path);
    // Existence is tested before kind, so a missing path always says "no such file"; anything that
    // exists but is neither a directory nor a regular file gets the third message.
    if (!info.exists()) {
        refuse(context, command, path, QStringLiteral("no such file"));
    } else if (info.isDir()) {
        refuse(context, command, path, QStringLiteral("is a directory, not a file"));
    } else if (!info.isFile()) {
        refuse(context, command, path, QStringLiteral("is not a regular file"));
    } else {
        QFile file(path);
        // The file is opened only to prove it can be read; QFile closes it on leaving scope.
        if (file.open(QIODevice::ReadOnly)) return kExitDone;
        refuse(context, command, path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    }
    return kExitInputMissing;
}

int readConfigurationInput(CommandContext& context, const char* command, const QString& path, ConfigBuffer& buffer) {
    if (const int status = checkInputFile(context, command, path); status != kExitDone) return status;
    // A zero count covers both an empty file and one that cannot be read.
    if (readConfigFile(path, buffer) == 0) {
        refuse(context, command, path, QStringLiteral("is empty or cannot be read"));
        return kExitInputMissing;
    }
    if (!hasMagic(buffer)) {
        refuse(context, command, path,
               QStringLiteral("not an ORVO configuration file (it does not start with \"OV\")"));
        return kExitRejected;
    }
    // The file's size on disk is compared with the capacity; only the first capacity bytes were
    // read, and the status stays kExitDone.
    if (QFileInfo(path).size() > ConfigBuffer::capacity()) {
        refuse(context, command, path,
               QStringLiteral("warning: longer than %1 bytes; the rest is ignored as the programmer ignores it")
                   .arg(ConfigBuffer::capacity()));
    }
    return kExitDone;
}

}  // namespace orvo::cli
