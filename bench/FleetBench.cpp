// orvo fleet --csv over a generated programming history: ENTRIES entries (default 100,000) of
// UNITS units (default 5,000), each the shipped default configuration with its backup and its
// export text; each unit's 10th, 20th, ... write failed, so that its last verified write is not
// always its last. Timed end to end (the command as a user runs it, the median of three runs)
// on this desk's SQLite file and, when ORVO_BENCH_POSTGRES or ORVO_TEST_POSTGRES names a
// server, on PostgreSQL in a database of its own. Goal: within 1 s.
// Run by hand:
//   cmake -B build -DORVO_BUILD_BENCH=ON && cmake --build build --target orvo_fleet_bench
//   build/bench/orvo_fleet_bench [ENTRIES [UNITS]]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "HistoryEntrySample.h"
#include "history/HistoryServer.h"
#include "history/HistoryStore.h"

using namespace orvo;

namespace {

// Defaults used when the command line gives no counts; main overwrites each from argv.
struct Sizes {
    int entries = 100000;
    int units = 5000;
};

// Fills the history behind connection `name` (tables made) in one transaction.
bool generate(const QString& name, const Sizes& sizes) {
    // Uses the connection the caller opened under `name`, whose history tables must already exist.
    QSqlDatabase db = QSqlDatabase::database(name);
    const HistoryEntry sample = bench::sampleHistoryEntry(QStringLiteral("ORV"));
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    // One transaction for all rows: a failed insert rolls back, leaving no partial history behind.
    if (!db.transaction()) return false;
    QSqlQuery query(db);
    // Prepared once and bound per row; the literals give every entry the same offset, login,
    // configuration name, empty table row and unwritten PIN.
    query.prepare(QStringLiteral(
        "INSERT INTO orvo_history (id, written_at, utc_offset, desk, login, serial, configuration, table_row, "
        "result, pin_written, before_config, written_config, export_text) VALUES (?, ?, 3600, ?, 'bench', ?, "
        "'Default.b', NULL, ?, 0, ?, ?, ?)"));
    for (int i = 0; i < sizes.entries; ++i) {
        // Values are bound by position, so this order must match the placeholders: id, time, desk,
        // serial, result, backup, written, export text.
        query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // Each entry is one minute after the previous: entry 1440 falls one day after the start.
        query.addBindValue(start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
        // Entries cycle through seven desks.
        query.addBindValue(QStringLiteral("Platz %1").arg(i % 7));
        // Serial is the entry's unit, zero-padded to six digits: with 5000 units, entry 5003 gets
        // ORV000003.
        query.addBindValue(QStringLiteral("ORV%1").arg(i % sizes.units, 6, 10, QLatin1Char('0')));
        // How many earlier entries this unit already has; 9, 19, ... mark its 10th, 20th, ...
        // write as failed. With 5000 units, entry 45000 is round 9 and fails, entry 50000 is round
        // 10 and is verified.
        const int round = i / sizes.units;
        query.addBindValue(round % 10 == 9 ? QStringLiteral("failed") : QStringLiteral("verified"));
        query.addBindValue(sample.before);
        query.addBindValue(sample.written);
        query.addBindValue(sample.exportText);
        if (!query.exec()) {
            std::fprintf(stderr, "insert: %s\n", qPrintable(query.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// The median of three runs of orvo fleet --csv, in milliseconds; -1 when it failed.
double timeFleet(const QString& appDir, const QString& server, int units) {
    // Three timed runs; the median keeps one slow start from deciding the figure.
    QList<double> runs;
    for (int run = 0; run < 3; ++run) {
        QProcess orvo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An inherited ORVO_HISTORY is dropped so the SQLite run cannot reach a server; only the
        // PostgreSQL run sets it.
        environment.remove(QStringLiteral("ORVO_HISTORY"));
        if (!server.isEmpty()) environment.insert(QStringLiteral("ORVO_HISTORY"), server);
        orvo.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        orvo.start(QStringLiteral(ORVO_CLI_PATH), {QStringLiteral("--app-dir"), appDir, QStringLiteral("fleet"),
                                                   QStringLiteral("--csv"), QStringLiteral("-o"),
                                                   QDir(appDir).filePath(QStringLiteral("fleet.csv"))});
        // Ten-minute limit; a timeout or a non-zero exit counts as failure and stops the remaining
        // runs.
        if (!orvo.waitForFinished(600000) || orvo.exitCode() != 0) {
            std::fprintf(stderr, "orvo fleet: %s\n", orvo.readAllStandardError().constData());
            return -1;
        }
        // Timing spans process start to exit, so the command's own start-up is included.
        runs << double(timer.nsecsElapsed()) / 1e6;
        QFile table(QDir(appDir).filePath(QStringLiteral("fleet.csv")));
        table.open(QIODevice::ReadOnly);
        // Newlines minus the header line give the data rows; there must be exactly one row per
        // unit.
        const int rows = int(table.readAll().count('\n')) - 1;
        if (rows != units) {
            std::fprintf(stderr, "orvo fleet: %d rows for %d units\n", rows, units);
            return -1;
        }
    }
    // With three sorted runs, index 1 is the median.
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

void report(const char* engine, const Sizes& sizes, double generateMs, double fleetMs) {
    // A negative time marks a failed run; up to 1000 ms meets the goal.
    std::printf("%-10s %7d entries of %5d units: generated in %6.0f ms; fleet --csv %6.0f ms (goal: 1000 ms) %s\n",
                engine, sizes.entries, sizes.units, generateMs, fleetMs,
                fleetMs < 0 ? "FAILED" : fleetMs <= 1000 ? "ok" : "over");
}

bool runSqlite(const QString& appDir, const Sizes& sizes) {
    QString error;
    const QString path = QDir(appDir).filePath(QStringLiteral("Verlauf.sqlite"));
    // Opening the store first creates the tables that generate fills.
    if (!HistoryStore::openLocal(path, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        if (!db.open() || !generate(QStringLiteral("fill"), sizes)) return false;
        // Gathers planner statistics so the fleet query runs as it would on a settled database.
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    const double generated = double(timer.elapsed());
    // An empty server leaves ORVO_HISTORY unset, so the command reads the SQLite file in appDir.
    report("SQLite", sizes, generated, timeFleet(appDir, {}, sizes.units));
    return true;
}

bool runPostgres(const QString& appDir, const QString& base, const Sizes& sizes) {
    HistoryServer admin;
    QString error;
    if (!parseHistoryServer(base, admin, error)) return false;
    const QString database = QStringLiteral("orvo_fleet_bench");
    // Opens a PostgreSQL connection under `name` to database `db`, with the parsed server's host,
    // port, user and options.
    auto open = [&](const QString& name, const QString& db) {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        connection.setHostName(admin.host);
        connection.setPort(admin.port);
        connection.setUserName(admin.user);
        connection.setDatabaseName(db);
        connection.setConnectOptions(connectOptions(admin));
        return connection.open();
    };
    // The admin connection drops any leftover bench database, forcing out its sessions, and
    // creates a fresh one.
    if (!open(QStringLiteral("admin"), admin.database)) return false;
    QSqlQuery(QSqlDatabase::database(QStringLiteral("admin")))
        .exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    QSqlQuery(QSqlDatabase::database(QStringLiteral("admin"))).exec(QStringLiteral("CREATE DATABASE %1").arg(database));
    HistoryServer server = admin;
    server.database = database;
    server.url = QStringLiteral("the bench's database");
    // Opening the new database as the history store creates its tables.
    if (!HistoryStore::openServer(server, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    if (!open(QStringLiteral("fill"), database) || !generate(QStringLiteral("fill"), sizes)) return false;
    QSqlQuery(QSqlDatabase::database(QStringLiteral("fill"))).exec(QStringLiteral("ANALYZE"));
    const double generated = double(timer.elapsed());
    // The fill connection is closed before the command runs against the same database.
    QSqlDatabase::database(QStringLiteral("fill")).close();
    // The URL of the bench's database: the server's with another database in its path.
    QString url = base;
    const qsizetype path = url.indexOf(u'/', url.indexOf(QStringLiteral("://")) + 3);
    const qsizetype query = url.indexOf(u'?');
    url = url.left(path) + u'/' + database + (query < 0 ? QString() : url.mid(query));
    report("PostgreSQL", sizes, generated, timeFleet(appDir, url, sizes.units));
    // Dropped after the timing; an earlier return leaves it for the next run's drop to remove.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("admin")))
        .exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Sizes sizes;
    if (argc > 1) sizes.entries = QString::fromLocal8Bit(argv[1]).toInt();
    if (argc > 2) sizes.units = QString::fromLocal8Bit(argv[2]).toInt();
    QTemporaryDir appDir;
    // The command is given this directory as --app-dir and needs Values.ini in it.
    if (!QFile::copy(QStringLiteral(ORVO_DATA_DIR "/Values.i"), QDir(appDir.path()).filePath(QStringLiteral("Values.ini"))))
        return 1;
    if (!runSqlite(appDir.path(), sizes)) return 1;
    // PostgreSQL runs only when one of the two variables names a server; otherwise it is reported
    // as skipped.
    QString server = qEnvironmentVariable("ORVO_BENCH_POSTGRES");
    if (server.isEmpty()) server = qEnvironmentVariable("ORVO_TEST_POSTGRES");
    if (server.isEmpty()) {
        std::printf("PostgreSQL: skipped (set ORVO_BENCH_POSTGRES=postgresql://...)\n");
        return 0;
    }
    return runPostgres(appDir.path(), server, sizes) ? 0 : 1;
}
