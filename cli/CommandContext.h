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

struct CommandEntry {
    const char* name;
    const char* usage;     // one line for the help text
    CommandHandler run;
};

}  // namespace orvo::cli
