#include <gtest/gtest.h>

#include <QtEndian>
#include <functional>

#include "DeviceTestSupport.h"
#include "device/ConfigTransfer.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "model/ConfigBuffer.h"
#include "sim/UnitEngine.h"

using namespace orvo;
using namespace orvo::test;
using sim::InProcessPorts;
using sim::ReplyFault;
using sim::UnitOptions;

namespace {

uint16_t wordAt(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<uint16_t>(bytes.constData() + offset);
}

QByteArray field(const QByteArray& image, uint16_t id, int index = 0) {
    ParamRow row;
    getRow(id, row);
    return image.mid(elementOffset(row, index), row.elementSize);
}

// Image bytes where a read may lawfully differ from the unit's memory: the radio times, the
// area-tracking slots and the fields derived from them, and the server IP when the unit
// has the server text.
bool mayDiffer(int offset) {
    const bool radioTime = offset < 64 && (offset % 8 >= 3 && offset % 8 <= 6);
    const bool slotsAndDerived = offset >= 1203 && offset < 1581;
    const bool serverIp = offset >= 1053 && offset < 1057;
    return radioTime || slotsAndDerived || serverIp;
}

// The reply frame, counted from 1 as the emulator's faults count them, that carries the first
// data of `symbol` during a read of a full unit.
int readReplyFrameOf(uint8_t symbol) {
    int frames = 2;  // the handshake
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        if (row.id == 0x0605) continue;  // not asked for: the server text is there
        if (row.symbol == symbol) return frames + 1;
        frames += row.count + 1;
    }
    return -1;
}

// A unit's whole answer to a read, each row's frames released after its request; `edit` may
// change the payloads of a row's answer (its end frame last) before they are framed.
QList<ScriptedSerial::Chunk> scriptedRead(
    const std::function<void(const ParamRow&, QList<QByteArray>&, QByteArray& noise)>& edit) {
    sim::UnitEngine engine(UnitOptions{}, sim::factoryMemory());
    QList<ScriptedSerial::Chunk> replies = {{0, handshakeReply()}};
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        if (row.id == 0x0605) continue;
        QList<QByteArray> answer = engine.handle(QByteArray("\x03", 1) + char(row.symbol));
        QByteArray noise;  // bytes sent just before the end frame
        edit(row, answer, noise);
        QByteArray bytes;
        for (int i = 0; i < answer.size(); ++i) {
            if (i == answer.size() - 1) bytes.append(noise);
            bytes.append(frame::encode(answer[i]));
        }
        replies.append({0, bytes, int(replies.size()) + 1});
    }
    return replies;
}

int readScripted(const QList<ScriptedSerial::Chunk>& replies) {
    ManualClock clock;
    ReadAheadBuffer readAhead;
    PreparedPorts ports;
    ports.serial.push_back(std::make_unique<ScriptedSerial>(clock, replies));
    DeviceLink link(ports, clock, readAhead);
    ConfigBuffer buffer;
    return ReadAll(link, buffer, atUtcPlusOne());
}

}  // namespace

TEST(TransferRead, AFullUnitReadsEveryBlockWithLocalTimesAndDerivedAreaTracking) {
    SimBench bench;
    ConfigBuffer buffer;
    buffer.reset();
    QList<int> progress;
    TransferControl control = atUtcPlusOne();
    control.progress = [&progress](int done, int total) { progress.append(done * 1000 + total); };
    ASSERT_EQ(ReadAll(bench.link, buffer, control), kLinkOk);

    const QByteArray image = buffer.image().bytes();
    const QByteArray& unit = bench.memory();
    for (int i = 0; i < kImageSize; ++i) {
        if (!mayDiffer(i)) ASSERT_EQ(image[i], unit[i]) << "offset " << i;
    }
    // Unit times 23:00, 05:00, 00:15 and 23:45 UTC are 00:00, 06:00, 01:15 and 00:45 local.
    EXPECT_EQ(wordAt(image, 3), 0);
    EXPECT_EQ(wordAt(image, 5), 360);
    EXPECT_EQ(wordAt(image, 8 + 3), 75);
    EXPECT_EQ(wordAt(image, 8 + 5), 45);
    // The server text is there, so the IP address is not asked for.
    EXPECT_EQ(field(image, 0x0605), QByteArray(4, '\0'));
    EXPECT_EQ(field(image, 0x0621), hex("01"));
    EXPECT_EQ(field(image, 0x0622), QByteArray("47.12345678,8.1234567891").leftJustified(25, '\0'));
    EXPECT_EQ(field(image, 0x0623), QByteArray("500").leftJustified(6, '\0'));
    EXPECT_EQ(field(image, 0x0624), QByteArray("60").leftJustified(6, '\0'));
    // The slot itself stays as the unit holds it.
    EXPECT_EQ(image.mid(1203 + 25, 42), QByteArray("?TRG_0_1_500_1_47.12345678_8.1234567891_60"));
    EXPECT_EQ(progress.size(), 52);
    EXPECT_EQ(progress.last(), 52052);
}

