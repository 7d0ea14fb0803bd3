// Records entries in the programming history of an application directory, as a write would:
// the stand-in for the writes of a desk in the history's tests and benchmarks.
//
//   orvo_test_history_record APPDIR [--count N] [--serial S] [--file NAME] [--row N]
//       [--result verified|written|failed|partly-written] [--time ISO-UTC] [--written FILE] [--before FILE]
//       [--export FILE] [--desk NAME]
//
// The shared store is the one ORVO_HISTORY or APPDIR/Values.ini names. Prints one line per entry:
// its id, then what became of it (uploaded, waiting N, or the problem). Exit 1 when an entry
// could not be kept at all.

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "history/ProgrammingHistory.h"

using namespace orvo;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return path.isEmpty() || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: orvo_test_history_record APPDIR [options]\n");
        return 64;
    }
    const QString appDir = args.takeFirst();
    auto option = [&](const char* name, const QString& fallback = {}) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    const int count = option("--count", QStringLiteral("1")).toInt();
    ProgrammingHistory history(historyPlaces(appDir));
    QTextStream out(stdout);
    int status = 0;
    for (int i = 0; i < count; ++i) {
        HistoryEntry entry = newHistoryEntry();
        if (const QString time = option("--time"); !time.isEmpty())
            entry.timeUtc = QDateTime::fromString(time, Qt::ISODateWithMs).toUTC();
        if (const QString desk = option("--desk"); !desk.isEmpty()) entry.desk = desk;
        entry.serial = option("--serial", QStringLiteral("ORV%1").arg(i));
        entry.configuration = option("--file", QStringLiteral("Test.Orvo"));
        if (const QString row = option("--row"); !row.isEmpty()) entry.tableRow = row.toInt();
        entry.result = outcomeFromKey(option("--result", QStringLiteral("verified"))).value_or(HistoryResult::Failed);
        entry.pinWritten = args.contains(QStringLiteral("--pin-written"));
        entry.written = fileBytes(option("--written"));
        if (entry.written.isEmpty()) entry.written = QByteArray("OV") + QByteArray::number(i);
        entry.before = fileBytes(option("--before"));
        entry.exportText = QString::fromUtf8(fileBytes(option("--export")));
        const HistoryOutcome outcome = history.record(entry);
        out << entry.id.toString(QUuid::WithoutBraces) << '\t'
            << (!outcome.recorded ? outcome.summary()
                : outcome.serverProblem.isEmpty() && outcome.shared ? QStringLiteral("uploaded")
                : outcome.shared ? QStringLiteral("waiting %1").arg(outcome.waiting)
                                 : QStringLiteral("kept"))
            << '\n';
        if (!outcome.recorded) status = 1;
    }
    return status;
}
