#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "sim/ChaosReplies.h"
#include "sim/FaultInjector.h"
#include "sim/UnitEngine.h"

using namespace orvo;
using namespace orvo::sim;
using orvo::test::hex;

TEST(SimUnit, FaultOptionsAreParsedOrRejectedWithAReason) {
    QString error;
    const auto fault = parseFault("wrong-symbol:7", error);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, ReplyFault::Kind::WrongSymbol);
    EXPECT_EQ(fault->frame, 7);
    EXPECT_TRUE(parseFault("silent-after:0", error));
    EXPECT_TRUE(parseFault("babble-after:0", error));
    const auto lostReply = parseFault("no-reply-to:13:2", error);
    ASSERT_TRUE(lostReply);
    EXPECT_EQ(lostReply->kind, ReplyFault::Kind::NoReplyTo);
    EXPECT_EQ(lostReply->request, hex("13"));
    EXPECT_EQ(lostReply->frame, 2);
    const auto lostBlock = parseFault("lose-block:2c", error);
    ASSERT_TRUE(lostBlock);
    EXPECT_EQ(lostBlock->request, hex("2c"));
    for (const char* bad : {"drop-frame", "drop-frame:0", "drop-frame:x", "explode:3", "drop-byte:1:2", "lose-block:2C:1",
                            "lose-block:100", "no-reply-to", "no-reply-to:0E:-1", "babble-after:-1"}) {
        error.clear();
        EXPECT_FALSE(parseFault(bad, error)) << bad;
        EXPECT_TRUE(error.contains(bad)) << bad;
    }
}

TEST(SimUnit, AnswersReadsAndWritesAsAUnitDoes) {
    UnitOptions options;
    options.withoutSymbols = {0x8B};
    UnitEngine unit(options, factoryMemory());
    EXPECT_EQ(unit.handle(hex("038b")), QList<QByteArray>{hex("ff")});     // unknown to this unit
    EXPECT_EQ(unit.handle(hex("0305")), (QList<QByteArray>{hex("0505"), hex("ff")}));
    EXPECT_EQ(unit.handle(hex("010509")), QList<QByteArray>{hex("ff")});
    EXPECT_EQ(unit.handle(hex("0105")), QList<QByteArray>{hex("fe")});    // no data
    EXPECT_EQ(unit.handle(hex("01050909")), QList<QByteArray>{hex("fe")});  // too long
    EXPECT_EQ(unit.handle(hex("027908") + QByteArray(8, 'x')), QList<QByteArray>{hex("fe")});  // index 8 of 8
    EXPECT_EQ(unit.handle(hex("0305")), (QList<QByteArray>{hex("0509"), hex("ff")}));
    EXPECT_EQ(unit.handle(hex("0179") + QByteArray(8, 'x')), QList<QByteArray>{hex("fe")});  // a block of 8
    EXPECT_EQ(unit.handle(hex("0379")).size(), 9);

    EXPECT_TRUE(unit.handle(hex("15")).isEmpty());  // factory reset: no answer
    EXPECT_EQ(unit.memory(), factoryMemory());
}

TEST(SimUnit, FaultsChangeOnlyTheFrameTheyName) {
    const QByteArray frame = frame::encode(hex("7901020304"));
    FaultInjector faults({{ReplyFault::Kind::DropByte, 2},
                          {ReplyFault::Kind::CorruptFrame, 3},
                          {ReplyFault::Kind::SilentAfter, 4}});
    EXPECT_EQ(faults.apply(frame), QList<QByteArray>{frame});
    const QList<QByteArray> shortened = faults.apply(frame);
    ASSERT_EQ(shortened.size(), 1);
    EXPECT_EQ(shortened[0].size(), frame.size() - 1);
    const QList<QByteArray> broken = faults.apply(frame);
    ASSERT_EQ(broken.size(), 1);
    EXPECT_NE(uint8_t(broken[0][0]), 0xBE);
    EXPECT_EQ(faults.apply(frame), QList<QByteArray>{frame});
    EXPECT_TRUE(faults.apply(frame).isEmpty());
    EXPECT_TRUE(faults.apply(frame).isEmpty());
}