TEST(TransferRead, HidReportsCarryTheSameConfiguration) {
    SimBench serial;
    SimBench hid(UnitOptions{}, InProcessPorts::Attach::Hid);
    ConfigBuffer viaSerial, viaHid;
    ASSERT_EQ(ReadAll(serial.link, viaSerial, atUtcPlusOne()), kLinkOk);
    ASSERT_EQ(ReadAll(hid.link, viaHid, atUtcPlusOne()), kLinkOk);
    EXPECT_EQ(hid.link.GetMode(), DeviceLink::kModeHid);
    EXPECT_EQ(viaHid.image().bytes(), viaSerial.image().bytes());
}

TEST(TransferRead, ResultFollowsWhatTheUnitKnowsAndWhetherEveryReplyArrived) {
    // Reply frames: 1-2 the handshake, 3-10 the radio positions, 11 their end frame.
    struct Case {
        const char* name;
        QList<uint8_t> without;
        QList<ReplyFault> faults;
        int result;
    };
    const QList<uint8_t> sixteenLaterBlocks = {0x24, 0x23, 0x26, 0x27, 0x29, 0x2A, 0x16, 0x17,
                                               0x10, 0x08, 0x0C, 0x0D, 0x78, 0x36, 0x38, 0x39};
    const Case cases[] = {
        {"older unit without 8B 90 A0", {0x8B, 0x90, 0xA0}, {}, kLinkOk},
        {"sixteen blocks missing", sixteenLaterBlocks, {}, kReadIncomplete},
        {"element sent twice", {}, {{ReplyFault::Kind::DuplicateFrame, 5}}, kReadIncomplete},
        {"element lost", {}, {{ReplyFault::Kind::DropFrame, 5}}, kReadIncomplete},
        {"element damaged", {}, {{ReplyFault::Kind::CorruptByte, 5}}, kReadIncomplete},
        {"element under a wrong symbol", {}, {{ReplyFault::Kind::WrongSymbol, 5}}, kReadIncomplete},
        {"end frame lost", {}, {{ReplyFault::Kind::DropFrame, 11}}, kReadIncomplete},
        {"unit falls silent", {}, {{ReplyFault::Kind::SilentAfter, 40}}, kReadIncomplete},
        // Damaged single-value blocks are no blocks the unit lacks.
        {"server text frame damaged", {}, {{ReplyFault::Kind::CorruptFrame, readReplyFrameOf(0x8B)}}, kReadIncomplete},
        {"simple tracking frame damaged", {}, {{ReplyFault::Kind::CorruptFrame, readReplyFrameOf(0xA0)}},
         kReadIncomplete},
        {"PIN frame damaged", {}, {{ReplyFault::Kind::CorruptFrame, readReplyFrameOf(0x04)}}, kReadIncomplete},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        for (uint8_t symbol : c.without) options.withoutSymbols.insert(symbol);
        options.faults = c.faults;
        SimBench bench(options);
        ConfigBuffer buffer;
        EXPECT_EQ(ReadAll(bench.link, buffer, atUtcPlusOne()), c.result) << c.name;
    }
}

