#include <gtest/gtest.h>

#include <QtEndian>

#include "DeviceTestSupport.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "model/ConfigBuffer.h"

using namespace orvo;
using namespace orvo::test;
using sim::InProcessPorts;
using sim::ReplyFault;
using sim::UnitOptions;

namespace {

QByteArray field(const QByteArray& image, uint16_t id) {
    ParamRow row;
    getRow(id, row);
    return image.mid(row.offset, row.elementSize * (row.transfer ? row.count : 1));
}

// The reply frames a full unit sends during a write before its answer to the probe of
// `symbol` (0x8B, 0xA0 or 0x90).
int framesBeforeProbe(bool writePin, uint8_t symbol = 0x8B) {
    int frames = 2;  // the handshake
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row) && row.symbol != symbol; restart = false) {
        if (row.id == 0x0605) continue;  // not sent: the server text was written
        if (row.id == 0x0611 || row.id == 0x0631 || row.id == 0xF004) frames += row.count + 1;  // the probe
        if (row.id != 0x0501 || writePin) frames += row.count;
    }
    return frames;
}
int framesBeforeServerTextProbe(bool writePin) { return framesBeforeProbe(writePin); }

}  // namespace

TEST(TransferWrite, EveryBlockReachesTheUnitWithRadioTimesInUtc) {
    SimBench bench;
    const QByteArray factory = bench.memory();
    const ConfigBuffer buffer = distinctConfiguration();
    const QByteArray image = buffer.image().bytes();
    QList<int> progress;
    TransferControl control = atUtcPlusOne();
    control.progress = [&progress](int done, int) { progress.append(done); };
    ASSERT_EQ(WriteAll(bench.link, buffer, true, control), kLinkOk);
    EXPECT_EQ(progress.last(), 52);

    const QByteArray& unit = bench.memory();
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(qFromLittleEndian<uint16_t>(unit.constData() + 8 * k + 3), 1410);  // 00:30 local
        EXPECT_EQ(qFromLittleEndian<uint16_t>(unit.constData() + 8 * k + 5), 1370);  // 23:50 local
        EXPECT_EQ(unit.mid(8 * k, 3), image.mid(8 * k, 3));
        EXPECT_EQ(unit[8 * k + 7], image[8 * k + 7]);
    }
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        if (row.id == 0xF001) continue;
        // The server text went through, so the IP address is left as the unit had it.
        const QByteArray& expected = row.id == 0x0605 ? factory : image;
        EXPECT_EQ(field(unit, row.id), field(expected, row.id)) << std::hex << row.id;
    }
    EXPECT_EQ(buffer.image().bytes(), image);  // the shift works on a copy
}

TEST(TransferWrite, SkipsThePinUnlessAskedAndTheBlocksAnOlderUnitLacks) {
    struct Case {
        QList<uint8_t> without;
        bool writePin;
        QList<uint16_t> untouched;
        QList<uint16_t> written;
    };
    const Case cases[] = {
        {{}, false, {0x0501, 0x0605}, {0x0611, 0x0631, 0xF004}},
        {{0x8B, 0x90, 0xA0}, true, {0x0611, 0x0631, 0xF004}, {0x0501, 0x0605}},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        for (uint8_t symbol : c.without) options.withoutSymbols.insert(symbol);
        SimBench bench(options);
        const QByteArray factory = bench.memory();
        const ConfigBuffer buffer = distinctConfiguration();
        EXPECT_EQ(WriteAll(bench.link, buffer, c.writePin, atUtcPlusOne()), kLinkOk);
        for (uint16_t id : c.untouched) EXPECT_EQ(field(bench.memory(), id), field(factory, id)) << std::hex << id;
        for (uint16_t id : c.written)
            EXPECT_EQ(field(bench.memory(), id), field(buffer.image().bytes(), id)) << std::hex << id;
    }
}

