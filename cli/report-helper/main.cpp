// orvo-report: the helper that runs "orvo report". It alone of the command line links Qt Gui
// and PrintSupport (the report draws with the platform's fonts); it runs offscreen, so it needs
// no display. orvo starts it with its own arguments.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "CommandLine.h"
#include "ReportCommand.h"

using namespace orvo::cli;

namespace {

// Only the command's handler is needed: orvo has answered --help and checked the command name.
const CommandEntry kReportCommands[] = {
    {"report", "", "", runReportFiles},
};

// The GUI application asks for the session's runtime folder and warns when there is none (a
// cron job, a shell over SSH). The report leaves nothing there: a private folder of its own does.
std::unique_ptr<QTemporaryDir> provideRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return nullptr;
    auto folder = std::make_unique<QTemporaryDir>();  // created for this user only (0700)
    if (folder->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> runtimeFolder = provideRuntimeFolder();
    const QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(ORVO_VERSION_TEXT);
    return runCommandLine(kReportCommands);
}
