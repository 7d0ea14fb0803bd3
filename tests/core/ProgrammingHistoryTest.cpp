// The programming history on both engines: this desk's SQLite file alone, and with the shared
// PostgreSQL store of the test run's throwaway server (ORVO_TEST_POSTGRES, set by
// scripts/test.sh). Each PostgreSQL case gets a database of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "history/HistoryPlaces.h"
#include "history/ProgrammingHistory.h"

using namespace orvo;

namespace {

// Which store a HistoryStores case works on: this desk's SQLite file alone, or that file together
// with a scratch database on the PostgreSQL server.
enum class Engine { SQLite, PostgreSQL };

// Holds the base URL of the test run's server; when it is empty, every PostgreSQL case is skipped
// rather than failed.
const char* kServerVariable = "ORVO_TEST_POSTGRES";
// The second throwaway server, which the restart case stops and starts (scripts/test.sh).
const char* kRestartableVariable = "ORVO_TEST_POSTGRES_RESTARTABLE";
// Holds a program that is run with the single argument "stop" or "start"; an exit code of 0 counts
// as success.
const char* kControlVariable = "ORVO_TEST_POSTGRES_CTL";

// A URL with another database in its path.
QString withDatabase(const QString& url, const QString& database) {
    const qsizetype hostStart = url.indexOf(QStringLiteral("://")) + 3;
    const qsizetype query = url.indexOf(u'?');
    qsizetype pathStart = url.indexOf(u'/', hostStart);
    // A '/' found only after the '?' belongs to the query, not to a path, so the URL is treated as
    // having no database path.
    if (query >= 0 && pathStart > query) pathStart = -1;
    const QString head = pathStart < 0 ? (query < 0 ? url : url.left(query)) : url.left(pathStart);
    return head + u'/' + database + (query < 0 ? QString() : url.mid(query));
}

// Runs statements on a server (as the test run's administrator, unless `server` names another
// role); false with the reason.
bool administer(const HistoryServer& server, const QStringList& statements, QString& error) {
    // A fresh UUID as the connection name keeps this connection apart from any other one
    // registered with Qt, including one made by an earlier call.
    const QString name = QUuid::createUuid().toString();
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setDatabaseName(server.database);
        db.setConnectOptions(connectOptions(server));
        if (!db.open()) {
            error = db.lastError().text();
            done = false;
        }
        // The statements run one by one, in the order given. After the first failure, or a failed
        // open, no further statement is tried.
        for (const QString& statement : statements) {
            if (!done) break;
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                // The first 60 characters of the failing statement are put before the server's
                // message, so that a test's output shows which statement was refused.
                error = statement.left(60) + QStringLiteral(": ") + query.lastError().text();
                done = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

// This overload first parses the URL. A URL that does not parse leaves the parser's reason in
// error, and no connection is attempted.
bool administer(const QString& url, const QStringList& statements, QString& error) {
    HistoryServer server;
    return parseHistoryServer(url, server, error) && administer(server, statements, error);
}

// A database of its own on a throwaway server, dropped at the end.
class ScratchDatabase {
public:
    // The name is "orvo_test_" followed by 16 lowercase hex digits of a UUID. It is a valid
    // unquoted identifier, and no two cases share it. name_ is set before CREATE, so the
    // destructor also tries to drop the database after a failed create; IF EXISTS makes that
    // harmless.
    bool create(const QString& baseUrl, QString& error) {
        base_ = baseUrl;
        name_ = QStringLiteral("orvo_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        return administer(base_, {QStringLiteral("CREATE DATABASE %1").arg(name_)}, error);
    }
    // WITH (FORCE) ends the sessions still open on the database so that the drop can go ahead.
    // Failures are ignored. A ScratchDatabase whose create was never called (the SQLite cases)
    // drops nothing.
    ~ScratchDatabase() {
        QString ignored;
        if (!name_.isEmpty()) administer(base_, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_)}, ignored);
    }
    // The same server and options as the base URL, pointed at the scratch database.
    QString url() const { return withDatabase(base_, name_); }
    const QString& name() const { return name_; }

private:
    QString base_;
    QString name_;
};

// An empty URL gives places for this desk's file only, with no server and no server problem. A URL
// that does not parse also leaves the server unset, and the parser's reason goes into
// serverProblem.
HistoryPlaces placesFor(const QString& localPath, const QString& url) {
    HistoryPlaces places;
    places.localPath = localPath;
    places.serverSetting = url;
    places.serverOrigin = QStringLiteral("the test");
    if (url.isEmpty()) return places;
    HistoryServer server;
    if (parseHistoryServer(url, server, places.serverProblem)) places.server = server;
    return places;
}

// The result is 258 bytes: "OV" followed by each byte value from 0 to 255 once, including NUL and
// bytes that are not valid UTF-8.
QByteArray allByteValues() {
    QByteArray bytes("OV");
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    return bytes;
}

// The configuration name contains non-ASCII text, and the written bytes include the serial, so
// entries for different units differ in content as well as in id.
HistoryEntry sampleEntry(const QString& serial, const QDateTime& timeUtc, HistoryResult result) {
    HistoryEntry entry = newHistoryEntry();
    entry.timeUtc = timeUtc;
    entry.utcOffsetSeconds = 3600;
    entry.serial = serial;
    entry.configuration = QStringLiteral("Basis Größe.Orvo");
    entry.result = result;
    entry.written = QByteArray("OV written ") + serial.toUtf8();
    return entry;
}

// The 125 ms part checks that millisecond precision survives storing and reading back, since
// expectSameEntry compares timeUtc exactly.
const QDateTime kMorning(QDate(2026, 12, 1), QTime(9, 0, 0, 125), Qt::UTC);

class HistoryStores : public ::testing::TestWithParam<Engine> {
protected:
    // Only the PostgreSQL parameter creates a scratch database and sets url. For SQLite, url stays
    // empty, so placesFor gives local-only places.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (GetParam() == Engine::PostgreSQL) {
            const QString base = qEnvironmentVariable(kServerVariable);
            if (base.isEmpty())
                GTEST_SKIP() << kServerVariable << " is not set: no PostgreSQL server for the shared store "
                             << "(scripts/test.sh starts one)";
            QString error;
            ASSERT_TRUE(database.create(base, error)) << error.toStdString();
            url = database.url();
        }
    }

