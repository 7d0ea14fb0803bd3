#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "device/LinkResult.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// A link opened on one scripted serial device; the handshake replies come first.
struct SerialBench {
    explicit SerialBench(QList<ScriptedSerial::Chunk> afterHandshake) {
        afterHandshake.prepend({0, handshakeReply()});
        auto port = std::make_unique<ScriptedSerial>(clock, afterHandshake);
        serial = port.get();
        ports.serial.push_back(std::move(port));
        opened = link.Open() == kLinkOk;
    }
    ManualClock clock;
    ReadAheadBuffer readAhead;
    PreparedPorts ports;
    DeviceLink link{ports, clock, readAhead};
    ScriptedSerial* serial = nullptr;
    bool opened = false;
};

struct HidBench {
    explicit HidBench(QList<QByteArray> afterHandshake) {
        auto reports = std::make_unique<ScriptedHid>(clock, QList<QByteArray>{});
        hid = reports.get();
        ports.hid = std::move(reports);
        // The put drains one stale report before each request: the first read is that drain.
        hid->queue(QByteArray());
        hid->queue(frame::encode(QByteArray("=") + sim::UnitOptions::defaultIdentity()));
        hid->queue(frame::encode(hex("ff")));
        for (const QByteArray& report : afterHandshake) hid->queue(report);
        opened = link.Open() == kLinkOk;
        hid->written.clear();
        hid->writtenAt.clear();
    }
    ManualClock clock;
    PreparedPorts ports;
    DeviceLink link{ports, clock};
    ScriptedHid* hid = nullptr;
    bool opened = false;
};

}  // namespace

TEST(DeviceLink, PutFrameRefusesLengthsOutsideEachModeAndSendsNothing) {
    SerialBench serial({});
    HidBench hid({});
    ASSERT_TRUE(serial.opened);
    ASSERT_TRUE(hid.opened);
    EXPECT_EQ(hid.link.GetMode(), DeviceLink::kModeHid);
    EXPECT_EQ(serial.link.GetMode(), DeviceLink::kModeVcp);
    const int sentBefore = int(serial.serial->written.size());
    struct Case {
        DeviceLink* link;
        int length;
        int result;
    };
    const Case cases[] = {
        {&serial.link, 0, kBadFrame},  {&serial.link, 99, kBadFrame}, {&serial.link, 98, kLinkOk},
        {&hid.link, 0, kBadFrame},     {&hid.link, 126, kBadFrame},   {&hid.link, 125, kBadFrame},
        {&hid.link, 124, kLinkOk},
    };
    const QByteArray payload(200, 'p');
    for (const Case& c : cases) {
        EXPECT_EQ(c.link->PutFrame(reinterpret_cast<const uint8_t*>(payload.constData()), c.length), c.result)
            << c.length;
    }
    EXPECT_EQ(int(serial.serial->written.size()), sentBefore + 1);
    EXPECT_EQ(hid.hid->written.size(), 2);  // the 124-byte payload, in two reports
}

TEST(DeviceLink, SerialReplyIsFoundAfterNoiseAndBadFramesAreConsumed) {
    SerialBench bench({{10, hex("00be00") + hex("be020379007d") + frame::encode(hex("7901"))}});
    ASSERT_TRUE(bench.opened);
    QByteArray reply;
    EXPECT_EQ(bench.link.GetFrame(reply), kNoReply);  // the wrong checksum
    EXPECT_EQ(bench.link.GetFrame(reply), kLinkOk);
    EXPECT_EQ(reply, hex("7901"));
}

// A frame of bytes spaced by ms, its first byte at `firstMs`.
QList<ScriptedSerial::Chunk> byteByByte(const QByteArray& bytes, int firstMs, int gapMs) {
    QList<ScriptedSerial::Chunk> chunks;
    for (int i = 0; i < bytes.size(); ++i) chunks.append({firstMs + i * gapMs, bytes.mid(i, 1)});
    return chunks;
}

