/*
 * Keeps history entries in a SQL database through a named Qt connection that each store owns.
 * openLocal and openServer register and open the connection and prepare the schema, and return
 * null with a reason on any failure; the destructor closes and removes the connection. insert
 * writes an entry and, when asked, marks it as waiting in the same transaction; waitingIds,
 * waitingCount and clearWaiting work on those marks. The reading queries return summaries, one
 * entry by its id or an id prefix, a unit's previous entry, or each unit's last verified entry,
 * all ordered by time and then by id.
 */
#include "history/HistoryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace orvo {
namespace {

// Another program writing to the same file makes this one wait, at most this long.
constexpr int kBusyTimeoutMs = 10000;

// Fixed width, so that the text sorts as the time does.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ");

// The column order matches the indexes entryFrom reads: 0 to 9 here, and 10 to 12 only in
// kAllColumns.
constexpr char kSummaryColumns[] =
    "id, written_at, utc_offset, desk, login, serial, configuration, table_row, result, pin_written";
constexpr char kAllColumns[] =
    "id, written_at, utc_offset, desk, login, serial, configuration, table_row, result, pin_written, "
    "before_config, written_config, export_text";

// A fresh UUID in the name lets several stores be open at once without sharing one Qt connection.
QString newConnectionName() { return QStringLiteral("orvo-history-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

QVariant bytesOrNull(const QByteArray& bytes) {
    // An empty array is bound as a typed null, so before_config is NULL when no earlier
    // configuration was read.
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

bool failWith(const QSqlQuery& query, QString& error) {
    error = query.lastError().text();
    return false;
}

// A row of the summary columns, and the three configuration columns after them when present.
HistoryEntry entryFrom(const QSqlQuery& query, bool withConfigurations) {
    HistoryEntry entry;
    entry.id = QUuid::fromString(query.value(0).toString());
    // The stored text ends in 'Z'; setting UTC afterwards makes the time UTC whatever spec
    // fromString chose.
    entry.timeUtc = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    entry.timeUtc.setTimeSpec(Qt::UTC);
    entry.utcOffsetSeconds = query.value(2).toInt();
    entry.desk = query.value(3).toString();
    entry.user = query.value(4).toString();
    entry.serial = query.value(5).toString();
    entry.configuration = query.value(6).toString();
    if (!query.value(7).isNull()) entry.tableRow = query.value(7).toInt();
    // A result text that is none of the four known ones is read as Failed.
    entry.result = outcomeFromKey(query.value(8).toString()).value_or(HistoryResult::Failed);
    entry.pinWritten = query.value(9).toInt() != 0;
    if (withConfigurations) {
        entry.before = query.value(10).toByteArray();
        entry.written = query.value(11).toByteArray();
        entry.exportText = query.value(12).toString();
    }
    return entry;
}

}  // namespace

HistoryStore::HistoryStore(QString connection, HistoryEngine engine, QString place)
    : connection_(std::move(connection)), engine_(engine), place_(std::move(place)) {}

HistoryStore::~HistoryStore() {
    {
        // This handle has to leave its scope before removeDatabase, because Qt expects no handle
        // to the connection to be in use when it is removed.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

std::unique_ptr<HistoryStore> HistoryStore::openLocal(const QString& path, QString& error) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error = QStringLiteral("Qt's SQLite driver is not installed (Debian: libqt6sql6-sqlite)");
        return nullptr;
    }
    // The folder is made first, because opening the database creates the file but not the folders
    // above it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return nullptr;
    }
    const QString name = newConnectionName();
    // The store exists before the connection is added, so each early return below destroys it and
    // its destructor removes the connection again.
    std::unique_ptr<HistoryStore> store(new HistoryStore(name, HistoryEngine::SQLite, QDir::toNativeSeparators(path)));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        error = db.lastError().text();
        return nullptr;
    }
    QSqlQuery wal(db);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !wal.next() ||
        wal.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        error = wal.lastError().isValid() ? wal.lastError().text()
                                          : QStringLiteral("the file cannot be shared by several programs (no WAL)");
        return nullptr;
    }
    wal.finish();
    if (!prepareHistorySchema(db, HistoryEngine::SQLite, true, error)) return nullptr;
    return store;
}