    bool shared() const { return GetParam() == Engine::PostgreSQL; }
    QString localPath() const { return dir.filePath(QStringLiteral("Verlauf.sqlite")); }
    // Each call builds a separate ProgrammingHistory on the same file and URL, as another program
    // on this desk would open it.
    ProgrammingHistory history() const { return ProgrammingHistory(placesFor(localPath(), url)); }

    // The entries as a reader sees them (the shared store when there is one).
    std::vector<HistoryEntry> listed(ProgrammingHistory& from, const QString& serial = {}) {
        QString notice, error;
        // An empty notice means the reader did not fall back. The engine check below also catches
        // a silent fallback to SQLite in a PostgreSQL case.
        HistoryStore* store = from.reader(notice, error);
        EXPECT_NE(store, nullptr) << error.toStdString();
        EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
        std::vector<HistoryEntry> entries;
        // An empty serial lists every entry; a serial lists only that unit's entries, as the
        // serial test below relies on.
        if (store) EXPECT_TRUE(store->list(serial, entries, error)) << error.toStdString();
        if (store) EXPECT_EQ(store->engine(), shared() ? HistoryEngine::PostgreSQL : HistoryEngine::SQLite);
        return entries;
    }

    // The folder holds the SQLite file and is removed with the fixture. Its path is also handed to
    // the recorder processes.
    QTemporaryDir dir;
    ScratchDatabase database;
    QString url;
};

// List results are compared without before, written and exportText; entries got through fetch are
// compared with them.
void expectSameEntry(const HistoryEntry& got, const HistoryEntry& want, bool withConfigurations) {
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.timeUtc, want.timeUtc);
    // QDateTime equality compares instants only, so the time spec is checked separately: a time
    // read back in local time would otherwise pass.
    EXPECT_EQ(got.timeUtc.timeSpec(), Qt::UTC);
    EXPECT_EQ(got.utcOffsetSeconds, want.utcOffsetSeconds);
    EXPECT_EQ(got.desk, want.desk);
    EXPECT_EQ(got.user, want.user);
    EXPECT_EQ(got.serial, want.serial);
    EXPECT_EQ(got.configuration, want.configuration);
    EXPECT_EQ(got.tableRow, want.tableRow);
    EXPECT_EQ(got.result, want.result);
    EXPECT_EQ(got.pinWritten, want.pinWritten);
    if (!withConfigurations) return;
    EXPECT_EQ(got.before, want.before);
    EXPECT_EQ(got.written, want.written);
    EXPECT_EQ(got.exportText, want.exportText);
}