TEST(DeviceLink, SerialTimeOutsAreOneSecondToStartAndHundredMillisecondsBetweenTheBytesOfAFrame) {
    const QByteArray frame = frame::encode(hex("7901020304"));
    // A unit that sends byte by byte is read however long its frame takes, the longest reply
    // too, as long as no gap reaches 100 ms; the frame may start just before the second is up.
    const QByteArray longest = frame::encode(QByteArray(frame::kMaxReplyPayload, 'w'));
    struct Slow {
        QByteArray frame;
        int firstMs;
        int gapMs;
    };
    for (const Slow& slow : {Slow{frame, 990, 27}, Slow{frame, 5, 95}, Slow{longest, 5, 4}, Slow{longest, 5, 20},
                             Slow{longest, 999, 99}}) {
        SerialBench bench(byteByByte(slow.frame, slow.firstMs, slow.gapMs));
        QByteArray reply;
        EXPECT_EQ(bench.link.GetFrame(reply), kLinkOk) << slow.gapMs << " ms apart";
        EXPECT_EQ(reply, slow.frame.mid(2, slow.frame.size() - 4)) << slow.gapMs << " ms apart";
        EXPECT_EQ(bench.link.skippedBytes(), 0);
    }
    QByteArray reply;
    SerialBench gap({{0, frame.left(3)}, {105, frame.mid(3)}});
    EXPECT_EQ(gap.link.GetFrame(reply), kNoReply);

    SerialBench silent({{1001, frame}});
    uint8_t buffer[8];
    int length = 99;
    EXPECT_EQ(silent.link.GetFrame(buffer, sizeof buffer, length), kNoReply);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(silent.link.lastReplySilent());

    // Bytes that never stop coming and never make a frame (a babbling unit: stray bytes, or
    // start bytes whose length fits no reply) do not move the second the unit has to start
    // its reply.
    for (const char* stray : {"be", "55", "be00"}) {
        QList<ScriptedSerial::Chunk> babbling;
        for (int ms = 40; ms < 600000; ms += 90) babbling.append({ms, hex(stray)});
        SerialBench babbler(babbling);
        EXPECT_EQ(babbler.link.GetFrame(reply), kNoReply) << stray;
        EXPECT_LE(babbler.clock.now, 1000 + 100) << stray;
        EXPECT_FALSE(babbler.link.lastReplySilent());
    }

    // A converter that streams for a minute without a pause or a frame is given up early.
    QList<ScriptedSerial::Chunk> endless;
    for (int ms = 0; ms < 60000; ms += 50) endless.append({ms, QByteArray(200, 'x')});
    SerialBench streaming(endless);
    length = 99;
    EXPECT_EQ(streaming.link.GetFrame(buffer, sizeof buffer, length), kNoReply);
    EXPECT_EQ(length, 0);
    EXPECT_LT(streaming.clock.now, 1000);
}

// Stray bytes before a frame are skipped (a stray start byte too); only what may have been a
// lost frame counts as skipped: a frame that broke off, or a run of bytes as long as a frame
// without its start byte.
TEST(DeviceLink, StrayBytesBeforeAFrameAreSkippedAndOnlyWhatMayHaveBeenAFrameCountsAsDamage) {
    const QByteArray reply = frame::encode(hex("7901"));
    struct Case {
        const char* name;
        QByteArray before;
        bool damaged;
        int replyAtMs = 40;
    };
    const Case cases[] = {
        {"one stray byte", hex("0d"), false},
        {"a stray start byte", hex("be"), false},
        {"four stray bytes", hex("00112233"), false},
        {"the rest of a frame whose start byte was lost", frame::encode(hex("7902")).mid(1), true},
        {"a frame cut short", frame::encode(hex("7902")).left(3), true, 300},
        {"a frame with a wrong checksum", hex("be020379007d"), true},
    };
    for (const Case& c : cases) {
        SerialBench bench({{5, c.before}, {c.replyAtMs, reply}});
        QByteArray got;
        int result = bench.link.GetFrame(got);
        if (result != kLinkOk) result = bench.link.GetFrame(got);  // the damaged frame came first
        EXPECT_EQ(result, kLinkOk) << c.name;
        EXPECT_EQ(got, hex("7901")) << c.name;
        EXPECT_EQ(bench.link.skippedBytes() > 0, c.damaged) << c.name;
    }
    // One stray byte before every frame of a many-frame answer.
    QList<ScriptedSerial::Chunk> noisy;
    for (int k = 0; k < 16; ++k) noisy.append({5 + k, hex("0d") + frame::encode(QByteArray(1, char(0x3B)) + char(k))});
    noisy.append({30, hex("0d") + frame::encode(hex("ff"))});
    SerialBench bench(noisy);
    QByteArray got;
    for (int k = 0; k <= 16; ++k) EXPECT_EQ(bench.link.GetFrame(got), kLinkOk) << k;
    EXPECT_EQ(got, hex("ff"));
    EXPECT_EQ(bench.link.skippedBytes(), 0);
}

