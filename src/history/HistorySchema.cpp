/*
 * Creates the history tables on SQLite or PostgreSQL and records their version in
 * orvo_history_schema. prepareHistorySchema reads the stored version first. It stops when that
 * version is newer than this program's, returns at once when it matches, and otherwise, after a
 * privilege check on PostgreSQL, lets createOrUpdate run the statements in one transaction. A
 * second read of the version confirms the result. Desks preparing the same store at once are kept
 * apart by BEGIN IMMEDIATE on SQLite and by a transaction-scoped advisory lock on PostgreSQL.
 */
#include "history/HistorySchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace orvo {
namespace {

// Any constant: the key under which PostgreSQL serialises two desks creating the tables at once.
constexpr qint64 kSchemaLockKey = 0x4F52564F48495354;  // "ORVOHIST"

// The same statements serve both engines; only the type of the two configuration columns differs
// (BYTEA or BLOB). The CHECK on result lists exactly the four texts of outcomeKey, so a new
// outcome needs this constraint changed as well.
QStringList versionOneStatements(HistoryEngine engine, bool local) {
    const QString bytes = engine == HistoryEngine::PostgreSQL ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS orvo_history ("
                       " id TEXT PRIMARY KEY,"
                       " written_at TEXT NOT NULL,"
                       " utc_offset INTEGER NOT NULL,"
                       " desk TEXT NOT NULL,"
                       " login TEXT NOT NULL,"
                       " serial TEXT NOT NULL,"
                       " configuration TEXT NOT NULL,"
                       " table_row INTEGER,"
                       " result TEXT NOT NULL CHECK (result IN ('verified', 'written', 'failed', 'partly-written')),"
                       " pin_written INTEGER NOT NULL CHECK (pin_written IN (0, 1)),"
                       " before_config %1,"
                       " written_config %1 NOT NULL,"
                       " export_text TEXT NOT NULL)")
            .arg(bytes),
        QStringLiteral("CREATE INDEX IF NOT EXISTS orvo_history_by_unit ON orvo_history (serial, written_at)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS orvo_history_by_time ON orvo_history (written_at)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS orvo_history_verified ON orvo_history (result, serial, written_at, id)"),
    };
    // Only this desk's store gets the table of entries waiting for upload.
    if (local) statements << QStringLiteral("CREATE TABLE IF NOT EXISTS orvo_history_waiting (id TEXT PRIMARY KEY)");
    return statements;
}

// The version the store holds: 0 when it has none yet, -1 when the table cannot be read.
int storedVersion(QSqlDatabase& db, QString* error = nullptr) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM orvo_history_schema"))) {
        if (error) *error = query.lastError().text();
        return -1;
    }
    // MAX over an empty table gives one row holding NULL, which toInt reads as 0, so a version
    // table without rows counts as version 0.
    return query.next() ? query.value(0).toInt() : 0;
}

bool run(QSqlDatabase& db, const QString& statement, QString& error) {
    QSqlQuery query(db);
    if (query.exec(statement)) return true;
    error = query.lastError().text();
    return false;
}

// On a server, a role that may not create tables gets the grant named instead of the server's
// bare refusal.
bool mayCreateTables(QSqlDatabase& db, QString& error) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT has_schema_privilege(current_schema(), 'CREATE'), current_schema(), current_user")) ||
        !query.next()) {
        error = query.lastError().text();
        return false;
    }
    // The role may create in its current schema, so the caller goes on to create the tables.
    if (query.value(0).toBool()) return true;
    // current_schema() gives NULL when no schema is on the search path; the message then names
    // public.
    const QString schema = query.value(1).toString().isEmpty() ? QStringLiteral("public") : query.value(1).toString();
    const QString role = query.value(2).toString();
    error = QStringLiteral("the history's tables are not there and the role %1 may not create them: it lacks the grant "
                           "CREATE on schema %2. An administrator runs data/history-postgresql.sql once (or grants "
                           "CREATE on schema %2 to %1)")
                .arg(role, schema);
    return false;
}

bool createOrUpdate(QSqlDatabase& db, HistoryEngine engine, bool local, QString& error) {
    // One desk at a time: the second finds the first's tables and only checks the version.
    const QString begin = engine == HistoryEngine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!run(db, begin, error)) return false;
    // Rolls back but keeps the first error in `error`; the rollback's own message goes to a
    // throwaway string.
    auto fail = [&] {
        QString ignored;
        run(db, QStringLiteral("ROLLBACK"), ignored);
        return false;
    };
    // The advisory lock is held until COMMIT or ROLLBACK, so a second desk blocks here and then
    // reads the version the first one stored.
    if (engine == HistoryEngine::PostgreSQL &&
        !run(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLockKey), error))
        return fail();
    // The version table is made inside the transaction, so a store that has none reads as version
    // 0 below instead of failing.
    if (!run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS orvo_history_schema (version INTEGER NOT NULL)"), error))
        return fail();
    const int version = storedVersion(db, &error);
    if (version < 0) return fail();
    if (version < 1) {
        for (const QString& statement : versionOneStatements(engine, local))
            if (!run(db, statement, error)) return fail();
        // The version table keeps a single row: the old rows are deleted before the new version
        // goes in.
        if (!run(db, QStringLiteral("DELETE FROM orvo_history_schema"), error) ||
            !run(db, QStringLiteral("INSERT INTO orvo_history_schema (version) VALUES (%1)").arg(kHistorySchemaVersion),
                 error))
            return fail();
    }
    // Later versions add their steps here, each from the version before it.
    return run(db, QStringLiteral("COMMIT"), error) || fail();
}

}  // namespace

bool prepareHistorySchema(QSqlDatabase& db, HistoryEngine engine, bool local, QString& error) {
    // No error text is asked for here: a version table that cannot be read gives -1 and, like 0,
    // leads on to creation.
    const int version = storedVersion(db);
    if (version > kHistorySchemaVersion) {
        error = QStringLiteral("the history's tables are of version %1, made by a newer program; this program knows "
                               "version %2 and leaves them alone. Update the program on this desk")
                    .arg(version)
                    .arg(kHistorySchemaVersion);
        return false;
    }
    // Up to date: nothing to create, so a role that may only read and add entries gets on.
    if (version == kHistorySchemaVersion) return true;
    // Checked before any statement runs, so a role without CREATE gets the missing grant named
    // instead of a failure inside the transaction.
    if (engine == HistoryEngine::PostgreSQL && !mayCreateTables(db, error)) return false;
    if (!createOrUpdate(db, engine, local, error)) return false;
    // Reads the version again after the commit. If a desk with a newer program stored version 2 in
    // the meantime, createOrUpdate finds 2 and does nothing, and the recursive call then refuses
    // the store as too new.
    if (const int now = storedVersion(db, &error); now != kHistorySchemaVersion) {
        if (now > kHistorySchemaVersion) return prepareHistorySchema(db, engine, local, error);
        // A negative version keeps the reading error that storedVersion set; only a readable but
        // wrong version gets this message.
        if (now >= 0) error = QStringLiteral("the history's tables could not be brought to version %1").arg(kHistorySchemaVersion);
        return false;
    }
    return true;
}

}  // namespace orvo
