// orvo: the command-line side of the ORVO programmer.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <iterator>
#include <memory>

#include "CommandContext.h"
#include "device/HidLibrary.h"
#include "ConfigCommands.h"
#include "DeviceCommands.h"
#include "DumpCommand.h"
#include "ExitStatus.h"

using namespace orvo::cli;

namespace {

// Each entry pairs a command name with the usage text printHelp lists (in this order) and the
// handler main calls; a usage text may hold its own line breaks and indentation, which printHelp
// passes through unchanged.
const CommandEntry kCommands[] = {
    {"dump", "dump FILE [--json]          the records of a configuration file, decoded by kind", runDump},
    {"check", "check FILE                  apply a configuration file as the editor does: complete, incomplete or unknown-version", runCheck},
    {"convert", "convert FILE -o OUT         the configuration file as the editor would save it (format 5)", runConvert},
    {"image", "image FILE -o OUT           the 1700-byte device image the editor would write to a unit", runImage},
    {"report", "report FILE -o OUT.pdf [--restricted]  the four-page report as a PDF (full view unless --restricted)", runReport},
    {"info", "info                        the connected unit: identity, serial number, technical information", runInfo},
    {"diff", "diff A.Orvo (B.Orvo | --unit) the fields in which two configurations (or a file and the unit) differ; exit 1 when they do", runDiff},
    {"read", "read -o OUT.Orvo            the unit's configuration saved as a configuration file (the editor's Read and Save)\n"
             "  read --raw OUT              the unit's configuration as a 1700-byte device image (local times)", runRead},
    {"write", "write FILE.Orvo [--yes] [--write-pin | --pin NNNN] [--radio file|keep|first|clear]\n"
              "             [--no-verify] [--no-clock] [--no-reboot] [--log FILE.csv]\n"
              "                              the editor's Write: questions (a question needs --yes), write, read back and\n"
              "                              compare, set the unit's clock, reboot; --pin: the unit's new SIM PIN (written\n"
              "                              when it differs); --radio: the unit keeps all its radio codes, only the first,\n"
              "                              none, or gets the file's (default); --log: append a line to a programming log\n"
              "  write --raw IN [--write-pin] [--no-verify]\n"
              "                              a 1700-byte device image to the unit (the PIN only with --write-pin), read back", runWrite},
    {"clock", "clock [--time \"YYYY-MM-DD hh:mm:ss\"]  set the unit's clock (default: this computer's time)", runClock},
    {"reboot", "reboot                      restart the unit", runReboot},
    {"factory-reset", "factory-reset --yes         reset every setting of the unit to its factory value", runFactoryReset},
    {"contrast", "contrast [VALUE]            read the display contrast, or set it (25 to 75)", runContrast},
    {"learn-radio", "learn-radio POSITION        learn a radio transmitter's code (position 1 to 8) and print it", runLearnRadio},
};

// The same help goes to stdout for --help (exit done) and to stderr when no command is given (exit
// usage).
void printHelp(QTextStream& stream) {
    stream << "Usage: orvo [--port PATH] [--app-dir DIR] [-v] COMMAND ...\n\nCommands:\n";
    for (const CommandEntry& command : kCommands) stream << "  " << command.usage << "\n";
    stream << "\nExit status: 0 done; 1 the unit failed; 2 a configuration was rejected;\n"
              "64 wrong usage; 66 an input file is missing or unreadable; 73 an output file\n"
              "could not be written.\n";
}

// Exact, case-sensitive match against the table; an unknown name gives nullptr, which main reports
// as wrong usage.
const CommandEntry* findCommand(const QString& name) {
    for (const CommandEntry& command : kCommands) {
        if (name == QLatin1String(command.name)) return &command;
    }
    return nullptr;
}

// The command's name: the first argument that is neither a global option nor its value.
QByteArray commandName(int argc, char* argv[]) {
    // Runs on the raw argv before any Qt application exists, since the kind of application depends
    // on the command. Index 0 is the program itself. For "orvo --port /dev/x -v report a.Orvo",
    // "/dev/x" is skipped as --port's value, "-v" as an option, and "report" is returned.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--port" || arg == "--app-dir") {
            ++i;
        } else if (!arg.startsWith('-')) {
            return arg;
        }
    }
    // No command word at all (or only options): the caller then builds a core application.
    return {};
}

// The report draws its text with the platform's fonts, which takes a GUI application (though no
// window is ever shown); every other command needs only the core.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[]) {
    // QT_QPA_PLATFORM must be set before the QGuiApplication is constructed, because the platform
    // plugin is chosen then; offscreen lets the report run without a display. argc goes by
    // reference because Qt keeps it.
    if (commandName(argc, argv) != "report") return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application comes first: arguments() below reads from it. Locals are destroyed in
    // reverse order, so the HID library goes before the application.
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    const orvo::HidLibrary hidLibrary;
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The port starts from the ORVO_PORT environment variable; a --port option replaces it.
    CommandContext context{{}, qEnvironmentVariable("ORVO_PORT"), {}, false, out, err};

    // mid(1) drops the program's own path.
    QStringList args = app->arguments().mid(1);
    // Global options come before the command; everything after it belongs to the command.
    while (!args.isEmpty() && args.first().startsWith('-')) {
        const QString option = args.takeFirst();
        if (option == "-h" || option == "--help") {
            printHelp(out);
            return kExitDone;
        }
        // -v may repeat; it only sets the flag.
        if (option == "-v" || option == "--verbose") {
            context.verbose = true;
        } else if ((option == "--port" || option == "--app-dir") && !args.isEmpty()) {
            (option == "--port" ? context.port : context.appDir) = args.takeFirst();
        } else {
            err << "orvo: unknown or incomplete option '" << option << "'; see orvo --help\n";
            return kExitUsage;
        }
    }
    // Options alone, with no command, are wrong usage; the help goes to stderr.
    if (args.isEmpty()) {
        printHelp(err);
        return kExitUsage;
    }
    const QString name = args.takeFirst();
    const CommandEntry* command = findCommand(name);
    if (!command) {
        err << "orvo: unknown command '" << name << "'; see orvo --help\n";
        return kExitUsage;
    }
    // The command sees only what follows its name; its exit status becomes the program's.
    context.args = args;
    return command->run(context);
}
