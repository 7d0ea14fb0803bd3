/*
 * Runs the report command in a separate helper executable. helperPath looks for it relative to
 * orvo's own directory, and runReport hands it orvo's arguments and standard channels, then
 * returns the helper's exit code as orvo's.
 */
#include "ReportLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "ExitStatus.h"

namespace orvo::cli {
namespace {

// The helper: in the package under libexec (ORVO_REPORT_HELPER_INSTALLED, relative to orvo), in
// the build tree next to orvo.
QString helperPath() {
    // The installed location is tried before the build-tree location, and the first executable
    // candidate wins; none gives an empty path.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath(QStringLiteral(ORVO_REPORT_HELPER_INSTALLED)),
                                     program.filePath(QStringLiteral(ORVO_REPORT_HELPER_NAME))}) {
        if (QFileInfo(candidate).isExecutable()) return candidate;
    }
    return {};
}

}  // namespace

int runReport(CommandContext& context) {
    const QString helper = helperPath();
    if (helper.isEmpty()) {
        context.err << "orvo report: the report helper " << ORVO_REPORT_HELPER_NAME << " is missing beside "
                    << QDir::toNativeSeparators(QCoreApplication::applicationFilePath())
                    << "; reinstall the package\n";
        return kExitInputMissing;
    }
    // Flushing first makes orvo's own pending output appear before the helper writes to the same
    // channels.
    context.out.flush();
    context.err.flush();
    QProcess process;
    process.setProgram(helper);
    // mid(1) drops only the program name, so the helper receives the command word and every option
    // exactly as orvo got them.
    process.setArguments(QCoreApplication::arguments().mid(1));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    // waitForFinished(-1) waits without a timeout; a start failure or crash gives
    // kExitOutputFailed, and a normal exit passes the helper's code through unchanged.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        context.err << "orvo report: the report helper " << QDir::toNativeSeparators(helper)
                    << " did not finish: " << process.errorString() << "; nothing more written\n";
        return kExitOutputFailed;
    }
    return process.exitCode();
}

}  // namespace orvo::cli
