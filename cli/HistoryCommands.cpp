/*
 * Runs orvo history and its subcommands over the programming history. It lists entries as
 * tab-separated lines or JSON, writes an entry's configuration to a file, compares two entries
 * field by field, and uploads this desk's waiting entries to the shared database. runHistory
 * dispatches on the first argument. Each subcommand opens the history, gets a reader store, and
 * turns each failure into an exit status with a message on standard error. fetchEntry resolves an
 * id or a prefix of one and also looks in this desk's history when the store is PostgreSQL.
 */
#include "HistoryCommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ConfigurationDiff.h"
#include "ExitStatus.h"
#include "HistorySupport.h"
#include "Usage.h"
#include "settings/AtomicFile.h"

namespace orvo::cli {
namespace {

// The id without braces, in the same form in every output.
QString idText(const HistoryEntry& entry) { return entry.id.toString(QUuid::WithoutBraces); }

// A value from a unit or a desk in a tab-separated line: control characters (a tab or a line
// break would split the line) are written as \xNN, everything else as it is.
QString lineSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        // For example, a tab (0x09) becomes \x09 and DEL becomes \x7f, padded to two lowercase hex
        // digits.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) safe += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else safe += c;
    }
    return safe;
}

QJsonObject jsonOf(const HistoryEntry& entry) {
    // "time" is the desk time, "time_utc" the stored UTC time with milliseconds, and "table_row"
    // is null when the write used no table row.
    return QJsonObject{
        {QStringLiteral("id"), idText(entry)},
        {QStringLiteral("time"), entry.deskTime().toString(Qt::ISODate)},
        {QStringLiteral("time_utc"), entry.timeUtc.toString(Qt::ISODateWithMs)},
        {QStringLiteral("serial"), entry.serial},
        {QStringLiteral("desk"), entry.desk},
        {QStringLiteral("user"), entry.user},
        {QStringLiteral("configuration"), entry.configuration},
        {QStringLiteral("table_row"), entry.tableRow ? QJsonValue(*entry.tableRow) : QJsonValue()},
        {QStringLiteral("result"), outcomeKey(entry.result)},
        {QStringLiteral("pin_written"), entry.pinWritten},
    };
}

int runList(CommandContext& context, QStringList args) {
    // --json may stand anywhere; removing it leaves only the optional SERIAL.
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    // At most one positional argument is allowed, and it must not start with '-'.
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(u'-')))
        return usageError(context, "history", QStringLiteral("give history [SERIAL] [--json]"));
    ProgrammingHistory history = openHistory(context);
    HistoryStore* store = historyReader(context, "history", history);
    if (!store) return kExitInputMissing;
    std::vector<HistoryEntry> entries;
    QString error;
    // With no SERIAL, an empty string is passed in its place.
    if (!store->list(args.isEmpty() ? QString() : args[0], entries, error)) {
        context.err << "orvo history: " << store->place() << ": " << error << "\n";
        return kExitInputMissing;
    }
    if (json) {
        QJsonArray array;
        for (const HistoryEntry& entry : entries) array.append(jsonOf(entry));
        context.out << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return kExitDone;
    }
    // Tab-separated, newest first: id, time, desk, user, serial, file, row, result.
    for (const HistoryEntry& entry : entries)
        context.out << idText(entry) << '\t' << shownTime(entry) << '\t' << lineSafe(entry.desk) << '\t'
                    << lineSafe(entry.user) << '\t' << lineSafe(entry.serial) << '\t' << lineSafe(entry.configuration)
                    << '\t' << (entry.tableRow ? QString::number(*entry.tableRow) : QStringLiteral("-")) << '\t'
                    << outcomeKey(entry.result) << '\n';
    // None is said, and is a status of its own (as for orvo backups), so a script never takes
    // silence for a list.
    if (!entries.empty()) return kExitDone;
    // An empty list gets a message naming the unit, if one was given, and the store's place.
    context.err << "orvo history: no entry"
                << (args.isEmpty() ? QString() : QStringLiteral(" of the unit %1").arg(lineSafe(args[0]))) << " in "
                << store->place() << "\n";
    // A separate status for "no entry", so a script can tell it from an empty but successful
    // listing.
    return kExitUnitFailed;
}

