/*
 * Parses the file commands' arguments and runs a step on each input file, either singly through
 * runOneFile or as a batch through runFileBatch. Before a batch starts, batchOutputs maps each
 * input to an output under -d and rejects any clash. Each step runs on the calling thread with its
 * own message buffer, and its output bytes go to a thread pool that writes them. A deque keeps the
 * files in input order, so a file's line is printed only after that file's write is through. The
 * batch returns the highest status of any file.
 */
#include "FileBatch.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <deque>

#include "BatchProgress.h"
#include "ExitStatus.h"
#include "Usage.h"
#include "settings/AtomicFile.h"

namespace orvo::cli {
namespace {

// The option's value taken out of `args`; false when the option is there without a value.
bool takeOption(QStringList& args, const QString& option, QString& value) {
    // If the option is missing, `value` is left untouched and the result is true. Only a trailing
    // option fails: for args {"a","-o"}, at=1 and at+1=2 reaches the size, so the result is false.
    // Only the first occurrence is taken, so a repeated option is left in `args`.
    const qsizetype at = args.indexOf(option);
    if (at < 0) return true;
    if (at + 1 >= args.size()) return false;
    value = args.takeAt(at + 1);
    args.removeAt(at);
    return true;
}

// Gives the word for a batch line. A status not listed here, the usage status among them, reads
// "failed".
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
    // Without -d, each input gets an empty output. The step then writes nothing through the batch,
    // and lineOf shows the status word.
    if (files.outputDir.isEmpty()) return QStringList(files.inputs.size(), QString());
    QHash<QString, QString> inputOf;  // output (absolute) -> the input that makes it
    // All inputs go in first, with an empty value. This catches an output that would land on any
    // input, even a later one. In the map, an empty value marks an input, and a non-empty one is
    // the input that already claimed that output.
    for (const QString& input : files.inputs) inputOf.insert(QFileInfo(input).absoluteFilePath(), QString());
    QStringList outputs;
    for (const QString& input : files.inputs) {
        // completeBaseName drops only the last suffix. "a.b.Orvo" with suffix ".txt" gives
        // "a.b.txt", while "x.Orvo" and "x.bin" both become "x" + suffix and clash.
        const QString output = QDir(files.outputDir).filePath(QFileInfo(input).completeBaseName() + suffix);
        const QString key = QFileInfo(output).absoluteFilePath();
        if (const auto taken = inputOf.constFind(key); taken != inputOf.cend()) {
            usageError(context, command,
                       taken->isEmpty() ? QStringLiteral("%1 would replace the input file %2; give another -d OUTDIR")
                                              .arg(output, QDir::toNativeSeparators(key))
                                        : QStringLiteral("%1 and %2 would both be written to %3; rename one")
                                              .arg(*taken, input, output));
            // An empty list tells runFileBatch that the usage error is already printed.
            return {};
        }
        inputOf.insert(key, input);
        outputs << output;
    }
    return outputs;
}

// Each output is flushed to the disk before it replaces its file; a disk takes its time for
// that, so a batch has several writes under way while it works on the next files.
constexpr int kWritesUnderWay = 16;

void explainWriteFailure(QTextStream& err, const char* command, const QString& output, const QString& reason) {
    err << "orvo " << command << ": " << output << ": cannot be written (" << reason << ")\n";
}

// A background write: whether it went through, and else the system's reason.
struct WriteResult {
    bool written = false;
    QString reason;
};

// A file whose line waits for its output to reach the disk.
struct PendingFile {
    QString input;
    QString output;
    FileOutcome outcome;
    QString messages;
    QFuture<WriteResult> written;  // not started when there is nothing to write
};

// The step's own verdict wins when it gave one. Otherwise a done file with an output path reads
// "written to OUT", and a done file without -d reads "done".
QString lineOf(const PendingFile& file) {
    QString verdict = file.outcome.verdict;
    if (verdict.isEmpty())
        verdict = file.outcome.status == kExitDone && !file.output.isEmpty()
                      ? QStringLiteral("written to %1").arg(file.output)
                      : statusWord(file.outcome.status);
    return file.input + ": " + verdict + "\n";
}

}  // namespace

