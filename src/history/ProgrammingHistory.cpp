/*
 * Keeps each programming entry in this desk's store and copies the waiting ones to the shared
 * store, opening both connections on first use and holding them in local_ and server_. record
 * inserts here first and then calls upload, which walks the waiting ids and clears each mark once
 * the server holds the entry. A failed server insert drops server_, so a later call connects anew.
 */
#include "history/ProgrammingHistory.h"

#include <QDir>

namespace orvo {

// Cases run from worst to mildest: kept nowhere, kept only on the server, kept here but not
// uploaded. With waiting 1 the count reads "1 entry", with 3 "3 entries", and with -1 just
// "entries".
QString HistoryOutcome::summary() const {
    if (!recorded)
        return QStringLiteral("the write could not be kept in the programming history (%1)")
            .arg(localProblem + (serverProblem.isEmpty() ? QString() : QStringLiteral("; server: ") + serverProblem));
    if (!localProblem.isEmpty())
        return QStringLiteral("the programming history of this desk could not take the entry (%1); it went to the "
                              "shared history directly")
            .arg(localProblem);
    if (!shared || serverProblem.isEmpty()) return {};
    const QString count = waiting < 0 ? QStringLiteral("entries") : QStringLiteral("%1 %2").arg(waiting).arg(
                                                                         waiting == 1 ? "entry" : "entries");
    return QStringLiteral("the shared programming history could not be reached (%1); %2 of this desk wait for the "
                          "upload (orvo history sync)")
        .arg(serverProblem, count);
}

ProgrammingHistory::ProgrammingHistory(HistoryPlaces places) : places_(std::move(places)) {}

ProgrammingHistory::~ProgrammingHistory() = default;
ProgrammingHistory::ProgrammingHistory(ProgrammingHistory&&) noexcept = default;
ProgrammingHistory& ProgrammingHistory::operator=(ProgrammingHistory&&) noexcept = default;

// After a failed open local_ stays null, so every later call tries again; the reason is prefixed
// with the file path.
HistoryStore* ProgrammingHistory::local(QString& error) {
    if (!local_) {
        local_ = HistoryStore::openLocal(places_.localPath, error);
        if (!local_) error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(places_.localPath), error);
    }
    return local_.get();
}

HistoryStore* ProgrammingHistory::server(QString& error) {
    if (server_) return server_.get();
    // No shared store is configured: the reason already held in the places becomes the error.
    if (!places_.server) {
        error = places_.serverProblem;
        return nullptr;
    }
    server_ = HistoryStore::openServer(*places_.server, error);
    if (!server_) error = QStringLiteral("%1: %2").arg(places_.server->url, error);
    return server_.get();
}

HistoryOutcome ProgrammingHistory::record(const HistoryEntry& entry) {
    HistoryOutcome outcome;
    outcome.shared = places_.shared();
    if (HistoryStore* store = local(outcome.localProblem))
        outcome.recorded = store->insert(entry, outcome.shared, outcome.localProblem);
    if (!outcome.shared) return outcome;
    if (!outcome.recorded) {
        // This desk cannot keep it: straight to the server, so the entry is not lost.
        HistoryStore* shared = server(outcome.serverProblem);
        if (shared && shared->insert(entry, false, outcome.serverProblem)) {
            outcome.recorded = true;
            outcome.uploaded = 1;
        } else {
            // Dropped so that the next call opens a new connection; -1 below because this desk's
            // store just failed and cannot be counted.
            server_.reset();
        }
        outcome.waiting = -1;
        return outcome;
    }
    upload(outcome);
    return outcome;
}

HistoryOutcome ProgrammingHistory::uploadWaiting() {
    HistoryOutcome outcome;
    outcome.shared = places_.shared();
    // Marked as recorded so that summary speaks only of the upload, never of a lost write.
    outcome.recorded = true;
    upload(outcome);
    return outcome;
}

void ProgrammingHistory::upload(HistoryOutcome& outcome) {
    HistoryStore* here = local(outcome.localProblem);
    QStringList ids;
    if (!here || !here->waitingIds(ids, outcome.localProblem)) {
        outcome.waiting = -1;
        return;
    }
    // waiting starts at the list's size and drops by one per cleared id: with 3 ids and a failure
    // on the second, waiting ends at 2 and uploaded at 1.
    outcome.waiting = int(ids.size());
    if (ids.isEmpty()) return;
    // A connection kept from an earlier call may have died with a restart of the server: that one
    // gets a second try on a new connection.
    bool freshConnection = !server_;
    // True when server() below opens a new connection; a failure on a new connection is not
    // retried.
    HistoryStore* shared = server(outcome.serverProblem);
    if (!shared) return;
    for (const QString& id : ids) {
        HistoryEntry entry;
        QString error;
        // Another program on this desk may have uploaded it meanwhile: then it is gone from the list.
        const FetchResult found = here->fetch(id, entry, error);
        // NotFound and Ambiguous skip the insert but still clear the mark below, without counting
        // an upload.
        if (found == FetchResult::Failed) {
            outcome.localProblem = error;
            return;
        }
        if (found == FetchResult::Found && !shared->insert(entry, false, outcome.serverProblem)) {
            server_.reset();  // a server that went away answers again only on a new connection
            // At most one reconnect per call; a second failure leaves this entry and the rest
            // waiting.
            if (freshConnection) return;
            freshConnection = true;
            outcome.serverProblem.clear();
            shared = server(outcome.serverProblem);
            if (!shared || !shared->insert(entry, false, outcome.serverProblem)) {
                server_.reset();
                return;
            }
        }
        // The mark goes only after the server holds the entry; if clearing fails the entry is sent
        // again later, and the server leaves an existing id as it is.
        if (!here->clearWaiting(id, outcome.localProblem)) return;
        if (found == FetchResult::Found) ++outcome.uploaded;
        --outcome.waiting;
    }
}

// -1 both when this desk's store cannot be opened and when counting fails.
int ProgrammingHistory::waitingCount(QString* error) {
    QString problem;
    HistoryStore* here = local(problem);
    const int count = here ? here->waitingCount(problem) : -1;
    if (error) *error = problem;
    return count;
}

HistoryStore* ProgrammingHistory::reader(QString& notice, QString& error) {
    notice.clear();
    if (places_.shared()) {
        QString problem;
        if (HistoryStore* shared = server(problem)) {
            QString ignored;
            if (const int waiting = waitingCount(&ignored); waiting > 0)
                notice = QStringLiteral("%1 %2 of this desk not uploaded yet (orvo history sync)")
                             .arg(waiting)
                             .arg(waiting == 1 ? "entry is" : "entries are");
            return shared;
        }
        notice = QStringLiteral("the shared programming history could not be reached (%1); this desk's history "
                                "only")
                     .arg(problem);
    }
    return local(error);
}

}  // namespace orvo