// Covers non-ASCII desk and user names, all 256 byte values, a run of 3000 NULs inside a blob, and
// a multi-line export text.
TEST_P(HistoryStores, KeepsEveryFieldAndEveryByte) {
    HistoryEntry entry = sampleEntry(QStringLiteral("ORV0001"), kMorning, HistoryResult::PartlyWritten);
    entry.desk = QStringLiteral("Zentrale-Süd");
    entry.user = QStringLiteral("jörg");
    entry.tableRow = 17;
    entry.pinWritten = true;
    entry.before = allByteValues();
    entry.written = allByteValues() + QByteArray(3000, '\0') + "end";
    entry.exportText = QStringLiteral("Parameter: Identifikation=Frau Müller\nRuftypen: Telefonnummer A=0301111\n");
    ProgrammingHistory writer = history();
    const HistoryOutcome outcome = writer.record(entry);
    ASSERT_TRUE(outcome.recorded) << outcome.summary().toStdString();
    EXPECT_EQ(outcome.summary(), QString());
    // Only a shared history uploads, and a successful upload leaves nothing waiting.
    EXPECT_EQ(outcome.uploaded, shared() ? 1 : 0);
    EXPECT_EQ(outcome.waiting, 0);

    // Read back by another program on this desk.
    ProgrammingHistory reader = history();
    const std::vector<HistoryEntry> entries = listed(reader);
    ASSERT_EQ(entries.size(), 1u);
    expectSameEntry(entries[0], entry, false);
    QString notice, error;
    HistoryEntry fetched;
    // The full id, without braces, finds the entry in the reader's store.
    ASSERT_EQ(reader.reader(notice, error)->fetch(entry.id.toString(QUuid::WithoutBraces), fetched, error),
              FetchResult::Found);
    expectSameEntry(fetched, entry, true);
    // This desk keeps its own copy whether or not it shares the history.
    HistoryEntry local;
    // The first 8 characters of the id are enough to find the entry in this desk's own store.
    ASSERT_EQ(reader.local(error)->fetch(entry.id.toString(QUuid::WithoutBraces).left(8), local, error),
              FetchResult::Found);
    expectSameEntry(local, entry, true);
    EXPECT_EQ(reader.local(error)->fetch(QStringLiteral("0000000"), local, error), FetchResult::NotFound);
    // "%" finds nothing, so a '%' is matched as itself rather than as a pattern that would match
    // every id.
    EXPECT_EQ(reader.local(error)->fetch(QStringLiteral("%"), local, error), FetchResult::NotFound);
}

// Serials that look like SQL are stored and filtered exactly as given. A fourth, ordinary serial
// must not be matched by any of them, so each filter returns one entry.
TEST_P(HistoryStores, SerialOfQuotesAndSemicolonsIsKeptAsItIs) {
    const QStringList serials = {QStringLiteral("'; DROP TABLE orvo_history; --"),
                                 QStringLiteral("\"ORV\";\"1\"';'"), QStringLiteral("ORV' OR '1'='1")};
    ProgrammingHistory writer = history();
    for (const QString& serial : serials)
        ASSERT_TRUE(writer.record(sampleEntry(serial, kMorning, HistoryResult::Verified)).recorded);
    // The result is not checked here; the count of 4 below shows that this entry was stored too.
    writer.record(sampleEntry(QStringLiteral("ORV2"), kMorning, HistoryResult::Verified));
    EXPECT_EQ(listed(writer).size(), 4u);
    for (const QString& serial : serials) {
        const std::vector<HistoryEntry> entries = listed(writer, serial);
        ASSERT_EQ(entries.size(), 1u) << serial.toStdString();
        EXPECT_EQ(entries[0].serial, serial);
    }
    QString notice, error;
    std::vector<HistoryEntry> last;
    ASSERT_TRUE(writer.reader(notice, error)->lastVerifiedOfEveryUnit(last, error)) << error.toStdString();
    // Each of the four serials is its own unit with one verified write, so each has a last
    // verified entry.
    EXPECT_EQ(last.size(), 4u);
}