// Two requests in a row without any frame back, or two receives in a row that bring only
// noise, end the link: nothing more goes out until it is opened anew.
TEST(DeviceLink, TwoUnansweredRequestsOrTwoInvalidRepliesInARowEndTheLink) {
    const QByteArray request = hex("0d");
    struct Case {
        const char* name;
        QList<ScriptedSerial::Chunk> replies;
        int requestsBeforeEnd;
    };
    const Case cases[] = {
        {"silent", {}, 2},
        {"noise only", {{10, hex("be0279ff0000")}, {20, hex("be0279ff0000"), 2}, {30, hex("be0279ff0000"), 3}}, 2},
        // An answered request in between starts the count anew.
        {"one answered between", {{10, frame::encode(hex("ff")), 3}}, 4},
    };
    for (const Case& c : cases) {
        SerialBench bench(c.replies);
        ASSERT_TRUE(bench.opened) << c.name;
        int sent = 0;
        for (int i = 0; i < 6 && bench.link.PutFrame(request) == kLinkOk; ++i) {
            ++sent;
            QByteArray reply;
            bench.link.GetFrame(reply);
        }
        EXPECT_EQ(sent, c.requestsBeforeEnd) << c.name;
        EXPECT_TRUE(bench.link.unitGone()) << c.name;
        QByteArray reply;
        EXPECT_EQ(bench.link.GetFrame(reply), kNoLink) << c.name;
    }
    // Two receives of noise for one request end it too.
    SerialBench babbling({{10, hex("be0279ff0000")}, {20, hex("be0279ff0000")}});
    ASSERT_EQ(babbling.link.PutFrame(request), kLinkOk);
    QByteArray noise;
    babbling.link.GetFrame(noise);
    EXPECT_FALSE(babbling.link.unitGone());
    babbling.link.GetFrame(noise);
    EXPECT_TRUE(babbling.link.unitGone());
    EXPECT_EQ(babbling.link.PutFrame(request), kNoLink);

    // The receives of radio learning, which wait without a request, end nothing while silent.
    SerialBench learning({{10, frame::encode(hex("ff"))}});
    ASSERT_EQ(learning.link.PutFrame(hex("2003")), kLinkOk);
    QByteArray reply;
    EXPECT_EQ(learning.link.GetFrame(reply), kLinkOk);
    for (int poll = 0; poll < 5; ++poll) EXPECT_EQ(learning.link.GetFrame(reply), kNoReply);
    EXPECT_FALSE(learning.link.unitGone());
}

TEST(DeviceLink, TwoFramesOfOneDriverReadNeedNoFurtherRead) {
    SerialBench bench({{5, frame::encode(hex("7900aa")) + frame::encode(hex("ff"))}});
    const int readsBefore = bench.serial->reads;
    QByteArray first, second;
    EXPECT_EQ(bench.link.GetFrame(first), kLinkOk);
    EXPECT_EQ(bench.link.GetFrame(second), kLinkOk);
    EXPECT_EQ(first, hex("7900aa"));
    EXPECT_EQ(second, hex("ff"));
    EXPECT_EQ(bench.serial->reads, readsBefore + 1);
}

TEST(DeviceLink, AReplyLongerThanTheCallersBufferIsRefusedAndNothingSpills) {
    SerialBench bench({{5, frame::encode(QByteArray(40, 'x')) + frame::encode(hex("ff"))}});
    uint8_t buffer[16 + 4];
    std::memset(buffer, 0x5C, sizeof buffer);
    int length = 0;
    EXPECT_EQ(bench.link.GetFrame(buffer, 16, length), kBadFrame);
    for (int i = 0; i < int(sizeof buffer); ++i) EXPECT_EQ(buffer[i], 0x5C) << i;
    EXPECT_EQ(bench.link.GetFrame(buffer, 16, length), kLinkOk);  // the next frame is intact
    EXPECT_EQ(length, 1);
}

