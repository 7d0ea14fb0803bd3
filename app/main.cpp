// orvo-programmer: the desktop programmer for the ORVO unit.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>
#include <memory>

#include "device/HidLibrary.h"
#include "startup/DemoMode.h"
#include "startup/QtGermanTexts.h"
#include "startup/ProgramIcon.h"
#include "startup/ProgramWindows.h"

namespace {

constexpr int kExitUsage = 64;
constexpr int kExitInputMissing = 66;

// The shipped templates: in an installed program beside it in ../share/orvo-programmer, in the
// build tree next to the executable.
QString templateDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("../share/orvo-programmer"), program.path()}) {
        if (QFileInfo(QDir(candidate).filePath("Values.i")).isFile()) return QDir(candidate).absolutePath();
    }
    return program.path();
}

// --help and --version print and end the program; they need no display, so they are answered
// by a core application before the GUI application (which aborts without one) is made.
bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (qstrcmp(argv[i], option) == 0) return true;
        }
    }
    return false;
}

struct ProgramCommandLine {
    QCommandLineParser parser;
    QCommandLineOption demo{"demo", "Run with an emulated unit inside the program; no device is opened."};
    QCommandLineOption trace{"trace", "Trace the link and the transfers on standard error."};

    ProgramCommandLine() {
        parser.setApplicationDescription("The desktop programmer for ORVO social-alarm units.");
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({demo, trace});
        parser.addPositionalArgument("directory", "The folder for configuration files during this run.",
                                     "[DIRECTORY]");
    }

    // Parses the application's arguments; prints help or version and ends the program when
    // asked; false after printing a usage error.
    bool parse(const QCoreApplication& app) {
        if (!parser.parse(app.arguments())) {
            const QString error = parser.errorText();
            std::fprintf(stderr, "orvo-programmer: %s; see orvo-programmer --help\n",
                         qPrintable(error.endsWith('.') ? error.chopped(1) : error));
            return false;
        }
        if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
        if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
        return true;
    }
};

void nameProgram() {
    QCoreApplication::setApplicationName("orvo-programmer");
    QCoreApplication::setApplicationVersion(ORVO_VERSION_TEXT);
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication core(argc, argv);
        nameProgram();
        return ProgramCommandLine().parse(core) ? 0 : kExitUsage;
    }
    QApplication app(argc, argv);
    const orvo::HidLibrary hidLibrary;
    nameProgram();
    QApplication::setWindowIcon(orvo::programIcon());

    ProgramCommandLine commandLine;
    if (!commandLine.parse(app)) return kExitUsage;
    const QCommandLineParser& parser = commandLine.parser;
    if (parser.isSet(commandLine.trace)) QLoggingCategory::setFilterRules("orvo.*=true");
    orvo::installQtGermanTexts(app);

    orvo::StartupOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.templateDir = templateDirectory();
    options.versionText = ORVO_VERSION_TEXT;
    options.arguments = parser.positionalArguments();
    options.demo = parser.isSet(commandLine.demo);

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
    windows.startWindow().show();
    return app.exec();
}