TEST(TransferRead, ALoneEndFrameIsAskedAgainBeforeABlockCountsAsLacking) {
    // The only data frame of a single-value block is lost: its answer is a lone end frame,
    // as from a unit that lacks the block. For a block an older unit may lack, the next answer
    // brings the data; when it too is damaged or missing, the read is incomplete. Every unit
    // has the PIN: a lone end frame for it is a damaged answer.
    const int serverText = readReplyFrameOf(0x8B);
    struct Case {
        const char* name;
        QList<ReplyFault> faults;
        int result;
    };
    const Case cases[] = {
        {"server text frame lost", {{ReplyFault::Kind::DropFrame, serverText}}, kLinkOk},
        {"PIN frame lost", {{ReplyFault::Kind::DropFrame, readReplyFrameOf(0x04)}}, kReadIncomplete},
        {"simple tracking frame lost", {{ReplyFault::Kind::DropFrame, readReplyFrameOf(0xA0)}}, kLinkOk},
        // The data of a block is lost on its first two asks: only a third one brings it.
        {"GPRS switch lost twice", {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x2C))}}, kReadIncomplete},
        {"radio positions lost twice", {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x79))}}, kReadIncomplete},
        {"AGPS lost twice", {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x78))}}, kLinkOk},
        {"man-down sensor lost twice", {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x24))}}, kLinkOk},
        {"server text lost twice", {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x8B))}}, kLinkOk},
        {"area-tracking slots lost twice", {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x90))}}, kLinkOk},
        // serverText + 1 is the lone end frame, serverText + 2 the data of the second answer.
        {"second answer damaged",
         {{ReplyFault::Kind::DropFrame, serverText}, {ReplyFault::Kind::CorruptFrame, serverText + 2}},
         kReadIncomplete},
        {"no second answer",
         {{ReplyFault::Kind::DropFrame, serverText}, {ReplyFault::Kind::SilentAfter, serverText + 1}},
         kReadIncomplete},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = c.faults;
        SimBench bench(options);
        ConfigBuffer buffer;
        ASSERT_EQ(ReadAll(bench.link, buffer, atUtcPlusOne()), c.result) << c.name;
        if (c.result != kLinkOk) continue;
        const QByteArray image = buffer.image().bytes();
        for (int i = 0; i < kImageSize; ++i) {
            if (!mayDiffer(i)) ASSERT_EQ(image[i], bench.memory()[i]) << c.name << ", offset " << i;
        }
    }
}

TEST(TransferRead, AnElementIndexBeyondItsBlockIsIgnoredAndNotCounted) {
    // Every answer of a full unit, prepared in order, with one stray element 8 of 8 among the
    // radio positions: counted, it would make 102 stored frames and an incomplete read.
    sim::UnitEngine engine(UnitOptions{}, sim::factoryMemory());
    QList<ScriptedSerial::Chunk> replies = {{0, handshakeReply()}};
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        if (row.id == 0x0605) continue;  // not asked for: the server text is there
        QList<QByteArray> answer = engine.handle(QByteArray("\x03", 1) + char(row.symbol));
        if (row.id == 0xF001) answer.insert(3, hex("7908") + QByteArray(8, 'x'));
        QByteArray bytes;
        for (const QByteArray& payload : answer) bytes.append(frame::encode(payload));
        replies.append({0, bytes, int(replies.size()) + 1});  // after its request
    }
    ManualClock clock;
    ReadAheadBuffer readAhead;
    PreparedPorts ports;
    ports.serial.push_back(std::make_unique<ScriptedSerial>(clock, replies));
    DeviceLink link(ports, clock, readAhead);
    ConfigBuffer buffer;
    EXPECT_EQ(ReadAll(link, buffer, atUtcPlusOne()), kLinkOk);
    EXPECT_EQ(buffer.image().bytes().mid(64, 12), engine.memory().mid(64, 12));  // nothing spilled
}

