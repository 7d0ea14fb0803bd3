#include "ConfigCommands.h"

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "FileBatch.h"
#include "FileConversion.h"
#include "InputFiles.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"

namespace orvo::cli {
namespace {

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

FileOutcome checkFile(CommandContext& context, const QString& input, const QString&) {
    HeadlessForm form;
    StderrPrompts prompts(context.err);
    ConfigurationEditor editor(form, prompts);
    ConfigBuffer buffer;
    const Loaded loaded = loadInput(context, "check", input, editor, buffer);
    if (loaded.status != kExitDone) return {loaded.status, {}, {}};
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, "check", input, loaded);
        context.err << "\n";
    }
    return {loaded.result == ApplyResult::Complete ? kExitDone : kExitRejected, resultWord(loaded.result), {}};
}

FileOutcome convertOne(CommandContext& context, const QString& input, const QString& output) {
    ConfigBuffer buffer;
    HeadlessForm form;
    const int status = convertFile(context, "convert", input, output, buffer, form);
    if (status != kExitDone) return {status, {}, {}};
    return {kExitDone, {}, QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), buffer.usedLength())};
}

FileOutcome imageOne(CommandContext& context, const QString& input, const QString& output) {
    ConfigBuffer buffer;
    HeadlessForm form;
    const int status = convertFile(context, "image", input, output, buffer, form);
    if (status != kExitDone) return {status, {}, {}};
    return {kExitDone, {}, QByteArray(reinterpret_cast<const char*>(buffer.image().data()), kImageSize)};
}

// One file as ever (check prints its verdict alone), or a batch.
int runFileCommand(CommandContext& context, const char* command, bool writes, const QString& suffix,
                   const FileStep& step) {
    FileArguments files;
    if (!parseFileArguments(context, command, writes, files)) return kExitUsage;
    if (files.batch()) {
        // The value lists are read once for the batch; a bad file of lists stops it before the first file.
        QString lists;
        if (!valueListsPath(context, command, lists)) return kExitInputMissing;
        return runFileBatch(context, command, files, suffix, step);
    }
    const FileOutcome outcome = runOneFile(context, command, files.inputs.first(), files.output, step);
    if (!writes && !outcome.verdict.isEmpty()) context.out << outcome.verdict << "\n";
    return outcome.status;
}

}  // namespace

int runCheck(CommandContext& context) { return runFileCommand(context, "check", false, {}, checkFile); }

int runConvert(CommandContext& context) {
    return runFileCommand(context, "convert", true, QStringLiteral(".Orvo"), convertOne);
}

int runImage(CommandContext& context) { return runFileCommand(context, "image", true, QStringLiteral(".img"), imageOne); }

}  // namespace orvo::cli