TEST(DeviceLink, HidSplitsLongFramesIntoTwoReportsFiftyMillisecondsApart) {
    HidBench bench({});
    ASSERT_TRUE(bench.opened);
    const QByteArray sixty(60, 's');
    const QByteArray sixtyOne(61, 't');
    ASSERT_EQ(bench.link.PutFrame(sixty), kLinkOk);
    ASSERT_EQ(bench.hid->written.size(), 1);
    EXPECT_EQ(bench.hid->written[0], QByteArray(1, '\0') + frame::encode(sixty));  // 65 bytes, no padding

    ASSERT_EQ(bench.link.PutFrame(sixtyOne), kLinkOk);
    ASSERT_EQ(bench.hid->written.size(), 3);
    const QByteArray frame = frame::encode(sixtyOne);  // 65 bytes: one spills into report two
    EXPECT_EQ(bench.hid->written[1], QByteArray(1, '\0') + frame.left(64));
    EXPECT_EQ(bench.hid->written[2], QByteArray(1, '\0') + frame.mid(64) + QByteArray(63, '\0'));
    EXPECT_EQ(bench.hid->writtenAt[2] - bench.hid->writtenAt[1], 50);
}

TEST(DeviceLink, HidReadsASecondReportExactlyWhenTheLengthNeedsIt) {
    const QByteArray longReply = frame::encode(QByteArray(87, 'r'));  // 91 bytes
    const QByteArray shortReply = frame::encode(QByteArray(60, 'q'));  // 64 bytes
    QByteArray tooLong = frame::encode(QByteArray(88, 'z'));
    HidBench bench({longReply.left(64), longReply.mid(64), shortReply, tooLong.left(64), tooLong.mid(64)});
    ASSERT_TRUE(bench.opened);
    QByteArray reply;
    EXPECT_EQ(bench.link.GetFrame(reply), kLinkOk);
    EXPECT_EQ(reply, QByteArray(87, 'r'));
    EXPECT_EQ(bench.link.GetFrame(reply), kLinkOk);
    EXPECT_EQ(reply, QByteArray(60, 'q'));
    EXPECT_EQ(bench.link.GetFrame(reply), kBadFrame);  // length byte 88
}

TEST(DeviceLink, OpenTriesHidFirstThenEachSerialDeviceUntilOneAnswersTheHandshake) {
    ManualClock clock;
    ReadAheadBuffer readAhead;
    PreparedPorts ports;
    // HID unit with a 24-byte identity: not a unit. Serial 0 is silent, serial 1 answers.
    auto hid = std::make_unique<ScriptedHid>(clock, QList<QByteArray>{
        QByteArray(), frame::encode(QByteArray("=") + QByteArray(23, 'x')), frame::encode(hex("ff"))});
    ports.hid = std::move(hid);
    ports.serial.push_back(std::make_unique<ScriptedSerial>(clock, QList<ScriptedSerial::Chunk>{}));
    ports.serial.push_back(std::make_unique<ScriptedSerial>(clock, QList<ScriptedSerial::Chunk>{{0, handshakeReply()}}));
    DeviceLink link(ports, clock, readAhead);
    EXPECT_EQ(link.Open(), kLinkOk);
    EXPECT_EQ(link.GetMode(), DeviceLink::kModeVcp);
    EXPECT_EQ(ports.opened, QStringList({"0", "1"}));

    PreparedPorts none;
    DeviceLink nothing(none, clock, readAhead);
    EXPECT_EQ(nothing.Open(), kNoLink);
    EXPECT_EQ(nothing.GetMode(), DeviceLink::kModeVcp);
    EXPECT_FALSE(nothing.openProblem().isEmpty());
    QByteArray reply;
    EXPECT_EQ(nothing.PutFrame(hex("13")), kNoLink);
    EXPECT_EQ(nothing.GetFrame(reply), kNoLink);
}
