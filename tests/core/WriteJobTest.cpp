// The write job against an emulated unit in-process: the order of its steps on one held link,
// and every way it stops before a block is sent.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DeviceTestSupport.h"
#include "EditorTestSupport.h"
#include "device/LinkResult.h"
#include "history/ProgrammingHistory.h"
#include "model/ConfigFile.h"
#include "unit/UnitBackup.h"
#include "unit/WriteJob.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// Runs each step here and now and notes which ran.
struct DirectSteps : WriteSteps {
    // Records the step and then runs its work at once, with the transfer control from
    // atUtcPlusOne(), returning what the work returns. The job's steps therefore land in `steps`
    // in the order it asks for them, and the ordering checks read that order.
    int run(WriteStep step, const std::function<int(const TransferControl&)>& work) override {
        steps.append(step);
        return work(atUtcPlusOne());
    }
    // Every step run so far, in call order. It is never cleared, so one fixture's writes add to
    // it.
    QList<WriteStep> steps;
};

// Treats a recorded request that starts with 0x01 or 0x02 as a block sent to the unit. Empty
// requests are skipped, so request[0] is never read out of range.
bool anyBlockWritten(const sim::SimUnit& unit) {
    for (const QByteArray& request : unit.engine().requests())
        if (!request.isEmpty() && (request[0] == 0x01 || request[0] == 0x02)) return true;
    return false;
}

// The shipped default configuration on the headless editor, and a write job on a unit.
struct WriteFixture {
    // The default template is loaded into a cleared buffer and must be applied to the editor
    // completely. Backups go to a temporary directory that is removed with the fixture. Unit
    // options must be chosen before construction, because the bench is built here.
    explicit WriteFixture(sim::UnitOptions options = {}) : bench(std::move(options)) {
        buffer.reset();
        EXPECT_GT(readConfigFile(defaultTemplate(), buffer), 0);
        EXPECT_EQ(h.editor.apply(buffer), ApplyResult::Complete);
        policy.backupRoot = backups.path();
        policy.valuesIniPath = valuesTemplate();
        // Keeps each record with its sent flag. It ignores the error text and returns true, so
        // logging never fails in these tests.
        policy.log = [this](const WriteRecord& record, bool sent, QString*) {
            logged.append({record, sent});
            return true;
        };
    }
    // Builds a fresh job over the fixture's link, steps and prompts on each call. The outcome
    // depends on whatever the test has set in `policy` before this call.
    WriteOutcome write() {
        WriteJob job(bench.link, steps, h.prompts);
        return job.write(h.editor, h.form, buffer, policy);
    }
    // The ids of the questions the prompts showed, in the order they were shown.
    QList<QuestionId> questions() const {
        QList<QuestionId> ids;
        for (const auto& shown : h.prompts.shown()) ids << shown.question;
        return ids;
    }

    // Declared first, so the bench exists before the editor and the job that use its link.
    SimBench bench;
    HeadlessEditor h;
    ConfigBuffer buffer;
    QTemporaryDir backups;
    WritePolicy policy;
    DirectSteps steps;
    QList<QPair<WriteRecord, bool>> logged;
};

}  // namespace

// One full write on an answering unit: the write is verified against kLinkOk, the unit reboots
// once, one backup file exists and one sent log line exists.
TEST(WriteJob, BacksUpAsksWritesVerifiesLogsThenSetsTheClockAndRestarts) {
    WriteFixture f;
    bool clockOnHeldLink = false;
    // Runs inside the job; capturing `link.held()` here shows that the clock is set while the job
    // still holds the link.
    f.policy.setClock = [&](DeviceLink& link, WriteSteps&) {
        clockOnHeldLink = link.held();
        return true;
    };
    const WriteOutcome outcome = f.write();

    EXPECT_EQ(outcome.end, WriteEnd::Written);
    EXPECT_TRUE(outcome.record.verified);
    EXPECT_EQ(outcome.record.verifyResult, kLinkOk);
    EXPECT_TRUE(outcome.restarted);
    EXPECT_EQ(outcome.clockSet, true);
    EXPECT_TRUE(clockOnHeldLink);
    EXPECT_EQ(f.bench.unit.engine().reboots(), 1);
    ASSERT_EQ(listBackups(f.backups.path()).size(), 1);
    // The record stores the backup path with native separators, so the listed path is converted
    // the same way before comparing.
    EXPECT_EQ(outcome.record.backupFile, QDir::toNativeSeparators(listBackups(f.backups.path()).first().path));
    ASSERT_EQ(f.logged.size(), 1);
    EXPECT_TRUE(f.logged.first().second);
    EXPECT_EQ(f.logged.first().first.serialNumber, outcome.record.serialNumber);
    // One link from the first step to the last; the backup before the write, the read-back after.
    const QList<WriteStep>& steps = f.steps.steps;
    // Stops here on an empty list, because first() and last() below would be undefined on it.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), WriteStep::Open);
    EXPECT_EQ(steps.last(), WriteStep::Release);
    EXPECT_LT(steps.indexOf(WriteStep::BackingUp), steps.indexOf(WriteStep::Writing));
    EXPECT_LT(steps.indexOf(WriteStep::Writing), steps.indexOf(WriteStep::Verifying));
    EXPECT_LT(steps.indexOf(WriteStep::Verifying), steps.indexOf(WriteStep::Restart));
    // A single Open shows that no step reopened the link between the first step and Release.
    EXPECT_EQ(steps.count(WriteStep::Open), 1);
}