// The entry of `id` (or the one id that starts so); an exit status.
int fetchEntry(CommandContext& context, const char* command, HistoryStore& store, const QString& id,
               HistoryEntry& entry, ProgrammingHistory& history) {
    QString error;
    // The store resolves a whole id or a prefix.
    FetchResult found = store.fetch(id, entry, error);
    // An entry of this desk that waits for the upload is on this desk only.
    if (found == FetchResult::NotFound && store.engine() == HistoryEngine::PostgreSQL)
        if (HistoryStore* here = history.local(error)) found = here->fetch(id, entry, error);
    switch (found) {
    case FetchResult::Found: return kExitDone;
    // An ambiguous prefix is a usage error, so the user can give more characters.
    case FetchResult::Ambiguous:
        return usageError(context, command,
                          QStringLiteral("several entries have an id starting with %1; give more of it").arg(id));
    case FetchResult::Failed:
        context.err << "orvo " << command << ": " << store.place() << ": " << error << "\n";
        return kExitInputMissing;
    case FetchResult::NotFound: break;
    }
    // NotFound falls through to here, as does a local lookup that found nothing.
    context.err << "orvo " << command << ": no entry with the id " << id << " in " << store.place()
                << " (orvo history lists them; give the whole id or its first 8 characters at least)\n";
    return kExitInputMissing;
}

int runShow(CommandContext& context, QStringList args) {
    const bool before = args.removeAll(QStringLiteral("--before")) > 0;
    const qsizetype at = args.indexOf(QStringLiteral("-o"));
    QString output;
    // When -o is the last argument it stays in `args`, so `output` is empty and the usage error
    // below fires.
    if (at >= 0 && at + 1 < args.size()) {
        output = args[at + 1];
        args.remove(at, 2);
    }
    if (output.isEmpty() || args.size() != 1 || args[0].startsWith(u'-'))
        return usageError(context, "history show", QStringLiteral("give history show ID -o OUT.Orvo [--before]"));
    ProgrammingHistory history = openHistory(context);
    HistoryStore* store = historyReader(context, "history show", history);
    if (!store) return kExitInputMissing;
    HistoryEntry entry;
    if (const int status = fetchEntry(context, "history show", *store, args[0], entry, history); status != kExitDone)
        return status;
    // --before picks the configuration read from the unit before the write; otherwise the one
    // written.
    const QByteArray& bytes = before ? entry.before : entry.written;
    // An empty configuration is refused instead of writing an empty file.
    if (bytes.isEmpty()) {
        context.err << "orvo history show: the entry " << idText(entry)
                    << (before ? " holds no configuration read before the write (it was written without a backup)"
                               : " holds no configuration written")
                    << "; nothing written\n";
        return kExitInputMissing;
    }
    QString reason;
    if (writeWholeFile(output, bytes, &reason)) return kExitDone;
    context.err << "orvo history show: " << output << ": cannot be written (" << reason << ")\n";
    return kExitOutputFailed;
}

QString entryName(const HistoryEntry& entry) {
    return QStringLiteral("%1 (%2, %3)").arg(idText(entry), shownTime(entry), outcomeKey(entry.result));
}

