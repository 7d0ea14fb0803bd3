// read --raw and write --raw: the unit's whole configuration as a device image file.

#include <QFile>

#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "InputFiles.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"

namespace orvo::cli {

int runRead(CommandContext& context) {
    if (context.args.size() != 2 || context.args[0] != QLatin1String("--raw"))
        return usageError(context, "read", "give read --raw OUT");
    const QString out = context.args[1];
    UnitConnection unit(context);
    ConfigBuffer buffer;
    buffer.reset();
    TransferControl control;
    control.progress = terminalProgress(context, "Reading from the unit (blocks)");
    const int result = ReadAll(unit.link(), buffer, control);
    endProgress(context);
    if (result == kNoLink) return unit.noUnit(context, "read");
    if (result != kLinkOk) {
        context.err << "orvo read: the read from the unit was incomplete (a reply was missing or damaged, or the "
                       "unit lacks too many blocks); "
                    << out << " was not written. Check the connection and read again.\n";
        return kExitUnitFailed;
    }
    const QByteArray image = buffer.image().bytes();
    if (!writeFile(out, reinterpret_cast<const uint8_t*>(image.constData()), int(image.size()))) {
        context.err << "orvo read: cannot write " << out << "; check the folder exists and is writable.\n";
        return kExitOutputFailed;
    }
    context.out << "Read the unit's configuration into " << out << " (" << image.size() << " bytes).\n";
    return kExitDone;
}

int runWrite(CommandContext& context) {
    QStringList args = context.args;
    const bool writePin = args.removeAll(QStringLiteral("--write-pin")) > 0;
    if (args.size() != 2 || args[0] != QLatin1String("--raw"))
        return usageError(context, "write", "give write --raw IN [--write-pin]");
    const QString in = args[1];
    if (const int status = checkInputFile(context, "write", in); status != kExitDone) return status;
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        context.err << "orvo write: " << in << ": cannot be read: " << file.errorString() << "\n";
        return kExitInputMissing;
    }
    if (file.size() != kImageSize) {
        context.err << "orvo write: " << in << ": not a device image: it has " << file.size()
                    << " bytes, an image has " << kImageSize << "; nothing was written to the unit\n";
        return kExitInputMissing;
    }
    const QByteArray image = file.read(kImageSize);
    if (image.size() != kImageSize) {
        context.err << "orvo write: " << in << ": cannot be read: " << file.errorString() << "\n";
        return kExitInputMissing;
    }
    ConfigBuffer buffer;
    buffer.reset();
    buffer.image().write(0, image);
    UnitConnection unit(context);
    TransferControl control;
    control.progress = terminalProgress(context, "Writing to the unit (blocks)");
    const int result = WriteAll(unit.link(), buffer, writePin, control);
    endProgress(context);
    if (result == kNoLink) return unit.noUnit(context, "write");
    if (result != kLinkOk) {
        context.err << "orvo write: the write to the unit was incomplete: not every block was acknowledged, so the "
                       "unit may now hold a mix of old and new settings. Check the connection and write again.\n";
        return kExitUnitFailed;
    }
    context.out << "Wrote " << in << " to the unit" << (writePin ? ", with its PIN" : ", PIN left as it was")
                << ". Run 'orvo reboot' so the unit starts with it.\n";
    return kExitDone;
}

}  // namespace orvo::cli