TEST_P(HistoryStores, NewestFirstAndTheLastVerifiedWriteOfEachUnit) {
    ProgrammingHistory writer = history();
    // Unit A: verified, verified, then a failed write; unit B: only a partly written one; unit C:
    // two verified writes in the same millisecond (the id decides, the same way every time).
    std::vector<HistoryEntry> a = {sampleEntry("A", kMorning, HistoryResult::Verified),
                                   sampleEntry("A", kMorning.addSecs(60), HistoryResult::Verified),
                                   sampleEntry("A", kMorning.addSecs(120), HistoryResult::Failed)};
    const HistoryEntry b = sampleEntry("B", kMorning.addSecs(30), HistoryResult::PartlyWritten);
    HistoryEntry c1 = sampleEntry("C", kMorning.addSecs(10), HistoryResult::Verified);
    HistoryEntry c2 = sampleEntry("C", kMorning.addSecs(10), HistoryResult::Verified);
    // After the swap, c2 has the larger id string. The expectations below then require that, at
    // equal times, the larger id counts as the later write.
    if (c2.id.toString() < c1.id.toString()) std::swap(c1, c2);
    // The recording order is shuffled, so any order the checks find must come from the store, not
    // from the order of insertion.
    for (const HistoryEntry& entry : {a[2], b, a[0], c2, a[1], c1}) ASSERT_TRUE(writer.record(entry).recorded);

    const std::vector<HistoryEntry> all = listed(writer);
    ASSERT_EQ(all.size(), 6u);
    // The whole list is in non-increasing time order; equal times, as for c1 and c2, are allowed
    // next to each other.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].timeUtc, all[i].timeUtc);
    const std::vector<HistoryEntry> ofA = listed(writer, "A");
    ASSERT_EQ(ofA.size(), 3u);
    // A's newest entry is the failed write at +120 s, and its oldest is the first write at +0 s.
    EXPECT_EQ(ofA[0].id, a[2].id);
    EXPECT_EQ(ofA[2].id, a[0].id);

    QString notice, error;
    HistoryStore* store = writer.reader(notice, error);
    std::vector<HistoryEntry> last;
    ASSERT_TRUE(store->lastVerifiedOfEveryUnit(last, error)) << error.toStdString();
    ASSERT_EQ(last.size(), 2u);  // B has no verified write
    // A's later failed write does not count, so A's last verified write is a[1], and it comes with
    // its written bytes.
    EXPECT_EQ(last[0].id, a[1].id);
    EXPECT_EQ(last[0].written, a[1].written);
    EXPECT_EQ(last[1].id, c2.id);

    std::optional<HistoryEntry> previous;
    // The entry before a[2] in unit A is a[1]. c2's is c1, which has the same time but the smaller
    // id. For a[0] the call still succeeds, but it leaves the optional empty.
    ASSERT_TRUE(store->previousOfUnit(a[2], previous, error));
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->id, a[1].id);
    ASSERT_TRUE(store->previousOfUnit(c2, previous, error));
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->id, c1.id);
    ASSERT_TRUE(store->previousOfUnit(a[0], previous, error));
    EXPECT_FALSE(previous);
}

TEST_P(HistoryStores, TwoProgramsWritingAtOnceLoseAndDoubleNothing) {
    constexpr int kEach = 40;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The recorders get the case's URL through the environment; for SQLite it is empty.
    environment.insert(QStringLiteral("ORVO_HISTORY"), url);
    QProcess first, second;
    for (QProcess* process : {&first, &second}) {
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ORVO_HISTORY_RECORDER),
                       {dir.path(), QStringLiteral("--count"), QString::number(kEach)});
    }
    QSet<QString> ids;
    for (QProcess* process : {&first, &second}) {
        // Each recorder gets up to two minutes to finish; a timeout fails the case.
        ASSERT_TRUE(process->waitForFinished(120000));
        ASSERT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            if (line.isEmpty()) continue;
            // The text before the first tab of each output line is taken as the id of an entry
            // that the recorder wrote.
            ids.insert(QString::fromUtf8(line.split('\t').first()));
            if (shared()) EXPECT_FALSE(line.contains("waiting")) << line.toStdString();
        }
    }
    EXPECT_EQ(ids.size(), 2 * kEach);
    ProgrammingHistory reader = history();
    QSet<QString> stored;
    for (const HistoryEntry& entry : listed(reader)) stored.insert(entry.id.toString(QUuid::WithoutBraces));
    // The stored ids must equal the printed ones exactly, so nothing is lost. The QSet hides
    // duplicates, so the plain count below is what catches a doubled entry.
    EXPECT_EQ(stored, ids);
    EXPECT_EQ(listed(reader).size(), size_t(2 * kEach));
    EXPECT_EQ(reader.waitingCount(), 0);
}