TEST(SimUnit, RequestFaultsLoseBlocksAndRepliesAndBabble) {
    UnitOptions options;
    options.faults = {{ReplyFault::Kind::LoseBlock, 0, QByteArray(1, char(0x05))},
                      {ReplyFault::Kind::NoReplyTo, 2, QByteArray(1, char(0x0E))},
                      {ReplyFault::Kind::BabbleAfter, 7}};
    SimUnit unit(options, factoryMemory());
    const auto ask = [&unit](const char* request, qint64 at) {
        unit.receive(hex(request), at);
        return unit.takeDue(at);
    };
    const QByteArray end = frame::encode(hex("ff"));
    // The signal volume's data is lost on the first two reads, not on the third.
    EXPECT_EQ(ask("0305", 0), QList<QByteArray>{end});
    EXPECT_EQ(ask("0305", 0), QList<QByteArray>{end});
    EXPECT_EQ(ask("0305", 0), (QList<QByteArray>{frame::encode(hex("0505")), end}));
    // Only the second IMEI request goes unanswered.
    EXPECT_EQ(ask("0e", 0).size(), 2);
    EXPECT_TRUE(ask("0e", 0).isEmpty());
    EXPECT_EQ(ask("0e", 0).size(), 2);
    // The seventh request is answered; then one stray byte every 90 ms, and no answer.
    EXPECT_EQ(ask("16", 100), (QList<QByteArray>{end, QByteArray(1, char(0xBE))}));
    EXPECT_TRUE(ask("0305", 150).isEmpty());
    EXPECT_EQ(unit.nextDueMs(), 190);
    EXPECT_EQ(unit.takeDue(400), QList<QByteArray>(3, QByteArray(1, char(0xBE))));
}

TEST(SimUnit, ChaosRepeatsItsMishapsForOneSeedAndKeepsTheBytesInOrder) {
    // The pieces of 400 frames, joined in order, and how long they took.
    const auto wire = [](uint32_t seed) {
        ChaosReplies chaos(seed);
        QByteArray bytes;
        int delays = 0;
        for (int i = 0; i < 400; ++i) {
            for (const ChaosReplies::Piece& piece : chaos.apply(frame::encode(hex("7901020304") + char(i)))) {
                bytes.append(piece.bytes);
                delays += piece.delayMs;
            }
        }
        return std::make_pair(bytes, delays);
    };
    QByteArray clean;
    for (int i = 0; i < 400; ++i) clean.append(frame::encode(hex("7901020304") + char(i)));
    EXPECT_EQ(wire(4), wire(4));
    EXPECT_NE(wire(4).first, clean);  // seed 4 errs within these frames
    EXPECT_NE(wire(4), wire(8));
}

TEST(SimUnit, LearningSendsTheTransmitterCodeLowByteFirstAfterItsDelay) {
    UnitOptions options;
    options.radioCode = 0x1234;
    options.learnDelayMs = 300;
    SimUnit unit(options, factoryMemory());
    unit.receive(hex("2003"), 0);
    EXPECT_EQ(unit.takeDue(0), QList<QByteArray>{frame::encode(hex("ff"))});
    EXPECT_TRUE(unit.takeDue(299).isEmpty());
    EXPECT_EQ(unit.takeDue(300), QList<QByteArray>{frame::encode(hex("473412"))});
}

TEST(SimUnit, PacedReplyIsDueWhenItsLastByteIsThroughNotAtTheNextWholeMillisecond) {
    UnitOptions options;
    options.paced = true;
    SimUnit unit(options, factoryMemory());
    unit.receive(hex("2003"), 0);
    // 115200 baud, ten bits a byte: the request goes out, then the reply comes back.
    constexpr double kBytesPerMs = 11.52;
    const double due = (2 + frame::kOverhead) / kBytesPerMs + (1 + frame::kOverhead) / kBytesPerMs;
    ASSERT_TRUE(unit.nextDueMs().has_value());
    EXPECT_NEAR(*unit.nextDueMs(), due, 1e-6);
    EXPECT_TRUE(unit.takeDue(due - 0.001).isEmpty());
    const QList<QByteArray> replies = unit.takeDue(due + 0.001);
    ASSERT_FALSE(replies.isEmpty());
    EXPECT_EQ(replies.first(), frame::encode(hex("ff")));
}
