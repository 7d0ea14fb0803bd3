#pragma once
// The file commands' two forms: one file (FILE, or FILE -o OUT) exactly as ever, or a batch
// (FILE... [-d OUTDIR]) run in one process: one line per file on standard output, the files
// after a bad one still done, the exit status of the worst file, and a progress bar on standard
// error when it is a terminal and the batch takes a while.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "CommandContext.h"

namespace orvo::cli {

struct FileArguments {
    QStringList inputs;
    QString output;     // -o OUT: the one file's output
    QString outputDir;  // -d OUTDIR: the batch's folder; every output is named after its input
    bool batch() const { return inputs.size() > 1 || !outputDir.isEmpty(); }
};

// FILE... for a command that writes nothing; FILE -o OUT or FILE... -d OUTDIR for one that
// writes. Prints the usage error and returns false when the arguments fit neither.
bool parseFileArguments(CommandContext& context, const char* command, bool writes, FileArguments& parsed);

// What one file came to: an exit status, the word that the batch's line gives for it (empty:
// the status's own word, "written to OUT" for a written file), and the bytes of its output,
// which the caller writes (atomically) when the status is done.
struct FileOutcome {
    int status = 0;
    QString verdict;
    QByteArray output;  // empty: the step wrote nothing, or wrote its output itself
};

// Does one file: `output` is empty for a command that writes nothing. Messages go to
// `context.err`, which the batch keeps apart from its progress bar.
using FileStep = std::function<FileOutcome(CommandContext& context, const QString& input, const QString& output)>;

// One file: runs the step and writes its output; returns the exit status.
FileOutcome runOneFile(CommandContext& context, const char* command, const QString& input, const QString& output,
                       const FileStep& step);

// Runs `step` on every input, outputs named INPUT's base name + `suffix` in the output folder
// (created when missing). Outputs that two inputs share, or that would replace an input, are a
// usage error before any file is touched. The outputs are written in the background while the
// next files are worked on (each write atomic and on disk before its line is printed). Returns
// the highest exit status of the files.
int runFileBatch(CommandContext& context, const char* command, const FileArguments& files, const QString& suffix,
                 const FileStep& step);

}  // namespace orvo::cli
