#pragma once
// The help texts of the command line: the overview of every command, each command's own
// usage (orvo COMMAND --help), and the message of a usage error.

#include <QString>
#include <QTextStream>
#include <span>

#include "CommandContext.h"

namespace orvo::cli {

// orvo --help: the global options and one line per command.
void printOverview(QTextStream& stream, std::span<const CommandEntry> commands);
// orvo COMMAND --help: the command's synopsis, summary and details.
void printCommandHelp(QTextStream& stream, const CommandEntry& command);
// Whether the command's arguments ask for its help (--help or -h).
bool asksForHelp(const QStringList& args);

// A usage error of a command: prints its message and where to find the usage, returns the
// exit status.
int usageError(CommandContext& context, const char* command, const QString& message);

}  // namespace orvo::cli