TEST(TransferWrite, AnyFrameWithoutItsAcknowledgeMakesTheWriteIncomplete) {
    const int probeEnd = framesBeforeServerTextProbe(true) + 2;
    struct Case {
        const char* name;
        ReplyFault fault;
        bool lastBlockSent = true;
    };
    const Case cases[] = {
        {"acknowledge lost", {ReplyFault::Kind::DropFrame, 4}},
        {"acknowledge damaged", {ReplyFault::Kind::CorruptByte, 4}},
        {"acknowledge under a wrong code", {ReplyFault::Kind::WrongSymbol, 4}},
        {"capability probe unanswered", {ReplyFault::Kind::DropFrame, probeEnd}},
        // A damaged answer to a probe is no block the unit lacks.
        {"server text probe damaged", {ReplyFault::Kind::CorruptFrame, framesBeforeProbe(true, 0x8B) + 1}},
        {"simple tracking probe damaged", {ReplyFault::Kind::CorruptFrame, framesBeforeProbe(true, 0xA0) + 1}, false},
        {"area tracking probe damaged", {ReplyFault::Kind::CorruptFrame, framesBeforeProbe(true, 0x90) + 1}},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = {c.fault};
        SimBench bench(options);
        const ConfigBuffer buffer = distinctConfiguration();
        EXPECT_EQ(WriteAll(bench.link, buffer, true, atUtcPlusOne()), kWriteIncomplete) << c.name;
        // The walk goes on after a failed frame: the last block still reaches the unit.
        if (c.lastBlockSent)
            EXPECT_EQ(field(bench.memory(), 0x0631), field(buffer.image().bytes(), 0x0631)) << c.name;
    }
}

TEST(TransferWrite, ALoneEndFrameToAProbeIsAskedOnceMoreBeforeTheBlockIsSkipped) {
    // The only data frame of a probe's answer is lost, so the answer is a lone end frame, as
    // from a unit that lacks the block. The second answer brings the data and the block is
    // written; when it too is damaged, the write is incomplete.
    struct Case {
        const char* name;
        uint8_t symbol;
        uint16_t block;
        bool secondAnswerDamaged;
        int result;
    };
    const Case cases[] = {
        {"server text probe", 0x8B, 0x0611, false, kLinkOk},
        {"simple tracking probe", 0xA0, 0x0631, false, kLinkOk},
        {"server text probe, second answer damaged", 0x8B, 0x0611, true, kWriteIncomplete},
    };
    for (const Case& c : cases) {
        // Frame + 1 carries the probe's data, + 2 its end frame, + 3 the data of the second answer.
        const int probe = framesBeforeProbe(true, c.symbol);
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::DropFrame, probe + 1}};
        if (c.secondAnswerDamaged) options.faults.append({ReplyFault::Kind::CorruptFrame, probe + 3});
        SimBench bench(options);
        const QByteArray factory = bench.memory();
        const ConfigBuffer buffer = distinctConfiguration();
        EXPECT_EQ(WriteAll(bench.link, buffer, true, atUtcPlusOne()), c.result) << c.name;
        if (c.result != kLinkOk) continue;
        EXPECT_EQ(field(bench.memory(), c.block), field(buffer.image().bytes(), c.block)) << c.name;
        EXPECT_EQ(field(bench.memory(), 0x0605), field(factory, 0x0605)) << c.name;  // the text went in its place
    }
}

TEST(TransferWrite, NoDamagedReplyAnywhereEverPassesForACompleteWrite) {
    SimBench clean;
    const ConfigBuffer buffer = distinctConfiguration();
    ASSERT_EQ(WriteAll(clean.link, buffer, true, atUtcPlusOne()), kLinkOk);
    // Each fault on each reply frame of a whole write.
    const ReplyFault::Kind kinds[] = {ReplyFault::Kind::CorruptFrame, ReplyFault::Kind::CorruptByte,
                                      ReplyFault::Kind::DropByte,     ReplyFault::Kind::WrongSymbol,
                                      ReplyFault::Kind::DuplicateFrame, ReplyFault::Kind::DropFrame};
    const int lastFrame = int(clean.unit.engine().requests().size()) + 1;
    for (ReplyFault::Kind kind : kinds) {
        for (int at = 1; at <= lastFrame; ++at) {
            UnitOptions options;
            options.faults = {{kind, at}};
            options.latencyMs = 1;
            SimBench bench(options);
            if (WriteAll(bench.link, buffer, true, atUtcPlusOne()) != kLinkOk) continue;
            ASSERT_EQ(bench.memory(), clean.memory()) << "fault " << int(kind) << " on frame " << at;
        }
    }
}