// Raising the schema version to 7 behind the program's back must make both openers refuse the
// store, with the same wording on both engines.
TEST_P(HistoryStores, AStoreOfANewerProgramIsLeftAlone) {
    {
        // The scope ends before the version is changed, so the writer no longer holds its store.
        ProgrammingHistory writer = history();
        ASSERT_TRUE(writer.record(sampleEntry("A", kMorning, HistoryResult::Verified)).recorded);
    }
    QString error;
    if (shared()) {
        ASSERT_TRUE(administer(url, {QStringLiteral("UPDATE orvo_history_schema SET version = 7")}, error))
            << error.toStdString();
        HistoryServer server;
        ASSERT_TRUE(parseHistoryServer(url, server, error));
        EXPECT_EQ(HistoryStore::openServer(server, error), nullptr);
    } else {
        {
            // A connection of its own, named "newer", closed by the scope and then removed. The
            // UPDATE's result is not checked; the refusal below shows that it took effect.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(localPath());
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec(QStringLiteral("UPDATE orvo_history_schema SET version = 7"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        EXPECT_EQ(HistoryStore::openLocal(localPath(), error), nullptr);
    }
    EXPECT_TRUE(error.contains(QStringLiteral("version 7, made by a newer program"))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, HistoryStores, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             // These names end the test names, for example
                             // Engines/HistoryStores.KeepsEveryFieldAndEveryByte/SQLite.
                             return info.param == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

// The shared store away, refusing, or restarted: the write is kept on this desk and uploaded
// once later. PostgreSQL only: SQLite alone has no server to lose.
class SharedStoreAway : public ::testing::Test {
protected:
    // Unlike HistoryStores, this fixture sets no URL. Each case builds its places itself, either
    // for an unreachable server or for database.url().
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString base = qEnvironmentVariable(kServerVariable);
        if (base.isEmpty())
            GTEST_SKIP() << kServerVariable << " is not set: no PostgreSQL server (scripts/test.sh starts one)";
        QString error;
        ASSERT_TRUE(database.create(base, error)) << error.toStdString();
    }
    QString localPath() const { return dir.filePath(QStringLiteral("Verlauf.sqlite")); }
    // Opens the server store directly, without ProgrammingHistory. It counts every entry, or only
    // those whose braceless id equals id. If the open fails, the count is 0 and the EXPECT records
    // the failure.
    int serverCount(const QString& id = {}) {
        HistoryServer server;
        QString error;
        EXPECT_TRUE(parseHistoryServer(database.url(), server, error));
        auto store = HistoryStore::openServer(server, error);
        EXPECT_NE(store, nullptr) << error.toStdString();
        std::vector<HistoryEntry> entries;
        if (store) EXPECT_TRUE(store->list({}, entries, error));
        return int(std::count_if(entries.begin(), entries.end(), [&](const HistoryEntry& entry) {
            return id.isEmpty() || entry.id.toString(QUuid::WithoutBraces) == id;
        }));
    }

    QTemporaryDir dir;
    ScratchDatabase database;
};

TEST_F(SharedStoreAway, AServerAwayKeepsTheEntryHereAndOneSyncUploadsItOnce) {
    // Nothing listens on port 1: the connection is refused at once.
    const QString away = QStringLiteral("postgresql://nobody@127.0.0.1:1/orvo?connect_timeout=2");
    const HistoryEntry entry = sampleEntry("ORV9", kMorning, HistoryResult::Verified);
    {
        ProgrammingHistory desk(placesFor(localPath(), away));
        const HistoryOutcome outcome = desk.record(entry);
        EXPECT_TRUE(outcome.recorded);
        EXPECT_EQ(outcome.uploaded, 0);
        EXPECT_EQ(outcome.waiting, 1);
        EXPECT_FALSE(outcome.serverProblem.isEmpty());
        EXPECT_TRUE(outcome.summary().contains(QStringLiteral("1 entry of this desk wait"))) << outcome.summary().toStdString();
        EXPECT_EQ(desk.waitingCount(), 1);
        // The lists fall back to this desk's history and say so.
        QString notice, error;
        HistoryStore* store = desk.reader(notice, error);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->engine(), HistoryEngine::SQLite);
        EXPECT_TRUE(notice.contains(QStringLiteral("could not be reached"))) << notice.toStdString();
    }
    ProgrammingHistory desk(placesFor(localPath(), database.url()));
    const HistoryOutcome synced = desk.uploadWaiting();
    EXPECT_EQ(synced.uploaded, 1) << synced.summary().toStdString();
    EXPECT_EQ(synced.waiting, 0);
    // A second upload on the same object finds nothing left, and so does a fresh object on the
    // same file. The server then holds exactly one copy of the entry.
    EXPECT_EQ(desk.uploadWaiting().uploaded, 0);
    ProgrammingHistory again(placesFor(localPath(), database.url()));
    EXPECT_EQ(again.uploadWaiting().uploaded, 0);
    EXPECT_EQ(serverCount(entry.id.toString(QUuid::WithoutBraces)), 1);
    EXPECT_EQ(serverCount(), 1);
}

TEST_F(SharedStoreAway, AnEntryUploadedAgainIsNotDoubled) {
    // Two desks' programs on one desk file may both try the same waiting entry: the id decides.
    const HistoryEntry entry = sampleEntry("ORV5", kMorning, HistoryResult::Verified);
    HistoryServer server;
    QString error;
    ASSERT_TRUE(parseHistoryServer(database.url(), server, error));
    auto store = HistoryStore::openServer(server, error);
    ASSERT_NE(store, nullptr) << error.toStdString();
    // Inserting the same entry twice succeeds both times, yet the server keeps one row: a known id
    // is accepted without adding a second copy.
    ASSERT_TRUE(store->insert(entry, false, error));
    ASSERT_TRUE(store->insert(entry, false, error)) << error.toStdString();
    EXPECT_EQ(serverCount(), 1);
}

TEST_F(SharedStoreAway, AMalformedSettingKeepsTheEntryWaiting) {
    // The setting puts a password into the URL. The entry must still be kept and left waiting, and
    // the summary must not show the password.
    ProgrammingHistory desk(placesFor(localPath(), QStringLiteral("postgresql://desk:geheim@db/orvo")));
    const HistoryOutcome outcome = desk.record(sampleEntry("ORV1", kMorning, HistoryResult::Verified));
    EXPECT_TRUE(outcome.recorded);
    EXPECT_EQ(outcome.waiting, 1);
    EXPECT_TRUE(outcome.serverProblem.contains(QStringLiteral("password"))) << outcome.serverProblem.toStdString();
    EXPECT_FALSE(outcome.summary().contains(QStringLiteral("geheim")));
}

TEST_F(SharedStoreAway, ARoleThatMayNotCreateTablesIsToldTheGrant) {
    const QString role = QStringLiteral("orvo_desk_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QString error;
    // This runs in the scratch database, so the REVOKE only affects that database's public schema.
    // The new role therefore cannot create the history tables there.
    ASSERT_TRUE(administer(database.url(), {QStringLiteral("CREATE ROLE %1 LOGIN").arg(role),
                                            QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")},
                           error))
        << error.toStdString();
    // The destructor runs however the case ends, including on a failed ASSERT. It connects through
    // the base URL because roles belong to the whole server, not to the scratch database.
    struct DropRole {
        QString url, role;
        ~DropRole() {
            QString ignored;
            administer(url, {QStringLiteral("DROP OWNED BY %1").arg(role), QStringLiteral("DROP ROLE %1").arg(role)},
                       ignored);
        }
    } dropRole{qEnvironmentVariable(kServerVariable), role};

    HistoryServer server;
    ASSERT_TRUE(parseHistoryServer(database.url(), server, error));
    // Connecting as the new role, with the scratch database's host and options, lets the store see
    // the role's missing privilege.
    server.user = role;
    EXPECT_EQ(HistoryStore::openServer(server, error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("CREATE on schema public"))) << error.toStdString();

    // The administrator's script makes the tables and a role that may read and add entries.
    QFile script(QStringLiteral(ORVO_DATA_DIR "/history-postgresql.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The script creates the tables and the orvo_desk role; granting orvo_desk to the new role
    // gives it what a desk needs.
    ASSERT_TRUE(administer(database.url(), {QString::fromUtf8(script.readAll()),
                                            QStringLiteral("GRANT orvo_desk TO %1").arg(role)},
                           error))
        << error.toStdString();
    auto store = HistoryStore::openServer(server, error);
    ASSERT_NE(store, nullptr) << error.toStdString();
    const HistoryEntry entry = sampleEntry("ORV7", kMorning, HistoryResult::Verified);
    ASSERT_TRUE(store->insert(entry, false, error)) << error.toStdString();
    ASSERT_TRUE(store->insert(entry, false, error)) << error.toStdString();  // an upload again changes nothing
    std::vector<HistoryEntry> entries;
    ASSERT_TRUE(store->list({}, entries, error)) << error.toStdString();
    ASSERT_EQ(entries.size(), 1u);
    // The role may neither change nor remove what a desk wrote.
    EXPECT_FALSE(administer(server, {QStringLiteral("DELETE FROM orvo_history")}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("permission denied"))) << error.toStdString();
    EXPECT_FALSE(administer(server, {QStringLiteral("UPDATE orvo_history SET serial = 'X'")}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("permission denied"))) << error.toStdString();
}

// The restart case stops and starts a server of its own, so that the other cases of a parallel
// test run keep theirs.
TEST(SharedStoreRestart, AServerRestartedBetweenTheWritesAndTheSyncGetsEveryEntryOnce) {
    // The case needs both the restartable server's URL and its control program; without either one
    // it is skipped.
    const QString base = qEnvironmentVariable(kRestartableVariable);
    const QString control = qEnvironmentVariable(kControlVariable);
    if (base.isEmpty() || control.isEmpty())
        GTEST_SKIP() << kRestartableVariable << " or " << kControlVariable
                     << " is not set: no server to restart (scripts/test.sh starts one)";
    QTemporaryDir dir;
    ScratchDatabase database;
    QString error;
    ASSERT_TRUE(database.create(base, error)) << error.toStdString();
    // QProcess::execute returns the program's exit code, or a negative value when the program
    // cannot start or crashes; only 0 counts as success.
    auto serverControl = [&](const char* what) {
        return QProcess::execute(control, {QString::fromLatin1(what)}) == 0;
    };
    ProgrammingHistory desk(placesFor(dir.filePath(QStringLiteral("Verlauf.sqlite")), database.url()));
    // While the server is up, the first write is uploaded at once.
    ASSERT_EQ(desk.record(sampleEntry("R", kMorning, HistoryResult::Verified)).uploaded, 1);

    // A write while the server is down waits here; the sync after the restart uploads it.
    ASSERT_TRUE(serverControl("stop"));
    const HistoryOutcome whileStopped = desk.record(sampleEntry("R", kMorning.addSecs(60), HistoryResult::Verified));
    // The server is started again before any expectation is checked, so a failed expectation does
    // not leave it down for the rest of the case.
    ASSERT_TRUE(serverControl("start"));
    EXPECT_TRUE(whileStopped.recorded);
    EXPECT_EQ(whileStopped.waiting, 1);
    EXPECT_FALSE(whileStopped.serverProblem.isEmpty());
    const HistoryOutcome synced = desk.uploadWaiting();
    EXPECT_EQ(synced.uploaded, 1) << synced.summary().toStdString();
    EXPECT_EQ(synced.waiting, 0);
    EXPECT_EQ(desk.uploadWaiting().uploaded, 0);

    // A restart behind the back of a kept connection: the next write uploads on a new one.
    ASSERT_TRUE(serverControl("stop"));
    ASSERT_TRUE(serverControl("start"));
    const HistoryOutcome after = desk.record(sampleEntry("R", kMorning.addSecs(120), HistoryResult::Verified));
    EXPECT_EQ(after.uploaded, 1) << after.summary().toStdString();
    EXPECT_EQ(after.waiting, 0);

    QString notice;
    std::vector<HistoryEntry> entries;
    HistoryStore* store = desk.reader(notice, error);
    ASSERT_NE(store, nullptr) << error.toStdString();
    ASSERT_TRUE(store->list({}, entries, error)) << error.toStdString();
    // Three writes give three distinct entries: neither the retried upload nor the reconnect
    // doubled one.
    EXPECT_EQ(entries.size(), 3u);
    QSet<QUuid> ids;
    for (const HistoryEntry& entry : entries) ids.insert(entry.id);
    EXPECT_EQ(ids.size(), 3);
}

}  // namespace
