#pragma once
// The programming history: every write to a unit, kept on this desk (SQLite) and, when a shared
// store is set, uploaded to it (PostgreSQL). A server that is away or refuses never fails a
// write: the entry waits on this desk, marked, until the next write, a start of the program or
// `orvo history sync` uploads it; by its id it is never uploaded twice.
//
// Use one object per thread (a database connection belongs to the thread that opened it).
// Connections are opened on first use and kept until the object goes.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "history/HistoryEntry.h"
#include "history/HistoryPlaces.h"
#include "history/HistoryStore.h"

namespace orvo {

// What became of an entry, or of an upload of the waiting entries.
struct HistoryOutcome {
    bool recorded = false;  // the entry is kept (on this desk, or on the server when this desk's store failed)
    bool shared = false;    // a shared store is set
    int uploaded = 0;       // entries uploaded by this call
    int waiting = 0;        // entries of this desk still waiting for the upload (-1: unknown)
    QString localProblem;   // why this desk's store failed; empty when it did not
    QString serverProblem;  // why the upload failed (the server's message); empty when it did not

    // One line for the user (English, as the command line speaks), empty when all went well:
    // the entry is kept here only, or could not be kept at all.
    QString summary() const;
};

class ProgrammingHistory {
public:
    explicit ProgrammingHistory(HistoryPlaces places);
    ~ProgrammingHistory();
    ProgrammingHistory(ProgrammingHistory&&) noexcept;
    ProgrammingHistory& operator=(ProgrammingHistory&&) noexcept;

    const HistoryPlaces& places() const { return places_; }

    // Keeps the entry on this desk first, then uploads every waiting entry when a shared store
    // is set. Never throws and never blocks longer than the server's connect time-out.
    HistoryOutcome record(const HistoryEntry& entry);
    // Uploads the waiting entries (orvo history sync, the program's start).
    HistoryOutcome uploadWaiting();
    // How many entries of this desk wait for the upload; -1 when they cannot be counted.
    int waitingCount(QString* error = nullptr);

    // The store to read: the shared one when set and reachable, else this desk's, with
    // `notice` saying so (and how many entries of this desk are not uploaded yet). Null when
    // neither can be read (`error`).
    HistoryStore* reader(QString& notice, QString& error);
    // This desk's store (it also holds the entries not uploaded yet); null with `error`.
    HistoryStore* local(QString& error);

private:
    HistoryStore* server(QString& error);
    // Uploads the waiting entries into `outcome`.
    void upload(HistoryOutcome& outcome);

    HistoryPlaces places_;
    std::unique_ptr<HistoryStore> local_;
    std::unique_ptr<HistoryStore> server_;
};

}  // namespace orvo
