/*
 * Applies a configuration file to a headless editor, collects it back into the buffer as the
 * editor saves it, and names on standard error what did not survive. Both convertFile overloads
 * load the input, one on a fresh editor over a form and one on the run's editor started afresh.
 * Both then hand the result to convertLoaded, which refuses any apply that was not complete and
 * then collects. When the collected stream differs from the stream as read, storedValues compares
 * the two record by record.
 */
#include "FileConversion.h"

#include <map>
#include <utility>
#include <vector>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"

namespace orvo::cli {
namespace {

using RecordKey = std::pair<uint16_t, uint8_t>;  // parameter id, element index

// The data of every record of the stream; of a record given twice the later copy, as apply
// keeps it.
std::map<RecordKey, QByteArray> storedValues(ConfigBuffer& buffer) {
    std::map<RecordKey, QByteArray> values;
    // Rewinds first so the records are read from the start of the stream.
    buffer.rewind();
    QByteArray record;
    while (buffer.nextRecord(record) > 0) {
        // Records under three bytes carry no id and index and are skipped.
        if (record.size() < 3) continue;
        // The parameter id is two bytes, low byte first, followed by a one-byte element index, and
        // the rest is data. The record 34 12 02 AA gives the key {0x1234, 2} with data AA.
        values[{uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8), uint8_t(record[2])}] = record.mid(3);
    }
    return values;
}

QByteArrayView streamOf(const ConfigBuffer& buffer) {
    // Only the used part of the stream is compared.
    return QByteArrayView(buffer.streamBytes(), buffer.usedLength());
}

// Values the editor cannot show are kept as stored; should any stored value still be written
// differently, it is named.
void warnAboutChangedValues(CommandContext& context, const char* command, const QString& input,
                            const std::map<RecordKey, QByteArray>& before, ConfigBuffer& after) {
    const std::map<RecordKey, QByteArray> written = storedValues(after);
    for (const auto& [key, data] : written) {
        const auto stored = before.find(key);
        // The version record is skipped, and so is any record the input did not hold. Only a
        // record present in both with different bytes is named.
        if (key.first == kVersionRecordId || stored == before.end() || stored->second == data) continue;
        context.err << "orvo " << command << ": " << input << ": warning: parameter 0x"
                    << QString::number(key.first, 16).rightJustified(4, u'0').toUpper();
        if (key.second > 0) context.err << " element " << key.second;
        context.err << " is written as " << data.toHex(' ') << " instead of " << stored->second.toHex(' ')
                    << "; the editor does not keep the stored value\n";
    }
}

// The loaded file collected as the editor saves it.
int convertLoaded(CommandContext& context, const char* command, const QString& input, const QString& output,
                  ConfigBuffer& buffer, ConfigurationEditor& editor, const Loaded& loaded) {
    // A failed load has already printed its reason.
    if (loaded.status != kExitDone) return loaded.status;
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, command, input, loaded);
        context.err << "; nothing written\n";
        return kExitRejected;
    }
    warnAboutKeptValues(context, command, input, editor.keptValues());
    // This is taken before collect overwrites `buffer`, so the stream as read can be compared with
    // the collected one.
    ConfigBuffer read = buffer;
    std::vector<EncodingFailure> failures;
    // On failure, `failures` holds one entry per parameter that could not be encoded, and each is
    // printed below.
    if (editor.collect(buffer, &failures)) {
        // A file written as it was read has no value written differently.
        if (streamOf(read) != streamOf(buffer)) warnAboutChangedValues(context, command, input, storedValues(read), buffer);
        return kExitDone;
    }
    for (const EncodingFailure& failure : failures) {
        context.err << "orvo " << command << ": " << input << ": cannot encode parameter 0x"
                    << QString::number(failure.parameterId, 16).rightJustified(4, u'0').toUpper();
        if (!failure.control.isEmpty()) context.err << " (" << failure.control << ")";
        context.err << ": " << failure.reason << "\n";
    }
    context.err << "orvo " << command << ": nothing written to " << output << "\n";
    return kExitRejected;
}

}  // namespace

int convertFile(CommandContext& context, const char* command, const QString& input, const QString& output,
                ConfigBuffer& buffer, HeadlessForm& form) {
    StderrPrompts prompts(context.err);
    // A fresh editor is used for each call, asking its questions on standard error.
    ConfigurationEditor editor(form, prompts);
    const Loaded loaded = loadInput(context, command, input, editor, buffer);
    return convertLoaded(context, command, input, output, buffer, editor, loaded);
}

int convertFile(CommandContext& context, const char* command, const QString& input, const QString& output,
                ConfigBuffer& buffer, EditorRun& run) {
    // The run is prepared first; its failure is returned before the input is read.
    if (const int status = run.prepare(context, command); status != kExitDone) return status;
    ConfigurationEditor& editor = run.startFile(context);
    const Loaded loaded = applyInput(context, command, input, editor, buffer);
    return convertLoaded(context, command, input, output, buffer, editor, loaded);
}

}  // namespace orvo::cli