int runDiff(CommandContext& context, QStringList args) {
    // args.last() is ID2, or the single ID when only one is given; neither may look like an
    // option.
    if (args.isEmpty() || args.size() > 2 || args[0].startsWith(u'-') || args.last().startsWith(u'-'))
        return usageError(context, "history diff", QStringLiteral("give history diff ID [ID2]"));
    ProgrammingHistory history = openHistory(context);
    HistoryStore* store = historyReader(context, "history diff", history);
    if (!store) return kExitInputMissing;
    HistoryEntry first, second;
    if (const int status = fetchEntry(context, "history diff", *store, args[0], first, history); status != kExitDone)
        return status;
    if (args.size() == 2) {
        if (const int status = fetchEntry(context, "history diff", *store, args[1], second, history); status != kExitDone)
            return status;
    } else {
        // Without ID2: what the unit was given before this write, against this write.
        std::optional<HistoryEntry> previous;
        QString error;
        // A failed lookup is a read error; an empty `previous` means the unit has no earlier
        // entry.
        if (!store->previousOfUnit(first, previous, error)) {
            context.err << "orvo history diff: " << store->place() << ": " << error << "\n";
            return kExitInputMissing;
        }
        if (!previous) {
            context.err << "orvo history diff: the history holds no entry of the unit " << first.serial
                        << " before " << idText(first) << "; give ID2 to compare with another entry\n";
            return kExitInputMissing;
        }
        // The fetched entry becomes the newer side and the previous one the older side, so the
        // diff reads older -> newer, the same as with two ids given in that order.
        second = std::move(first);
        first = std::move(*previous);
    }
    // The heading goes to standard error, so standard output holds only the difference lines.
    context.err << "orvo history diff: " << entryName(first) << " -> " << entryName(second) << "\n";
    DiffSide a(context.err), b(context.err);
    // Each side is applied on its own editor and buffer before its records are collected. A
    // failure on either side stops the diff with that side's status.
    if (const int status = applyStoredConfiguration(context, "history diff", idText(first), first.written, *a.editor, a.buffer);
        status != kExitDone)
        return status;
    if (const int status = applyStoredConfiguration(context, "history diff", idText(second), second.written, *b.editor, b.buffer);
        status != kExitDone)
        return status;
    a.collectRecords();
    b.collectRecords();
    const QStringList lines = fieldDifferences(a, b, false);
    for (const QString& line : lines) context.out << line << "\n";
    // Any difference gives kExitDifferent, so a script can test the status alone.
    return lines.isEmpty() ? kExitDone : kExitDifferent;
}

int runSync(CommandContext& context, const QStringList& args) {
    if (!args.isEmpty()) return usageError(context, "history sync", QStringLiteral("history sync takes no arguments"));
    ProgrammingHistory history = openHistory(context);
    // Without a shared database there is nothing to upload to, and the command is refused.
    if (!history.places().shared()) {
        context.err << "orvo history sync: no shared history is set; set [History] Database=postgresql://... in "
                       "Values.ini or ORVO_HISTORY\n";
        return kExitRejected;
    }
    const HistoryOutcome outcome = history.uploadWaiting();
    // A local problem means the waiting entries could not be read at all, so no counts are
    // printed.
    if (!outcome.localProblem.isEmpty()) {
        context.err << "orvo history sync: this desk's history cannot be read: " << outcome.localProblem << "\n";
        return kExitInputMissing;
    }
    context.out << outcome.uploaded << (outcome.uploaded == 1 ? " entry" : " entries") << " uploaded, "
                << outcome.waiting << " waiting\n";
    // Server trouble still prints the counts above, then the summary, and returns kExitUnitFailed.
    if (outcome.serverProblem.isEmpty()) return kExitDone;
    context.err << "orvo history sync: " << outcome.summary() << "\n";
    return kExitUnitFailed;
}

}  // namespace

int runHistory(CommandContext& context) {
    QStringList args = context.args;
    // value(0) gives an empty string for no arguments, so a bare "history" lists everything. Any
    // first word other than show, diff or sync, such as a serial, goes to runList with `args`
    // whole.
    const QString first = args.value(0);
    if (first == u"show") return runShow(context, args.mid(1));
    if (first == u"diff") return runDiff(context, args.mid(1));
    if (first == u"sync") return runSync(context, args.mid(1));
    return runList(context, args);
}

}  // namespace orvo::cli
