// orvo-programmer: the desktop programmer for the ORVO unit.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>
#include <memory>

#include "device/HidLibrary.h"
#include "settings/FileNameBytes.h"
#include "settings/SystemErrors.h"
#include "startup/DemoMode.h"
#include "startup/QtGermanTexts.h"
#include "startup/ProgramIcon.h"
#include "startup/ProgramWindows.h"

namespace {

constexpr int kExitUsage = 64;
constexpr int kExitInputMissing = 66;
constexpr int kExitCannotWrite = 73;

// The shipped templates: in an installed program beside it in ../share/orvo-programmer, in the
// build tree next to the executable.
QString templateDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("../share/orvo-programmer"), program.path()}) {
        if (QFileInfo(QDir(candidate).filePath("Values.i")).isFile()) return QDir(candidate).absolutePath();
    }
    return program.path();
}

}  // namespace

int main(int argc, char** argv) {
    // The one argument is a folder name: one that is not UTF-8 would become another folder.
    for (int i = 1; i < argc; ++i) {
        if (orvo::isLosslessFileName(argv[i])) continue;
        std::fprintf(stderr, "orvo-programmer: argument %d (%s) is not UTF-8 text; rename the folder\n", i,
                     qPrintable(orvo::printableFileName(argv[i])));
        return kExitUsage;
    }
    orvo::reportFileSizeLimitAsError();
    QApplication app(argc, argv);
    const orvo::HidLibrary hidLibrary;
    QCoreApplication::setApplicationName("orvo-programmer");
    QCoreApplication::setApplicationVersion(ORVO_VERSION_TEXT);
    QApplication::setWindowIcon(orvo::programIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription("The desktop programmer for ORVO social-alarm units.");
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption demo("demo", "Run with an emulated unit inside the program; no device is opened.");
    const QCommandLineOption trace("trace", "Trace the link and the transfers on standard error.");
    parser.addOptions({demo, trace});
    parser.addPositionalArgument("directory", "The folder for configuration files during this run.", "[DIRECTORY]");
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "orvo-programmer: %s; see orvo-programmer --help\n", qPrintable(parser.errorText().chopped(parser.errorText().endsWith('.') ? 1 : 0)));
        return kExitUsage;
    }
    if (parser.isSet(helpOption)) parser.showHelp(0);
    if (parser.isSet(versionOption)) parser.showVersion();
    if (parser.isSet(trace)) QLoggingCategory::setFilterRules("orvo.*=true");
    orvo::installQtGermanTexts(app);

    orvo::StartupOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.templateDir = templateDirectory();
    options.versionText = ORVO_VERSION_TEXT;
    options.arguments = parser.positionalArguments();
    options.demo = parser.isSet(demo);

    std::unique_ptr<orvo::sim::DemoUnit> demoUnit;
    if (options.demo) {
        QString error;
        demoUnit = orvo::startDemoUnit(options.templateDir, error);
        if (!demoUnit) {
            std::fprintf(stderr, "orvo-programmer: %s\n", qPrintable(error));
            return kExitInputMissing;
        }
    }

    orvo::ProgramWindows windows(options);
    if (!windows.started()) return kExitCannotWrite;
    windows.startWindow().show();
    return app.exec();
}
