// read and write: the unit's whole configuration, as a configuration file or as a device image.

#include <QFile>

#include "BackupSupport.h"
#include "ConfigurationInput.h"
#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "InputFiles.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/ProgrammingLog.h"
#include "form/Prompts.h"
#include "unit/UnitBeforeWrite.h"
#include "unit/WriteJob.h"
#include "unit/UnitReadFile.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/RecordNames.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"

namespace orvo::cli {
namespace {

// Reads the unit into `buffer`; kExitDone or the status already explained on stderr.
int readUnit(CommandContext& context, UnitConnection& unit, ConfigBuffer& buffer, const QString& out) {
    // Progress is shown on the terminal in blocks while ReadAll runs.
    TransferControl control;
    control.progress = terminalProgress(context, "Reading from the unit (blocks)");
    const int result = ReadAll(unit.link(), buffer, control);
    // Progress ends before any result is examined, so each message below is printed after it.
    endProgress(context);
    if (result == kNoLink) return unit.noUnit(context, "read");
    // Any result other than kNoLink or kLinkOk counts as an incomplete read, and nothing is
    // written.
    if (result == kLinkOk) return kExitDone;
    context.err << "orvo read: the read from the unit was incomplete (a reply was missing or damaged, or the "
                   "unit lacks too many blocks); "
                << out << " was not written. Check the connection and read again.\n";
    return kExitUnitFailed;
}

int readRaw(CommandContext& context, const QString& out) {
    UnitConnection unit(context);
    ConfigBuffer buffer;
    // The buffer is reset before the read fills it.
    buffer.reset();
    if (const int status = readUnit(context, unit, buffer, out); status != kExitDone) return status;
    // The raw read writes the unit's image bytes as they came, with no value lists or editor
    // involved.
    const QByteArray image = buffer.image().bytes();
    QString reason;
    if (!writeFile(out, reinterpret_cast<const uint8_t*>(image.constData()), int(image.size()), &reason)) {
        context.err << "orvo read: cannot write " << out << " (" << reason << ").\n";
        return kExitOutputFailed;
    }
    context.out << "Read the unit's configuration into " << out << " (" << image.size() << " bytes).\n";
    return kExitDone;
}

// Values the editor cannot show are kept as the unit holds them; should a value of the unit
// still be saved differently, its field is named.
void warnAboutValuesNotKept(CommandContext& context, const QByteArray& fromUnit, const DeviceImage& saved) {
    QStringList names;
    // Each byte of the image from the unit is compared with the same offset of the saved image, so
    // `saved` must cover every offset of `fromUnit`.
    for (int at = 0; at < fromUnit.size(); ++at) {
        if (uint8_t(fromUnit[at]) == saved.data()[at]) continue;
        // Offsets that belong to no record, or to records that do not reach the unit, are skipped.
        const std::optional<RecordKey> key = recordAtImageOffset(at);
        // The server's IP form and the command slots are rebuilt from other fields.
        if (!key || !reachesUnit(*key) || key->first == 0x0605 || key->first == 0xF004) continue;
        const QString name = recordName(key->first, key->second);
        // A field whose bytes differ at several offsets is named only once, and fields without a
        // name are left out.
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    for (const QString& name : names)
        context.err << "orvo read: warning: " << name
                    << ": the editor does not keep the unit's value; the file holds the value the editor shows\n";
}

// The editor's Read and Save: the image applied to the controls, collected and written.
int readConfiguration(CommandContext& context, const QString& out) {
    QString lists;
    // The value lists are checked before connecting, so a missing lists file fails without
    // contacting the unit.
    if (!valueListsPath(context, "read", lists)) return kExitInputMissing;
    UnitConnection unit(context);
    ConfigBuffer buffer;
    buffer.reset();
    if (const int status = readUnit(context, unit, buffer, out); status != kExitDone) return status;
    // The unit's bytes are copied before configurationOfRead works on the buffer, so the later
    // comparison sees the image exactly as it was read.
    const QByteArray fromUnit = buffer.image().bytes();
    std::vector<EncodingFailure> failures;
    std::vector<KeptValue> kept;
    // Only Done goes on to write the file; the other two outcomes return without writing.
    switch (configurationOfRead(lists, buffer, &failures, &kept)) {
    case ReadFileResult::Done:
        break;
    case ReadFileResult::NotTakenOver:
        context.err << "orvo read: the unit's configuration could not be taken over whole; " << out
                    << " was not written.\n";
        return kExitUnitFailed;
    case ReadFileResult::NotEncoded:
        for (const EncodingFailure& failure : failures)
            context.err << "orvo read: cannot store " << failure.control << ": " << failure.reason << "\n";
        context.err << "orvo read: " << out << " was not written.\n";
        return kExitRejected;
    }
    // Warnings about values kept as the unit holds them come first, then those about values the
    // file saves differently.
    warnAboutKeptValues(context, "read", out, kept);
    warnAboutValuesNotKept(context, fromUnit, buffer.image());
    QString reason;
    if (!writeConfigFile(out, buffer, &reason)) {
        context.err << "orvo read: cannot write " << out << " (" << reason << ").\n";
        return kExitOutputFailed;
    }
    // The unit is named by the serial number its handshake gave.
    context.out << "Read the configuration of the unit " << unit.link().handshakeSerial() << " into " << out << ".\n";
    return kExitDone;
}

}  // namespace

int runRead(CommandContext& context) {
    const QStringList& args = context.args;
    // Exactly two arguments are accepted, with the option first: "--raw OUT" or "-o OUT.Orvo".
    if (args.size() == 2 && args[0] == QLatin1String("--raw")) return readRaw(context, args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("-o")) return readConfiguration(context, args[1]);
    return usageError(context, "read", "give read -o OUT.Orvo or read --raw OUT");
}

}  // namespace orvo::cli