std::unique_ptr<HistoryStore> HistoryStore::openServer(const HistoryServer& server, QString& error) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        error = QStringLiteral("Qt's PostgreSQL driver is not installed (Debian: libqt6sql6-psql)");
        return nullptr;
    }
    const QString name = newConnectionName();
    std::unique_ptr<HistoryStore> store(new HistoryStore(name, HistoryEngine::PostgreSQL, server.url));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    // An empty host, an empty user or database, or port -1 leaves libpq's default in place.
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setDatabaseName(server.database);
    db.setConnectOptions(connectOptions(server));
    if (!db.open()) {
        error = db.lastError().text().trimmed();
        return nullptr;
    }
    if (!prepareHistorySchema(db, HistoryEngine::PostgreSQL, false, error)) return nullptr;
    return store;
}

bool HistoryStore::insert(const HistoryEntry& entry, bool waiting, QString& error) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // Only a waiting entry needs a transaction: the entry and its mark are stored together or not
    // at all.
    if (waiting && !db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    auto fail = [&](const QSqlQuery& query) {
        if (waiting) db.rollback();
        return failWith(query, error);
    };
    QSqlQuery query(db);
    // ON CONFLICT (id) DO NOTHING makes a second insert of the same id succeed without changing
    // the row already there.
    query.prepare(QStringLiteral("INSERT INTO orvo_history (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "ON CONFLICT (id) DO NOTHING")
                      .arg(QLatin1String(kAllColumns)));
    query.addBindValue(idText(entry.id));
    // Stored as fixed-width UTC text, so comparing written_at as text orders the rows by time.
    query.addBindValue(entry.timeUtc.toUTC().toString(kTimeFormat));
    query.addBindValue(entry.utcOffsetSeconds);
    query.addBindValue(entry.desk);
    query.addBindValue(entry.user);
    query.addBindValue(entry.serial);
    query.addBindValue(entry.configuration);
    // A missing table row is bound as a typed null.
    query.addBindValue(entry.tableRow ? QVariant(*entry.tableRow) : QVariant(QMetaType(QMetaType::Int)));
    query.addBindValue(outcomeKey(entry.result));
    query.addBindValue(entry.pinWritten ? 1 : 0);
    query.addBindValue(bytesOrNull(entry.before));
    // written_config and export_text are NOT NULL, so a null array or null text is bound as an
    // empty one.
    query.addBindValue(entry.written.isNull() ? QByteArray("") : entry.written);
    query.addBindValue(entry.exportText.isNull() ? QStringLiteral("") : entry.exportText);
    if (!query.exec()) return fail(query);
    if (!waiting) return true;
    QSqlQuery mark(db);
    mark.prepare(QStringLiteral("INSERT INTO orvo_history_waiting (id) VALUES (?) ON CONFLICT (id) DO NOTHING"));
    mark.addBindValue(idText(entry.id));
    if (!mark.exec()) return fail(mark);
    // When the commit fails, its error is returned and the transaction is rolled back.
    if (db.commit()) return true;
    error = db.lastError().text();
    db.rollback();
    return false;
}

bool HistoryStore::list(const QString& serial, std::vector<HistoryEntry>& entries, QString& error) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // A null serial lists every entry; an empty but non-null serial filters on serial = '' and
    // lists only the entries whose unit gave no serial.
    const QString filter = serial.isNull() ? QString() : QStringLiteral(" WHERE serial = ?");
    query.prepare(QStringLiteral("SELECT %1 FROM orvo_history%2 ORDER BY written_at DESC, id DESC")
                      .arg(QLatin1String(kSummaryColumns), filter));
    if (!serial.isNull()) query.addBindValue(serial);
    if (!query.exec()) return failWith(query, error);
    // Rows come newest first, and equal times are ordered by id, descending.
    entries.clear();
    while (query.next()) entries.push_back(entryFrom(query, false));
    return true;
}

