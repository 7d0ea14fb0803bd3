#include "startup/DesktopProgram.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "device/HidLibrary.h"
#include "settings/FileNameBytes.h"
#include "startup/DemoMode.h"
#include "startup/ProgramIcon.h"
#include "startup/ProgramWindows.h"
#include "startup/QtGermanTexts.h"

namespace orvo {

namespace {

// Calls `call` once, right after the widget's first paint has been done.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& widget, std::function<void()> call) : QObject(&widget), call_(std::move(call)) {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && call_) {
            QTimer::singleShot(0, this, [call = std::move(call_)] { call(); });
            call_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> call_;
};

void callAfterFirstPaint(QWidget& widget, const std::function<void()>& call) { new FirstPaint(widget, call); }

constexpr int kExitUsage = 64;
constexpr int kExitInputMissing = 66;
constexpr int kExitCannotWrite = 73;
constexpr int kExitNoDisplay = 69;

// The shipped templates: in an installed program beside it in ../share/orvo-programmer, in the
// build tree next to the executable.
QString templateDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("../share/orvo-programmer"), program.path()}) {
        if (QFileInfo(QDir(candidate).filePath("Values.i")).isFile()) return QDir(candidate).absolutePath();
    }
    return program.path();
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
        // One argument, either kind: the two halves of the usage line "[DIRECTORY | FILE.Orvo]".
        parser.addPositionalArgument("DIRECTORY", "A folder: the folder for configuration files during this run.",
                                     "[DIRECTORY");
        parser.addPositionalArgument("FILE.Orvo",
                                     "A configuration file: the program asks for the password as "
                                     "\"Profi Programmierung\" does, then the editor opens with the file.",
                                     "| FILE.Orvo]");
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

int refuseArgumentsThatAreNotText(int argc, char** argv) {
    // The one argument names a folder or a file: one that is not UTF-8 would name another.
    for (int i = 1; i < argc; ++i) {
        if (isLosslessFileName(argv[i])) continue;
        std::fprintf(stderr, "orvo-programmer: argument %d (%s) is not UTF-8 text; rename the file or folder\n", i,
                     qPrintable(printableFileName(argv[i])));
        return kExitUsage;
    }
    return 0;
}

int refuseStartWithoutDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a display Qt ends the program with an abort and a core dump; a platform chosen
    // by QT_QPA_PLATFORM or -platform (offscreen, eglfs, ...) needs none, and a Wayland session
    // is found by its socket without WAYLAND_DISPLAY.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) return 0;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0"))) return 0;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) return 0;
    }
    std::fprintf(stderr,
                 "orvo-programmer: there is no display to show its windows on (neither DISPLAY nor WAYLAND_DISPLAY "
                 "is set); start it in a desktop session, or use orvo on the command line\n");
    return kExitNoDisplay;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return 0;
#endif
}

bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (qstrcmp(argv[i], option) == 0) return true;
        }
    }
    return false;
}

int answerHelpOrVersion(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    nameProgram();
    return ProgramCommandLine().parse(core) ? 0 : kExitUsage;
}

int runDesktopProgram(QApplication& app, const std::function<void()>& painted) {
    const HidLibrary hidLibrary;
    nameProgram();
    QApplication::setWindowIcon(programIcon());

    ProgramCommandLine commandLine;
    if (!commandLine.parse(app)) return kExitUsage;
    const QCommandLineParser& parser = commandLine.parser;
    const QCommandLineOption& trace = commandLine.trace;
    const QCommandLineOption& demo = commandLine.demo;
    if (parser.isSet(trace)) QLoggingCategory::setFilterRules("orvo.*=true");
    installQtGermanTexts(app);

    StartupOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.templateDir = templateDirectory();
    options.versionText = ORVO_VERSION_TEXT;
    options.arguments = parser.positionalArguments();
    options.demo = parser.isSet(demo);

    std::unique_ptr<sim::DemoUnit> demoUnit;
    if (options.demo) {
        QString error;
        demoUnit = startDemoUnit(options.templateDir, error);
        if (!demoUnit) {
            std::fprintf(stderr, "orvo-programmer: %s\n", qPrintable(error));
            return kExitInputMissing;
        }
    }

    ProgramWindows windows(options);
    if (!windows.started()) return kExitCannotWrite;
    if (!windows.valueListsServe()) return kExitInputMissing;
    if (painted) callAfterFirstPaint(windows.startWindow(), painted);
    windows.show();
    return app.exec();
}

}  // namespace orvo
