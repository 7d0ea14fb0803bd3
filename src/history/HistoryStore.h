#pragma once
// One store of the programming history on Qt SQL: this desk's SQLite file or the shared
// PostgreSQL server. The same tables and the same queries serve both; every value goes into a
// query as a bound parameter. A store is used on the thread that opened it.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "history/HistoryEntry.h"
#include "history/HistorySchema.h"
#include "history/HistoryServer.h"

namespace orvo {

// How a look-up by id ended.
enum class FetchResult { Found, NotFound, Ambiguous, Failed };

class HistoryStore {
public:
    // This desk's store at `path` (folder and file made as needed; WAL, so that several
    // programs may write at once). Null with the reason in `error`.
    static std::unique_ptr<HistoryStore> openLocal(const QString& path, QString& error);
    // The shared store on a server; null with the server's reason (or the missing grant).
    static std::unique_ptr<HistoryStore> openServer(const HistoryServer& server, QString& error);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    HistoryEngine engine() const { return engine_; }
    // The file or the server, for messages.
    const QString& place() const { return place_; }

    // Adds the entry; one whose id is there already is left as it is (true). `waiting` marks it
    // for the upload to the shared store, in the same transaction (this desk's store only).
    bool insert(const HistoryEntry& entry, bool waiting, QString& error);

    // The entries, newest first, of one unit or (a null serial) of all; without configurations.
    bool list(const QString& serial, std::vector<HistoryEntry>& entries, QString& error);
    // The entry with that id, or the one id that starts so (at least 8 characters); with its
    // configurations.
    FetchResult fetch(const QString& idOrStart, HistoryEntry& entry, QString& error);
    // The entry of the same unit written just before `entry`; nullopt when there is none.
    bool previousOfUnit(const HistoryEntry& entry, std::optional<HistoryEntry>& previous, QString& error);
    // The last verified entry of every unit, by serial number; with the configuration written.
    bool lastVerifiedOfEveryUnit(std::vector<HistoryEntry>& entries, QString& error);

    // The entries waiting for the upload, oldest first (this desk's store only).
    bool waitingIds(QStringList& ids, QString& error);
    // -1 when they cannot be counted (`error` says why).
    int waitingCount(QString& error);
    bool clearWaiting(const QString& id, QString& error);

private:
    HistoryStore(QString connection, HistoryEngine engine, QString place);
    QString connection_;
    HistoryEngine engine_;
    QString place_;
};

}  // namespace orvo
