#pragma once
// What every command receives: its own arguments and the global options.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace orvo::cli {

struct CommandContext {
    QStringList args;      // the arguments after the command name
    QString port;          // --port PATH or ORVO_PORT; empty = scan for a unit
    QString appDir;        // --app-dir DIR; empty = the program's own templates
    bool verbose = false;  // -v: trace the link and the transfer
    QTextStream& out;
    QTextStream& err;
};

using CommandHandler = int (*)(CommandContext&);

// One command of the tool; a new command is one more entry in the table of commands/Commands.cpp, and
// answers --help from it.
struct CommandEntry {
    const char* name;
    const char* synopsis;           // "dump FILE [--json]": the command and its arguments
    const char* summary;            // one line: what it does
    CommandHandler run;
    const char* details = nullptr;  // orvo COMMAND --help: options, examples, what it prints
};

}  // namespace orvo::cli
