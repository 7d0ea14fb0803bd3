// orvo-programmer: opens the editor window directly until the start window and the password
// check take over the start.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>

#include "editor/TfrmMain.h"
#include "startup/WorkingFolders.h"

namespace {

// The shipped templates lie in the installation's share folder, or beside the program.
QString templateDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath(QStringLiteral("../share/orvo-programmer")), program.path()}) {
        if (QFileInfo(QDir(candidate).filePath(QStringLiteral("Values.i"))).isFile()) return QDir(candidate).absolutePath();
    }
    return {};
}

// The per-user application directory, with the value lists copied from the templates.
QString preparedAppDirectory() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const orvo::WorkingFolders folders = orvo::prepareWorkingFolders(orvo::platformRoots(programDir));
    const QString templates = templateDirectory();
    if (!templates.isEmpty()) orvo::copyTemplates(templates, folders.appDir, QCoreApplication::applicationVersion());
    return folders.appDir;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvo-programmer"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption appDirOption(QStringLiteral("app-dir"),
                                          QStringLiteral("Directory holding Values.ini (default: the per-user data folder)."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption traceOption(QStringLiteral("trace"), QStringLiteral("Log the link and transfer traces."));
    parser.addOption(appDirOption);
    parser.addOption(traceOption);
    parser.process(app);
    if (parser.isSet(traceOption)) QLoggingCategory::setFilterRules(QStringLiteral("orvo.*=true"));

    QString appDir = parser.value(appDirOption);
    if (appDir.isEmpty()) {
        appDir = preparedAppDirectory();
    } else if (!QFileInfo(appDir).isDir()) {
        std::fprintf(stderr, "orvo-programmer: --app-dir %s is no directory; give the folder that holds Values.ini.\n",
                     qPrintable(appDir));
        return 64;
    }
    const QString values = QDir(appDir).filePath(QStringLiteral("Values.ini"));
    if (!QFileInfo(values).isFile())
        std::fprintf(stderr, "orvo-programmer: %s is missing; the drop-down lists stay empty.\n", qPrintable(values));

    orvo::TfrmMain window(appDir);
    window.show();
    return app.exec();
}
