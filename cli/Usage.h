#pragma once
// The help texts of the command line: the overview of every command, each command's own
// usage (orvo COMMAND --help), and the message of a usage error. The manual page is made from
// the same texts.

#include <QString>
#include <QTextStream>
#include <span>

#include "CommandContext.h"

namespace orvo::cli {

// The global options, before the command.
struct OptionHelp {
    const char* names;  // "-v, --verbose"
    const char* value;  // "PATH", or null for a switch
    const char* text;   // lines of at most 80 characters
};

inline constexpr OptionHelp kGlobalOptions[] = {
    {"--port", "PATH",
     "the unit's device (serial device, emulator terminal, or hid:PATH);\n"
     "ORVO_PORT does the same; without either the unit is searched for"},
    {"--app-dir", "DIR",
     "the value lists and chosen connection of the desktop program's\n"
     "application directory instead of the program's own"},
    {"-v, --verbose", nullptr, "trace the link and the transfers on standard error"},
    {"-h, --help", nullptr, "this overview; orvo COMMAND --help: the usage of one command"},
    {"--version", nullptr, "the program's version"},
};

inline constexpr char kProgramSynopsisPrefix[] = "orvo [--port PATH] [--app-dir DIR] [-v] ";
inline constexpr char kProgramSynopsis[] = "orvo [--port PATH] [--app-dir DIR] [-v] COMMAND ...";

inline constexpr char kExitStatusText[] =
    "Exit status: 0 done; 1 the unit failed (diff: the configurations differ); 2 a\n"
    "configuration or a question was refused; 64 wrong usage, or an argument that is not UTF-8\n"
    "text (such file names are refused before anything is written); 66 an input file is missing\n"
    "or unreadable; 70 orvo's commands are missing (a damaged installation); 73 an output file,\n"
    "or the folder of the programming log, could not be written.";

// orvo --help: the global options and one line per command.
void printOverview(QTextStream& stream, std::span<const CommandEntry> commands);
// orvo COMMAND --help: the command's synopsis, summary and details.
void printCommandHelp(QTextStream& stream, const CommandEntry& command);
// A command's summary as a sentence: capital first, full stop at the end.
QString sentence(const char* summary);
// Whether the command's arguments ask for its help (--help or -h).
bool asksForHelp(const QStringList& args);

// A usage error of a command: prints its message and where to find the usage, returns the
// exit status.
int usageError(CommandContext& context, const char* command, const QString& message);

}  // namespace orvo::cli