FetchResult HistoryStore::fetch(const QString& idOrStart, HistoryEntry& entry, QString& error) {
    // Ids are written in small hexadecimal digits with dashes; nothing else can match one, and no
    // character of such a text is a wildcard of LIKE.
    static const QRegularExpression idPattern(QStringLiteral("^[0-9a-f-]{8,36}$"));
    // Lowercased first, so an id typed as "3F2A…" finds the stored "3f2a…".
    const QString wanted = idOrStart.toLower();
    // At least eight characters are needed, so a shorter prefix is reported as not found without a
    // query.
    if (!idPattern.match(wanted).hasMatch()) return FetchResult::NotFound;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // 36 characters is a whole id with its dashes and is compared with '='; a shorter text is a
    // prefix matched by LIKE 'text%'.
    const bool whole = wanted.size() == 36;
    query.prepare(QStringLiteral("SELECT %1 FROM orvo_history WHERE id %2 ? LIMIT 2")
                      .arg(QLatin1String(kAllColumns), whole ? QStringLiteral("=") : QStringLiteral("LIKE")));
    query.addBindValue(whole ? wanted : wanted + u'%');
    if (!query.exec()) {
        failWith(query, error);
        return FetchResult::Failed;
    }
    if (!query.next()) return FetchResult::NotFound;
    entry = entryFrom(query, true);
    // LIMIT 2 is enough to tell one match from several. With several, entry still holds the first
    // row and the result is Ambiguous.
    return query.next() ? FetchResult::Ambiguous : FetchResult::Found;
}

bool HistoryStore::previousOfUnit(const HistoryEntry& entry, std::optional<HistoryEntry>& previous, QString& error) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // The previous entry is the one just before this entry in (written_at, id) order, so two
    // writes in the same millisecond still have a defined order.
    query.prepare(QStringLiteral("SELECT %1 FROM orvo_history WHERE serial = ? AND (written_at < ? OR "
                                 "(written_at = ? AND id < ?)) ORDER BY written_at DESC, id DESC LIMIT 1")
                      .arg(QLatin1String(kAllColumns)));
    const QString time = entry.timeUtc.toUTC().toString(kTimeFormat);
    query.addBindValue(entry.serial);
    query.addBindValue(time);
    query.addBindValue(time);
    query.addBindValue(idText(entry.id));
    if (!query.exec()) return failWith(query, error);
    // A unit without an earlier entry leaves previous empty, and the call still succeeds.
    previous.reset();
    if (query.next()) previous = entryFrom(query, true);
    return true;
}

bool HistoryStore::lastVerifiedOfEveryUnit(std::vector<HistoryEntry>& entries, QString& error) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // The ranking reads the index alone; only each unit's one entry is fetched whole.
    query.prepare(QStringLiteral(
                      "SELECT %1 FROM orvo_history WHERE id IN (SELECT id FROM (SELECT id, ROW_NUMBER() OVER "
                      "(PARTITION BY serial ORDER BY written_at DESC, id DESC) AS place FROM orvo_history "
                      "WHERE result = ?) ranked WHERE place = 1) ORDER BY serial")
                      .arg(QLatin1String(kAllColumns)));
    // Only verified entries are ranked, so a unit whose last write failed shows its last verified
    // entry, and a unit never verified does not appear.
    query.addBindValue(outcomeKey(HistoryResult::Verified));
    if (!query.exec()) return failWith(query, error);
    entries.clear();
    while (query.next()) entries.push_back(entryFrom(query, true));
    return true;
}

bool HistoryStore::waitingIds(QStringList& ids, QString& error) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // The join skips marks whose entry is not in orvo_history, and the ids come oldest write
    // first.
    if (!query.exec(QStringLiteral("SELECT w.id FROM orvo_history_waiting w JOIN orvo_history h ON h.id = w.id "
                                   "ORDER BY h.written_at, w.id")))
        return failWith(query, error);
    ids.clear();
    while (query.next()) ids << query.value(0).toString();
    return true;
}

int HistoryStore::waitingCount(QString& error) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM orvo_history_waiting")) || !query.next()) {
        failWith(query, error);
        // -1 with the error set tells a failed count apart from zero waiting entries.
        return -1;
    }
    return query.value(0).toInt();
}

bool HistoryStore::clearWaiting(const QString& id, QString& error) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("DELETE FROM orvo_history_waiting WHERE id = ?"));
    query.addBindValue(id);
    // Deleting an id that has no mark still counts as success.
    return query.exec() || failWith(query, error);
}

}  // namespace orvo