// Each way a write stops before a block goes to the unit: nothing written, no restart, the
// question (by what it asks) that stopped it, and a log line only for a unit that never answered.
TEST(WriteJob, StopsBeforeSendingAndSaysWhy) {
    // An empty `unit` or `policy` hook leaves the defaults alone; `asked` lists the questions
    // shown, in order, and `logged` says whether exactly one log line is expected.
    struct Case {
        const char* name;
        std::function<void(sim::UnitOptions&)> unit;
        std::function<void(WritePolicy&)> policy;
        WriteEnd end;
        WriteRefusal refusal;
        QList<QuestionId> asked;
        bool logged;
    };
    const Case cases[] = {
        {"the table row refuses", {},
         [](WritePolicy& p) { p.prepareForUnit = [](const QString&, WriteRecord&, WritePolicy&) { return false; }; },
         WriteEnd::Refused, WriteRefusal::Preparation, {}, false},
        {"another unit than the series expects", {}, [](WritePolicy& p) { p.expectedSerial = QStringLiteral("ORV-other"); },
         WriteEnd::OtherUnit, WriteRefusal::None, {}, false},
        {"no backup, and No to writing without one",
         [](sim::UnitOptions& o) { o.withoutSymbols = {0x79}; }, {}, WriteEnd::Refused, WriteRefusal::Backup,
         {QuestionId::WriteWithoutBackup}, false},
        {"another PIN on the unit, and Cancel to replacing it", {},
         [](WritePolicy& p) {
             p.pinSource = PinSource::Replacement;
             p.pin = QStringLiteral("9876");
             p.askBeforeReplacingPin = true;
         },
         WriteEnd::Refused, WriteRefusal::Question, {QuestionId::ReplacePin}, false},
        {"a unit silent after the handshake",
         [](sim::UnitOptions& o) { o.faults = {{sim::ReplyFault::Kind::SilentAfter, 1}}; },
         [](WritePolicy& p) {
             // The backup is turned off so that the silent unit is met by a later step and not by
             // the backup read.
             p.backup = false;
             p.pinSource = PinSource::Replacement;
             p.pin = QStringLiteral("9876");
         },
         WriteEnd::NoUnit, WriteRefusal::None, {}, true},
    };
    // Each case gets its own fixture, so one case's steps, questions, log lines and unit state
    // never reach the next.
    for (const Case& c : cases) {
        sim::UnitOptions options;
        // Unit options are applied before the fixture exists, because the bench is built in its
        // constructor; the policy hook runs after.
        if (c.unit) c.unit(options);
        WriteFixture f(options);
        if (c.policy) c.policy(f.policy);
        const WriteOutcome outcome = f.write();
        EXPECT_EQ(outcome.end, c.end) << c.name;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
        EXPECT_FALSE(outcome.sent()) << c.name;
        EXPECT_EQ(f.questions(), c.asked) << c.name;
        EXPECT_FALSE(anyBlockWritten(f.bench.unit)) << c.name;
        EXPECT_EQ(f.bench.unit.engine().reboots(), 0) << c.name;
        EXPECT_EQ(f.logged.size(), c.logged ? 1 : 0) << c.name;
        if (c.logged) EXPECT_FALSE(f.logged.first().second) << c.name;
        // A unit that never answered is left out of this check; every other stop must still end by
        // releasing the link.
        if (c.end != WriteEnd::NoUnit) EXPECT_EQ(f.steps.steps.last(), WriteStep::Release) << c.name;
    }
}

// Every write that reached a unit is one entry of the history: what the unit held before (the
// backup), what was written and its export text; a write refused before sending is none.
TEST(WriteJob, RecordsEachWriteThatReachedAUnitInTheHistory) {
    // The same setup runs twice: once written, and once refused by a serial mismatch, which must
    // leave the history empty.
    for (const bool refused : {false, true}) {
        WriteFixture f;
        QTemporaryDir historyDir;
        HistoryPlaces places;
        // The history lives in a SQLite file in a temporary directory, so every run starts from an
        // empty store.
        places.localPath = historyDir.filePath(QStringLiteral("Verlauf.sqlite"));
        f.policy.history = places;
        f.policy.historyFile = QStringLiteral("Default.Orvo");
        f.policy.tableRow = 3;
        if (refused) f.policy.expectedSerial = QStringLiteral("ORV-other");
        const WriteOutcome outcome = f.write();
        // An empty note is expected in both runs, so a refused write must not produce a history
        // note either.
        EXPECT_TRUE(outcome.historyNote.isEmpty()) << outcome.historyNote.toStdString();

        // A separate ProgrammingHistory on the same places reads back what the job stored.
        ProgrammingHistory history(places);
        QString error;
        HistoryStore* store = history.local(error);
        ASSERT_NE(store, nullptr) << error.toStdString();
        std::vector<HistoryEntry> entries;
        ASSERT_TRUE(store->list(QString(), entries, error)) << error.toStdString();
        if (refused) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        HistoryEntry entry;
        // The entry is fetched by its id written without braces; an id that is not found fails the
        // test here.
        ASSERT_EQ(store->fetch(entries.front().id.toString(QUuid::WithoutBraces), entry, error), FetchResult::Found);
        EXPECT_EQ(entry.serial, outcome.record.serialNumber);
        EXPECT_EQ(entry.result, HistoryResult::Verified);
        EXPECT_EQ(entry.configuration, QStringLiteral("Default.Orvo"));
        EXPECT_EQ(entry.tableRow, 3);
        // The record keeps the backup path in native form; it is converted back before it is
        // opened.
        QFile backup(QDir::fromNativeSeparators(outcome.record.backupFile));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(entry.before, backup.readAll());
        // Only the used part of the buffer's stream counts as written, not the whole buffer.
        EXPECT_EQ(entry.written, QByteArray(reinterpret_cast<const char*>(f.buffer.streamBytes()), f.buffer.usedLength()));
        EXPECT_TRUE(entry.exportText.contains(QLatin1Char('='))) << entry.exportText.left(200).toStdString();
    }
}
