// Verify after write against the emulated unit: what the unit kept is compared in the form in
// which it was sent, and a block it acknowledged but did not keep is named by its fields.

#include <gtest/gtest.h>

#include <QtEndian>

#include "DeviceTestSupport.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "unit/WriteVerify.h"
#include "model/ConfigBuffer.h"

using namespace orvo;
using namespace orvo::test;
using sim::ReplyFault;
using sim::UnitOptions;

namespace {

VerifyOutcome writeThenVerify(SimBench& bench, const ConfigBuffer& buffer, bool writePin) {
    EXPECT_EQ(WriteAll(bench.link, buffer, writePin, atUtcPlusOne()), kLinkOk);
    return VerifyWrite(bench.link, buffer, writePin, atUtcPlusOne());
}

}  // namespace

// Radio times compared in UTC, the PIN only when written, the blocks an older unit lacks skipped.
TEST(WriteVerify, AWriteTheUnitKeptIsVerified) {
    struct Case {
        const char* name;
        bool writePin;
        QSet<uint8_t> without;
    };
    const Case cases[] = {
        {"every block", true, {}},
        {"PIN not written", false, {}},
        {"older unit", true, {0x8B, 0x90, 0xA0}},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.withoutSymbols = c.without;
        SimBench bench(options);
        const VerifyOutcome outcome = writeThenVerify(bench, distinctConfiguration(), c.writePin);
        EXPECT_EQ(outcome.result, kLinkOk) << c.name;
        EXPECT_TRUE(outcome.differences.isEmpty()) << c.name << ": " << outcome.differenceNames().join(", ").toStdString();
    }
}

TEST(WriteVerify, ABlockTheUnitDidNotKeepIsNamedByItsFields) {
    struct Case {
        int forgottenWrite;
        QStringList names;
    };
    const Case cases[] = {
        // Write 1 is radio position 1: its code, type, both times and test interval.
        {1, {"Alarmquellen: Funkpos. 1", "Alarmquellen: Alarmtyppos. 1", "Alarmquellen: Alarmfenster Funkpos. 1 Zu",
             "Alarmquellen: Alarmfenster Funkpos. 1 Auf", "Alarmquellen: Funktest Funkpos. 1"}},
        // Writes 9..20 are the alarm type groups; 12 is the door alarm's.
        {12, {"Sequenzen: Türalarm"}},
        // Write 33 is call number C.
        {33, {"Ruftypen: Telefonnummer C", "Ruftypen: Anzeigetext C", "Ruftypen: Protokoll C",
              "Ruftypen: Wählversuche C", "Ruftypen: Weiter C"}},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::ForgetWrite, c.forgottenWrite}};
        SimBench bench(options);
        const VerifyOutcome outcome = writeThenVerify(bench, distinctConfiguration(), true);
        EXPECT_EQ(outcome.result, kWriteIncomplete) << c.forgottenWrite;
        EXPECT_EQ(outcome.differenceNames(), c.names) << c.forgottenWrite;
    }
}

TEST(WriteVerify, ALoneEndFrameIsAskedOnceMoreBeforeABlockCountsAsLacking) {
    // The unit acknowledges simple tracking (write 101, the last) without keeping it, and the
    // only data frame of that block in the read-back is lost: taken as a block the unit
    // lacks, the write would pass as verified.
    int lostFrame = 112 + 2;  // the write's reply frames, then the read-back's handshake
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row) && row.id != 0x0631; restart = false) {
        if (row.id != 0x0605) lostFrame += row.count + 1;  // the server IP is not read back
    }
    UnitOptions options;
    options.faults = {{ReplyFault::Kind::ForgetWrite, 101}, {ReplyFault::Kind::DropFrame, lostFrame + 1}};
    SimBench bench(options);
    const VerifyOutcome outcome = writeThenVerify(bench, distinctConfiguration(), true);
    EXPECT_EQ(outcome.result, kWriteIncomplete);
    EXPECT_EQ(outcome.differenceNames(), QStringList{"GPRS/GPS: ZAD Protokoll für Routenverfolgung verwenden"});
}

TEST(WriteVerify, AReadBackThatDoesNotCompleteIsNoVerification) {
    SimBench bench;
    const ConfigBuffer buffer = distinctConfiguration();
    ASSERT_EQ(WriteAll(bench.link, buffer, true, atUtcPlusOne()), kLinkOk);
    std::atomic<bool> cancel = true;
    TransferControl control = atUtcPlusOne();
    control.cancel = &cancel;
    EXPECT_EQ(VerifyWrite(bench.link, buffer, true, control).result, kReadIncomplete);

    UnitOptions silent;
    silent.faults = {{ReplyFault::Kind::SilentAfter, 10}};
    SimBench quiet(silent);
    EXPECT_EQ(VerifyWrite(quiet.link, buffer, true, atUtcPlusOne()).result, kReadIncomplete);
}