TEST(TransferWrite, AnAcknowledgeLeftFromAnEarlierElementNeverAnswersALaterOne) {
    // The second acknowledge comes twice; the acknowledge of a later element is lost. Taken
    // from the buffer, the spare copy would stand in for the lost one. With a reply delay
    // each real acknowledge then comes after the next request and answers it.
    for (InProcessPorts::Attach attach : {InProcessPorts::Attach::Serial, InProcessPorts::Attach::Hid}) {
        UnitOptions options;
        options.latencyMs = 5;
        options.faults = {{ReplyFault::Kind::DuplicateFrame, 4}, {ReplyFault::Kind::DropFrame, 40}};
        SimBench bench(options, attach);
        EXPECT_EQ(WriteAll(bench.link, distinctConfiguration(), true, atUtcPlusOne()), kWriteIncomplete)
            << (attach == InProcessPorts::Attach::Hid ? "HID" : "serial");
    }
}

TEST(TransferWrite, AUnitThatFallsSilentEndsTheWriteAfterTwoUnansweredRequests) {
    struct Case {
        const char* name;
        int silentAfter;
    };
    // Silent from the first acknowledge on, from just before the server text probe, and for
    // the last two elements of the first block of several (the eight radio positions): the
    // block's end must not send the next block's request.
    const Case cases[] = {{"after the handshake", 2},
                          {"before a probe", framesBeforeProbe(true)},
                          {"the last two elements of a block", 2 + 6}};
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = {{ReplyFault::Kind::SilentAfter, c.silentAfter}};
        SimBench bench(options);
        const qint64 start = bench.clock.now;
        bool unitLost = false;
        EXPECT_EQ(WriteAll(bench.link, distinctConfiguration(), true, atUtcPlusOne(), &unitLost), kWriteIncomplete)
            << c.name;
        EXPECT_TRUE(unitLost) << c.name;
        const int requestsBefore = c.silentAfter - 1;  // the handshake's two frames answer one request
        EXPECT_LE(bench.unit.engine().requests().size(), requestsBefore + 2) << c.name;
        EXPECT_LE(bench.clock.now - start, 2500) << c.name;
    }
}

TEST(TransferWrite, AUnitThatRefusesBlocksIsNoLostUnit) {
    // A unit without the man-down blocks answers their writes with a refusal: the write is
    // incomplete, but the unit was there the whole time.
    UnitOptions options;
    options.withoutSymbols = {0x24, 0x23, 0x26, 0x27, 0x29, 0x2A};
    SimBench bench(options);
    bool unitLost = true;
    EXPECT_EQ(WriteAll(bench.link, distinctConfiguration(), true, atUtcPlusOne(), &unitLost), kWriteIncomplete);
    EXPECT_FALSE(unitLost);
}

TEST(TransferWrite, CancelStopsBetweenFrames) {
    SimBench bench;
    const QByteArray factory = bench.memory();
    std::atomic<bool> cancel = true;
    TransferControl control = atUtcPlusOne();
    control.cancel = &cancel;
    EXPECT_EQ(WriteAll(bench.link, distinctConfiguration(), true, control), kWriteIncomplete);
    EXPECT_EQ(bench.memory(), factory);
}

TEST(TransferWrite, HidCarriesTheLongestBlocksInTwoReports) {
    SimBench bench(UnitOptions{}, InProcessPorts::Attach::Hid);
    const ConfigBuffer buffer = distinctConfiguration();
    ASSERT_EQ(WriteAll(bench.link, buffer, true, atUtcPlusOne()), kLinkOk);
    EXPECT_EQ(field(bench.memory(), 0xF004), field(buffer.image().bytes(), 0xF004));
    EXPECT_EQ(field(bench.memory(), 0x0611), field(buffer.image().bytes(), 0x0611));
    int twoReportFrames = 0;
    for (const QByteArray& report : bench.ports.reportsWritten()) {
        EXPECT_EQ(report.size(), 65);
        if (uint8_t(report[1]) == 0xBE && uint8_t(report[2]) > 60) ++twoReportFrames;
    }
    EXPECT_EQ(twoReportFrames, 5);  // the server text and the four area-tracking slots
}