TEST(TransferRead, NoDamagedReplyAnywhereEverPassesForACompleteRead) {
    // Each fault on each reply frame of a whole read.
    const ReplyFault::Kind kinds[] = {ReplyFault::Kind::CorruptFrame, ReplyFault::Kind::CorruptByte,
                                      ReplyFault::Kind::DropByte,     ReplyFault::Kind::WrongSymbol,
                                      ReplyFault::Kind::DuplicateFrame, ReplyFault::Kind::DropFrame};
    const int lastFrame = readReplyFrameOf(0xA0) + 1;
    ASSERT_GT(lastFrame, 150);
    int taken = 0;
    for (ReplyFault::Kind kind : kinds) {
        for (int at = 1; at <= lastFrame; ++at) {
            UnitOptions options;
            options.faults = {{kind, at}};
            SimBench bench(options);
            ConfigBuffer buffer;
            if (ReadAll(bench.link, buffer, atUtcPlusOne()) != kLinkOk) continue;
            ++taken;
            const QByteArray image = buffer.image().bytes();
            const QByteArray& unit = bench.memory();
            for (int i = 0; i < kImageSize; ++i) {
                if (mayDiffer(i)) continue;  // the radio times are shifted by the zone
                ASSERT_EQ(image[i], unit[i]) << "fault " << int(kind) << " on frame " << at << ", offset " << i;
            }
        }
    }
    // A repeated end frame after the last block, and the like, still make a good read.
    EXPECT_GT(taken, 0);
}

TEST(TransferRead, OnlyACleanAnswerOfTheRightLengthIsTaken) {
    using Edit = std::function<void(const ParamRow&, QList<QByteArray>&, QByteArray&)>;
    struct Case {
        const char* name;
        Edit edit;
        int result;
    };
    const Case cases[] = {
        {"every answer as sent", [](const ParamRow&, QList<QByteArray>&, QByteArray&) {}, kLinkOk},
        {"server text cut to ten bytes",
         [](const ParamRow& row, QList<QByteArray>& answer, QByteArray&) {
             if (row.symbol == 0x8B) answer[0].truncate(11);
         },
         kReadIncomplete},
        {"server text one byte too long",
         [](const ParamRow& row, QList<QByteArray>& answer, QByteArray&) {
             if (row.symbol == 0x8B) answer[0].append('x');
         },
         kReadIncomplete},
        {"radio position short by its last byte",
         [](const ParamRow& row, QList<QByteArray>& answer, QByteArray&) {
             if (row.id == 0xF001) answer[3].chop(1);
         },
         kReadIncomplete},
        {"noise instead of the server text",
         [](const ParamRow& row, QList<QByteArray>& answer, QByteArray& noise) {
             if (row.symbol != 0x8B) return;
             answer.removeFirst();
             noise = hex("00128b55");
         },
         kReadIncomplete},
        {"a frame of another block in the simple-tracking answer",
         [](const ParamRow& row, QList<QByteArray>& answer, QByteArray&) {
             if (row.symbol == 0xA0) answer.insert(0, hex("5a01"));
         },
         kReadIncomplete},
    };
    for (const Case& c : cases) EXPECT_EQ(readScripted(scriptedRead(c.edit)), c.result) << c.name;
}

TEST(TransferRead, WithoutServerTextTheIpAddressIsReadAndTheTextStaysZero) {
    UnitOptions options;
    options.withoutSymbols = {0x8B};
    SimBench bench(options);
    ConfigBuffer buffer;
    QStringList trace;
    setDeviceTraceEnabled(true);
    static QStringList* lines = nullptr;
    lines = &trace;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { lines->append(text); });
    const int result = ReadAll(bench.link, buffer, atUtcPlusOne());
    qInstallMessageHandler(previous);
    setDeviceTraceEnabled(false);

    EXPECT_EQ(result, kLinkOk);
    const QByteArray image = buffer.image().bytes();
    EXPECT_EQ(field(image, 0x0611), QByteArray(60, '\0'));
    EXPECT_EQ(field(image, 0x0605), hex("1401a8c0"));
    // The unit is asked twice before the block counts as lacking.
    const qsizetype secondAsk = trace.indexOf("Symbol 8Bh seems NOT supported: asking once more.");
    EXPECT_GE(secondAsk, 0) << trace.join('\n').toStdString();
    EXPECT_GT(trace.indexOf("Frame FFh end: No support for symbol 8Bh."), secondAsk) << trace.join('\n').toStdString();
}

