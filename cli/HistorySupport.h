#pragma once
// What the history's commands share: the history of this desk (that of --app-dir's
// application directory, else of this user's program folders), the store to read, and a stored
// configuration applied on a headless editor.

#include <QByteArray>
#include <QString>

#include "CommandContext.h"
#include "history/ProgrammingHistory.h"

namespace orvo {
class ConfigBuffer;
class ConfigurationEditor;
}

namespace orvo::cli {

// The programming history of this desk, with the shared store its settings name.
ProgrammingHistory openHistory(const CommandContext& context);
// The application directory whose history (and value lists) the commands use.
QString historyAppDir(const CommandContext& context);

// The store to read; a notice (shared store away, entries not uploaded yet) goes to standard
// error. Null after printing why nothing can be read.
HistoryStore* historyReader(CommandContext& context, const char* command, ProgrammingHistory& history);

// Applies a configuration kept in the history (.Orvo bytes) on `editor`, with the value lists
// of the command line. An exit status; `what` names it in the messages.
int applyStoredConfiguration(CommandContext& context, const char* command, const QString& what,
                             const QByteArray& bytes, ConfigurationEditor& editor, ConfigBuffer& buffer);

// The desk's time of an entry as the lists show it: "2026-12-13 17:11:30 +01:00".
QString shownTime(const HistoryEntry& entry);

}  // namespace orvo::cli
