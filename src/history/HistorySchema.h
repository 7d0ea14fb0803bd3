#pragma once
// The history's tables, the same on SQLite and PostgreSQL, and their version: a store made by
// an older program is brought up to date, one made by a newer one is left alone.

#include <QSqlDatabase>
#include <QString>

namespace orvo {

enum class HistoryEngine { SQLite, PostgreSQL };

inline constexpr int kHistorySchemaVersion = 1;

// The table names; data/history-postgresql.sql creates the same.
inline constexpr char kEntriesTable[] = "orvo_history";
inline constexpr char kVersionTable[] = "orvo_history_schema";
inline constexpr char kWaitingTable[] = "orvo_history_waiting";  // this desk's store only

// Creates or updates the tables. `local`: this desk's store, which also keeps the entries
// waiting for the upload. False with the reason in words; on a server where the role may not
// create tables it names the grant that is missing.
bool prepareHistorySchema(QSqlDatabase& db, HistoryEngine engine, bool local, QString& error);

}  // namespace orvo
