#include "FileBatch.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "BatchProgress.h"
#include "ExitStatus.h"
#include "Usage.h"

namespace orvo::cli {
namespace {

// The option's value taken out of `args`; false when the option is there without a value.
bool takeOption(QStringList& args, const QString& option, QString& value) {
    const qsizetype at = args.indexOf(option);
    if (at < 0) return true;
    if (at + 1 >= args.size()) return false;
    value = args.takeAt(at + 1);
    args.removeAt(at);
    return true;
}

QString statusWord(int status) {
    switch (status) {
    case kExitDone:
        return QStringLiteral("done");
    case kExitRejected:
        return QStringLiteral("refused");
    case kExitInputMissing:
        return QStringLiteral("unreadable");
    case kExitOutputFailed:
        return QStringLiteral("not written");
    }
    return QStringLiteral("failed");
}

// The files where the batch would write; empty, with the usage error printed, when two inputs
// would share an output or an output would replace an input.
QStringList batchOutputs(CommandContext& context, const char* command, const FileArguments& files,
                         const QString& suffix) {
    if (files.outputDir.isEmpty()) return QStringList(files.inputs.size(), QString());
    QHash<QString, QString> inputOf;  // output (absolute) -> the input that makes it
    for (const QString& input : files.inputs) inputOf.insert(QFileInfo(input).absoluteFilePath(), QString());
    QStringList outputs;
    for (const QString& input : files.inputs) {
        const QString output = QDir(files.outputDir).filePath(QFileInfo(input).completeBaseName() + suffix);
        const QString key = QFileInfo(output).absoluteFilePath();
        if (const auto taken = inputOf.constFind(key); taken != inputOf.cend()) {
            usageError(context, command,
                       taken->isEmpty() ? QStringLiteral("%1 would replace the input file %2; give another -d OUTDIR")
                                              .arg(output, QDir::toNativeSeparators(key))
                                        : QStringLiteral("%1 and %2 would both be written to %3; rename one")
                                              .arg(*taken, input, output));
            return {};
        }
        inputOf.insert(key, input);
        outputs << output;
    }
    return outputs;
}

}  // namespace

bool parseFileArguments(CommandContext& context, const char* command, bool writes, FileArguments& parsed) {
    QStringList args = context.args;
    const QString expected = writes ? QStringLiteral("expected FILE -o OUT, or FILE... -d OUTDIR")
                                    : QStringLiteral("expected one or more configuration files");
    if (writes && (!takeOption(args, QStringLiteral("-o"), parsed.output) ||
                   !takeOption(args, QStringLiteral("-d"), parsed.outputDir))) {
        usageError(context, command, expected);
        return false;
    }
    const bool optionLeft = std::any_of(args.cbegin(), args.cend(), [](const QString& arg) { return arg.startsWith('-'); });
    const bool oneTarget = !writes || (parsed.output.isEmpty() != parsed.outputDir.isEmpty());
    if (args.isEmpty() || optionLeft || !oneTarget || (!parsed.output.isEmpty() && args.size() != 1)) {
        usageError(context, command,
                   args.size() > 1 && !parsed.output.isEmpty() ? QStringLiteral("several files take -d OUTDIR, not -o")
                                                               : expected);
        return false;
    }
    parsed.inputs = args;
    return true;
}

int runFileBatch(CommandContext& context, const char* command, const FileArguments& files, const QString& suffix,
                 const FileStep& step) {
    const QStringList outputs = batchOutputs(context, command, files, suffix);
    if (outputs.isEmpty()) return kExitUsage;
    if (!files.outputDir.isEmpty() && !QDir().mkpath(files.outputDir)) {
        context.err << "orvo " << command << ": " << files.outputDir
                    << ": the output folder cannot be created; check its parent folder\n";
        return kExitOutputFailed;
    }
    BatchProgress progress(context.out, context.err, files.inputs.size());
    int worst = kExitDone;
    for (qsizetype i = 0; i < files.inputs.size(); ++i) {
        QString messages;
        QTextStream err(&messages);
        QString unused;
        QTextStream out(&unused);
        CommandContext fileContext{context.args, context.port, context.appDir, context.verbose, out, err};
        const FileOutcome outcome = step(fileContext, files.inputs[i], outputs[i]);
        err.flush();
        if (!messages.isEmpty()) progress.printErr(messages);
        QString verdict = outcome.verdict;
        if (verdict.isEmpty())
            verdict = outcome.status == kExitDone && !outputs[i].isEmpty() ? QStringLiteral("written to %1").arg(outputs[i])
                                                                            : statusWord(outcome.status);
        progress.printOut(files.inputs[i] + ": " + verdict + "\n");
        progress.advance();
        worst = std::max(worst, outcome.status);
    }
    return worst;
}

}  // namespace orvo::cli