// A unit that stops answering ends the write after two missed replies instead of waiting out
// the time-out of every remaining frame; a single lost acknowledge does not.
TEST(WriteVerify, AWriteStopsOnceTheUnitIsGone) {
    UnitOptions options;
    options.faults = {{ReplyFault::Kind::SilentAfter, 12}};
    SimBench bench(options);
    EXPECT_EQ(WriteAll(bench.link, distinctConfiguration(), true, atUtcPlusOne()), kWriteIncomplete);
    int writes = 0;
    for (const QByteArray& request : bench.unit.engine().requests()) writes += request[0] == 0x01 || request[0] == 0x02;
    EXPECT_EQ(writes, 12);  // the handshake took two frames: ten acknowledged, two unanswered
}

TEST(WriteVerify, OnlyABlockTheWriteMaySkipCountsAsLackingAndOnlyAfterAThirdAsk) {
    // The data of one block is lost on its first two reads (a probe of the write, or the
    // read-back). The GPRS switch was acknowledged, so the unit has it: a lone end frame in
    // the read-back is a damaged answer, not a difference. The simple-tracking block is asked
    // a third time, by the write's probe, and written.
    struct Case {
        const char* name;
        uint8_t symbol;
        int result;
    };
    const Case cases[] = {
        {"GPRS switch", 0x2C, kReadIncomplete},
        {"simple tracking", 0xA0, kLinkOk},
        {"server text", 0x8B, kLinkOk},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(c.symbol))}};
        SimBench bench(options);
        const ConfigBuffer buffer = distinctConfiguration();
        const VerifyOutcome outcome = writeThenVerify(bench, buffer, true);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_TRUE(outcome.differences.isEmpty()) << c.name << ": " << outcome.differenceNames().join(", ").toStdString();
        ParamRow row;
        for (const ParamRow& candidate : parameterTable()) {
            if (candidate.transfer && candidate.symbol == c.symbol) row = candidate;
        }
        EXPECT_EQ(bench.memory().mid(row.offset, row.elementSize), buffer.image().bytes().mid(row.offset, row.elementSize))
            << c.name;
    }
}

// One element of a multi-element block lost on its way back (the third white-list number):
// the block is asked again, as the read does, and only bytes that came back and differ are a
// difference. A block that stays short of the element is an incomplete read-back, not a unit
// that does not hold what was sent.
TEST(WriteVerify, AnElementLostInTheReadBackIsAskedForAgainNotCalledADifference) {
    int thirdNumber = 112 + 2;  // the write's reply frames, then the read-back's handshake
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row) && row.id != 0xF003; restart = false) {
        if (row.id != 0x0605) thirdNumber += row.count + 1;  // the server IP is not read back
    }
    thirdNumber += 3;
    const int askFrames = row.count + 1;  // sixteen numbers and the end frame
    struct Case {
        const char* name;
        int timesLost;
        int result;
    };
    const Case cases[] = {
        {"lost once", 1, kLinkOk},
        {"lost twice", 2, kLinkOk},
        {"lost on every ask", kAsksBeforeLacking, kReadIncomplete},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        for (int ask = 0; ask < c.timesLost; ++ask)
            options.faults.append({ReplyFault::Kind::DropFrame, thirdNumber + ask * askFrames});
        SimBench bench(options);
        const VerifyOutcome outcome = writeThenVerify(bench, distinctConfiguration(), true);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_TRUE(outcome.differences.isEmpty()) << c.name << ": " << outcome.differenceNames().join(", ").toStdString();
        int whiteListReads = 0;
        for (const QByteArray& request : bench.unit.engine().requests())
            whiteListReads += request == QByteArray::fromHex("033b");
        EXPECT_EQ(whiteListReads, std::min(c.timesLost + 1, kAsksBeforeLacking)) << c.name;
    }

    // A number the unit did not keep is still a difference when another one did not come back.
    UnitOptions forgetful;
    int whiteListWrite = 0;  // the block writes before the white list's third number, counted from 1
    for (bool restart = true; cursor.next(restart, row) && row.id != 0xF003; restart = false) {
        if (row.id != 0x0605) whiteListWrite += row.count;
    }
    forgetful.faults = {{ReplyFault::Kind::ForgetWrite, whiteListWrite + 1}};
    for (int ask = 0; ask < kAsksBeforeLacking; ++ask)
        forgetful.faults.append({ReplyFault::Kind::DropFrame, thirdNumber + ask * askFrames});
    SimBench bench(forgetful);
    const VerifyOutcome outcome = writeThenVerify(bench, distinctConfiguration(), true);
    EXPECT_EQ(outcome.result, kWriteIncomplete);
    EXPECT_FALSE(outcome.differences.isEmpty());
    for (const QString& name : outcome.differenceNames()) EXPECT_FALSE(name.contains("Liste 3")) << name.toStdString();
}
