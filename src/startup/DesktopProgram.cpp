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

int runDesktopProgram(QApplication& app, const std::function<void()>& painted) {
    const HidLibrary hidLibrary;
    QCoreApplication::setApplicationName("orvo-programmer");
    QCoreApplication::setApplicationVersion(ORVO_VERSION_TEXT);
    QApplication::setWindowIcon(programIcon());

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
    if (painted) callAfterFirstPaint(windows.startWindow(), painted);
    windows.startWindow().show();
    return app.exec();
}

}  // namespace orvo
