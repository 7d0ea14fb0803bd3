// orvo-programmer: the desktop programmer for the ORVO unit.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include "device/HidLibrary.h"
#include "startup/ProgramWindows.h"

namespace {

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
    QApplication app(argc, argv);
    const orvo::HidLibrary hidLibrary;
    QCoreApplication::setApplicationName("orvo-programmer");
    QCoreApplication::setApplicationVersion(ORVO_VERSION_TEXT);

    // One optional argument: the configuration directory. --trace logs the link and transfers.
    QStringList arguments = app.arguments().mid(1);
    if (arguments.removeAll("--trace") > 0) QLoggingCategory::setFilterRules("orvo.*=true");

    orvo::StartupOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.templateDir = templateDirectory();
    options.versionText = ORVO_VERSION_TEXT;
    options.arguments = arguments;
    orvo::ProgramWindows windows(options);
    windows.startWindow().show();
    return app.exec();
}