FileOutcome runOneFile(CommandContext& context, const char* command, const QString& input, const QString& output,
                       const FileStep& step) {
    // This is the single-file path. The write happens right after the step and only when the step
    // returned done with bytes; a failed write turns done into kExitOutputFailed.
    FileOutcome outcome = step(context, input, output);
    QString reason;
    if (outcome.status == kExitDone && !outcome.output.isEmpty() && !writeWholeFile(output, outcome.output, &reason)) {
        explainWriteFailure(context.err, command, output, reason);
        outcome.status = kExitOutputFailed;
    }
    return outcome;
}

bool parseFileArguments(CommandContext& context, const char* command, bool writes, FileArguments& parsed) {
    // The options are taken from a copy, so `context.args` stays whole for the step.
    QStringList args = context.args;
    const QString expected = writes ? QStringLiteral("expected FILE -o OUT, or FILE... -d OUTDIR")
                                    : QStringLiteral("expected one or more configuration files");
    if (writes && (!takeOption(args, QStringLiteral("-o"), parsed.output) ||
                   !takeOption(args, QStringLiteral("-d"), parsed.outputDir))) {
        usageError(context, command, expected);
        return false;
    }
    // Any argument left that starts with '-' is a usage error. This covers an unknown option, a
    // second -o or -d, and -o or -d given to a command that writes nothing.
    const bool optionLeft = std::any_of(args.cbegin(), args.cend(), [](const QString& arg) { return arg.startsWith('-'); });
    // A writing command needs exactly one of -o and -d.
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
    // The folder is created only after the clash check, so a refused batch creates nothing.
    if (!files.outputDir.isEmpty() && !QDir().mkpath(files.outputDir)) {
        context.err << "orvo " << command << ": " << files.outputDir
                    << ": the output folder cannot be created; check its parent folder\n";
        return kExitOutputFailed;
    }
    BatchProgress progress(context.out, context.err, files.inputs.size());
    QThreadPool writers;
    // At most kWritesUnderWay writes run at once.
    writers.setMaxThreadCount(kWritesUnderWay);
    std::deque<PendingFile> pending;
    int worst = kExitDone;
    // Prints the line of the first file once its write is through (`wait`: waits for it).
    const auto finishFirst = [&](bool wait) {
        PendingFile& file = pending.front();
        // Without `wait`, an unfinished write stops the printing here, which keeps the lines in
        // input order. A future that was never started, meaning nothing to write, never blocks.
        if (file.written.isValid() && !file.written.isFinished() && !wait) return false;
        // When the write is still running, result() blocks until it ends.
        if (file.written.isValid() && !file.written.result().written) {
            QTextStream err(&file.messages);
            explainWriteFailure(err, command, file.output, file.written.result().reason);
            file.outcome.status = kExitOutputFailed;
        }
        if (!file.messages.isEmpty()) progress.printErr(file.messages);
        progress.printOut(lineOf(file));
        progress.advance();
        // The worst status is taken only here, after a failed write has already raised the file's
        // status.
        worst = std::max(worst, file.outcome.status);
        pending.pop_front();
        return true;
    };
    for (qsizetype i = 0; i < files.inputs.size(); ++i) {
        PendingFile file{files.inputs[i], outputs[i], {}, {}, {}};
        QTextStream err(&file.messages);
        // In a batch, the step's standard output is dropped; only its messages and its line are
        // shown.
        QString unused;
        QTextStream out(&unused);
        // Each file gets a context whose err fills its own `messages`. Those messages are printed
        // together with the file's line instead of mixing with the progress bar.
        CommandContext fileContext{context.args, context.port, context.appDir, context.verbose, out, err};
        file.outcome = step(fileContext, file.input, file.output);
        // The flush moves the stream's buffered text into `messages` before `file` is moved into
        // the deque.
        err.flush();
        if (file.outcome.status == kExitDone && !file.outcome.output.isEmpty()) {
            // The bytes are moved out of the outcome into the task, and the path is captured by
            // value. The task owns both while the deque entry lives on.
            file.written = QtConcurrent::run(&writers, [path = file.output, bytes = std::move(file.outcome.output)] {
                WriteResult result;
                result.written = writeWholeFile(path, bytes, &result.reason);
                return result;
            });
        }
        pending.push_back(std::move(file));
        // Prints each leading file whose write is through. Once more than kWritesUnderWay files
        // wait, it blocks on the oldest: with 17 pending, the front is waited for, and after the
        // pop 16 remain and the loop stops at the first unfinished write.
        while (!pending.empty() && finishFirst(pending.size() > kWritesUnderWay)) {
        }
    }
    while (!pending.empty()) finishFirst(true);
    return worst;
}

}  // namespace orvo::cli