TEST(TransferRead, CancelStopsTheWalkAndTheReadIsIncomplete) {
    SimBench bench;
    ConfigBuffer buffer;
    std::atomic<bool> cancel = false;
    int lastDone = 0;
    TransferControl control = atUtcPlusOne();
    control.cancel = &cancel;
    control.progress = [&](int done, int) {
        lastDone = done;
        if (done == 3) cancel = true;
    };
    EXPECT_EQ(ReadAll(bench.link, buffer, control), kReadIncomplete);
    EXPECT_EQ(lastDone, 3);
}

TEST(TransferRead, NoUnitLeavesTheImageAlone) {
    sim::SimUnit unit(UnitOptions{}, sim::factoryMemory());
    ManualClock clock;
    InProcessPorts ports(unit, InProcessPorts::Attach::None, clock);
    DeviceLink link(ports, clock);
    ConfigBuffer buffer;
    buffer.image().write(100, hex("abcd"));
    EXPECT_EQ(ReadAll(link, buffer), kNoLink);
    EXPECT_EQ(buffer.image().bytes().mid(100, 2), hex("abcd"));
}

TEST(TransferRead, RadioCodesKeepTheChosenPositionsAndClearTheOthers) {
    struct Case {
        int first, last;
        QList<int> keptPositions;
    };
    const Case cases[] = {{0, 7, {0, 1}}, {0, 0, {0}}, {1, 7, {1}}, {8, 8, {}}};
    for (const Case& c : cases) {
        SimBench bench;
        ConfigBuffer buffer;
        const QByteArray before(kImageSize, char(0x77));
        buffer.image().write(0, before);
        ASSERT_EQ(ReadRadioCodes(bench.link, buffer, c.first, c.last), kLinkOk);
        const QByteArray image = buffer.image().bytes();
        for (int k = 0; k < 8; ++k) {
            const QByteArray expected = c.keptPositions.contains(k) ? bench.memory().mid(8 * k, 2) : QByteArray(2, '\0');
            EXPECT_EQ(image.mid(8 * k, 2), expected) << c.first << ".." << c.last << " position " << k;
            EXPECT_EQ(image.mid(8 * k + 2, 6), before.mid(8 * k + 2, 6));
        }
        EXPECT_EQ(image.mid(64), before.mid(64));
    }
}

TEST(TransferRead, OnlyTheServerTextAndTheBlocksFromAgpsOnMayBeLacking) {
    const QList<uint16_t> lackable = {0x0611, 0x0610, 0x0515, 0x0406, 0x0701, 0x0706, 0xF004, 0x0631};
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        const bool expected = lackable.contains(row.id) || (row.id >= 0x0515 && row.id <= 0x0517) ||
                              (row.id >= 0x0701 && row.id <= 0x0706);
        EXPECT_EQ(mayBeLacking(row), expected) << std::hex << row.id;
    }
}

// A slow unit that sends its replies byte by byte (3, 4 and 20 ms apart), and a noisy one that
// sends a stray byte before every reply frame, are read whole and exactly.
TEST(TransferRead, SlowAndNoisyUnitsAreReadWhole) {
    struct Case {
        const char* name;
        QList<ReplyFault> faults;
    };
    const Case cases[] = {
        {"3 ms between bytes", {{ReplyFault::Kind::ByteGap, 3}}},
        {"4 ms between bytes", {{ReplyFault::Kind::ByteGap, 4}}},
        {"20 ms between bytes", {{ReplyFault::Kind::ByteGap, 20}}},
        {"a stray byte before every frame", {{ReplyFault::Kind::StrayByte, 0}}},
        {"both", {{ReplyFault::Kind::StrayByte, 0}, {ReplyFault::Kind::ByteGap, 20}}},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = c.faults;
        SimBench bench(options);
        ConfigBuffer buffer;
        ASSERT_EQ(ReadAll(bench.link, buffer, atUtcPlusOne()), kLinkOk) << c.name;
        const QByteArray image = buffer.image().bytes();
        const QByteArray& unit = bench.memory();
        for (int i = 0; i < kImageSize; ++i) {
            if (!mayDiffer(i)) ASSERT_EQ(image[i], unit[i]) << c.name << ", offset " << i;
        }
    }
}
