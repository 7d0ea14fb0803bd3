/*
 * Parses the global options, looks up the command by name, answers its --help, and then calls its
 * handler with a filled context. Global options are read only up to the first argument that does
 * not start with '-', which is the command name; everything after it goes to the command. The port
 * and the command's arguments are set only after the command is found and help was not asked for.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "ExitStatus.h"
#include "Usage.h"
#include "device/ConnectionSetup.h"
#include "device/HidLibrary.h"

namespace orvo::cli {
namespace {

// A linear search on the exact name; null for an unknown one.
const CommandEntry* findCommand(std::span<const CommandEntry> commands, const QString& name) {
    for (const CommandEntry& command : commands) {
        if (name == QLatin1String(command.name)) return &command;
    }
    return nullptr;
}

// The connection chosen in the desktop program, when the application directory is given.
QString chosenConnection(const QString& appDir) {
    // Without an app dir, the setup keeps whatever settings file it was built with.
    orvo::ConnectionSetup setup;
    if (!appDir.isEmpty()) setup.setSettingsFile(QDir(appDir).filePath(QStringLiteral("Values.ini")));
    return setup.inForce();
}

}  // namespace

int runCommandLine(std::span<const CommandEntry> commands) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The context starts with no arguments, port or app dir.
    CommandContext context{{}, {}, {}, false, out, err};

    QStringList args = QCoreApplication::arguments().mid(1);
    QString port;
    // Global options come before the command; everything after it belongs to the command.
    while (!args.isEmpty() && args.first().startsWith('-')) {
        const QString option = args.takeFirst();
        if (option == "-h" || option == "--help") {
            printOverview(out, commands);
            return kExitDone;
        }
        if (option == "--version") {
            out << "orvo " << QCoreApplication::applicationVersion() << "\n";
            return kExitDone;
        }
        if (option == "-v" || option == "--verbose") {
            context.verbose = true;
        } else if ((option == "--port" || option == "--app-dir") && !args.isEmpty()) {
            (option == "--port" ? port : context.appDir) = args.takeFirst();
        } else {
            err << "orvo: unknown or incomplete option '" << option << "'; see orvo --help\n";
            return kExitUsage;
        }
    }
    // With no command, the overview goes to standard error and the status is a usage error.
    if (args.isEmpty()) {
        printOverview(err, commands);
        return kExitUsage;
    }
    const QString name = args.takeFirst();
    const CommandEntry* command = findCommand(commands, name);
    if (!command) {
        err << "orvo: unknown command '" << name << "'; see orvo --help\n";
        return kExitUsage;
    }
    // Help is answered before the port is worked out, so --help never reads connection settings.
    if (asksForHelp(args)) {
        printCommandHelp(out, *command);
        return kExitDone;
    }
    // Kept as a local, it lives until the command's handler returns.
    const orvo::HidLibrary hidLibrary;
    // An explicit --port comes before the connection chosen in the desktop program.
    context.port = port.isEmpty() ? chosenConnection(context.appDir) : port;
    context.args = args;
    return command->run(context);
}

}  // namespace orvo::cli
