/*
 * The check, convert and image commands share runFileCommand. It parses the file arguments and
 * wraps a per-file step around one EditorRun, then runs either a batch or a single file. checkFile
 * applies the input and maps the ApplyResult to a verdict word and an exit status. convertOne and
 * imageOne call convertFile and return the stream or the image bytes in the outcome's third field.
 */
#include "ConfigCommands.h"

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "FileBatch.h"
#include "FileConversion.h"
#include "InputFiles.h"
#include "form/ConfigurationEditor.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"

namespace orvo::cli {
namespace {

// The switch names all three results; the return after it covers a value outside the enum.
QString resultWord(ApplyResult result) {
    switch (result) {
    case ApplyResult::Complete:
        return QStringLiteral("complete");
    case ApplyResult::Incomplete:
        return QStringLiteral("incomplete");
    case ApplyResult::UnknownVersion:
        return QStringLiteral("unknown-version");
    }
    return QStringLiteral("unknown-version");
}

FileOutcome checkFile(EditorRun& run, CommandContext& context, const QString& input) {
    // In a batch, prepare has already run once before the first file. A failing status ends this
    // file with no verdict.
    if (const int status = run.prepare(context, "check"); status != kExitDone) return {status, {}, {}};
    ConfigBuffer buffer;
    const Loaded loaded = applyInput(context, "check", input, run.startFile(context), buffer);
    if (loaded.status != kExitDone) return {loaded.status, {}, {}};
    // An incomplete or unknown-version file gets its explanation and a blank line on standard
    // error, and status kExitRejected. The verdict word is still returned.
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, "check", input, loaded);
        context.err << "\n";
    }
    return {loaded.result == ApplyResult::Complete ? kExitDone : kExitRejected, resultWord(loaded.result), {}};
}

FileOutcome convertOne(EditorRun& run, CommandContext& context, const QString& input, const QString& output) {
    ConfigBuffer buffer;
    const int status = convertFile(context, "convert", input, output, buffer, run);
    if (status != kExitDone) return {status, {}, {}};
    // Only the used part of the stream is returned, up to usedLength.
    return {kExitDone, {}, QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), buffer.usedLength())};
}

FileOutcome imageOne(EditorRun& run, CommandContext& context, const QString& input, const QString& output) {
    ConfigBuffer buffer;
    const int status = convertFile(context, "image", input, output, buffer, run);
    if (status != kExitDone) return {status, {}, {}};
    // The image is always the fixed kImageSize bytes, whatever the input held.
    return {kExitDone, {}, QByteArray(reinterpret_cast<const char*>(buffer.image().data()), kImageSize)};
}

// One file's work on the run's editor.
using RunStep = FileOutcome (*)(EditorRun& run, CommandContext& context, const QString& input, const QString& output);

// One file as ever (check prints its verdict alone), or a batch on one editor.
int runFileCommand(CommandContext& context, const char* command, bool writes, const QString& suffix,
                   RunStep runStep) {
    FileArguments files;
    if (!parseFileArguments(context, command, writes, files)) return kExitUsage;
    EditorRun run;
    // run is captured by reference, so every file of a batch goes through the same editor; run is
    // a local that outlives the step.
    const FileStep step = [&run, runStep](CommandContext& fileContext, const QString& input, const QString& output) {
        return runStep(run, fileContext, input, output);
    };
    if (files.batch()) {
        // The value lists are read once for the batch; a bad file of lists stops it before the first file.
        if (const int status = run.prepare(context, command); status != kExitDone) return status;
        return runFileBatch(context, command, files, suffix, step);
    }
    const FileOutcome outcome = runOneFile(context, command, files.inputs.first(), files.output, step);
    // writes is false only for check, so only check prints its verdict on standard output for a
    // single file.
    if (!writes && !outcome.verdict.isEmpty()) context.out << outcome.verdict << "\n";
    return outcome.status;
}

}  // namespace

int runCheck(CommandContext& context) {
    // checkFile has no output file, so the lambda drops the fifth argument.
    return runFileCommand(context, "check", false, {}, [](EditorRun& run, CommandContext& fileContext,
                                                          const QString& input, const QString&) {
        return checkFile(run, fileContext, input);
    });
}

int runConvert(CommandContext& context) {
    return runFileCommand(context, "convert", true, QStringLiteral(".Orvo"), convertOne);
}

int runImage(CommandContext& context) { return runFileCommand(context, "image", true, QStringLiteral(".img"), imageOne); }

}  // namespace orvo::cli
