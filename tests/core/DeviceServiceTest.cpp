/*
 * Checks the device service calls against an emulated unit reached in-process and, for byte-exact
 * cases, against scripted serial and HID ports on a manual clock. The calls covered are identity,
 * clock, technical information, PIN, reboot, contrast, factory reset, radio learning and the
 * questions asked before a write. Each test builds its own bench or ports, so no state is shared
 * between tests. Fault options make the unit drop, damage or stop its replies, and the tests then
 * check both the returned link code and the text built from what did arrive.
 */
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "device/RadioLearning.h"
#include "device/ServiceRequests.h"
#include "device/TechnicalInfo.h"
#include "unit/UnitBeforeWrite.h"
#include "device/UnitIdentity.h"
#include "texts/StringTable.h"

using namespace orvo;
using namespace orvo::test;
using sim::InProcessPorts;
using sim::UnitOptions;

// The pure parsers come first: the test expects the serial number to be characters A–F, O, P and
// S–X of the 24 after the leading '='. Each man-down variant differs from the plain reply at two
// places.
TEST(DeviceService, IdentityGivesTheSerialNumberAndTheManDownMark) {
    const QByteArray plain = "=ABCDEFGHIJKLMNOPQRSTUVWX";
    EXPECT_EQ(identity::serialNumber(plain), "ABCDEFOPSTUVWX");
    EXPECT_FALSE(identity::hasManDown(plain));
    EXPECT_TRUE(identity::hasManDown("=ABCDE6GAIJKLMNOPQRSTUVWX"));
    EXPECT_TRUE(identity::hasManDown("=ABCDE2GAIJKLMNOPQRSTUVWX"));
    EXPECT_FALSE(identity::hasManDown("=ABCDE6GAIJKLMNOPQRSTUVW"));  // 24 bytes: no identity
    EXPECT_TRUE(identity::serialNumber("=ABC").isEmpty());

    SimBench unit;
    QString serial;
    // A default bench answers with the emulator's default identity, whose serial is the one
    // expected here.
    EXPECT_EQ(readIdentity(unit.link, serial), kLinkOk);
    EXPECT_EQ(serial, "ORV01624001234");
    EXPECT_TRUE(SupportsManDown(unit.link));

    UnitOptions older;
    // A unit option without the man-down mark in its identity must make SupportsManDown report
    // false.
    older.dropManDown();
    SimBench withoutManDown(older);
    EXPECT_FALSE(SupportsManDown(withoutManDown.link));

    // With no port attached the link cannot open, so each call meets a missing unit rather than a
    // silent one.
    SimBench absent(UnitOptions{}, InProcessPorts::Attach::None);
    // The stale value proves that readIdentity clears the output even when it fails.
    serial = "stale";
    EXPECT_EQ(readIdentity(absent.link, serial), kNoLink);
    EXPECT_TRUE(serial.isEmpty());
    EXPECT_FALSE(SupportsManDown(absent.link));
    // Without a link the server-text and area-tracking questions still report true, while man down
    // reports false.
    EXPECT_TRUE(SupportsServerText(absent.link));
    EXPECT_TRUE(SupportsAreaTracking(absent.link));
}

TEST(DeviceService, ClockRequestCarriesUtc) {
    struct Case {
        QDateTime local;
        int bias;
        const char* request;
    };
    // The cases cover a March date in a non-leap year, one in a leap year, and a positive bias
    // across the year end (2024-12-31 23:59:59 plus 60 minutes lands in the next year).
    const Case cases[] = {
        {QDateTime(QDate(2023, 3, 1), QTime(0, 30, 15, 999)), -60, "25e7070200 1c171e0f"},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 30, 15)), -60, "25e8070200 1d171e0f"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), 60, "25e90701000100 3b3b"},
    };
    for (const Case& c : cases) EXPECT_EQ(clockRequest(c.local, c.bias), hex(c.request)) << c.request;

    SimBench unit;
    // Local 00:30 on 1 March with bias −60 is UTC 23:30 on 29 February, so the unit's clock shows
    // the bias is added and that the date steps back over the leap day.
    EXPECT_EQ(setUnitClock(unit.link, QDateTime(QDate(2024, 3, 1), QTime(0, 30)), -60), kLinkOk);
    EXPECT_EQ(unit.unit.engine().clock(), QDateTime(QDate(2024, 2, 29), QTime(23, 30), Qt::UTC));
}

TEST(DeviceService, ClockAcknowledgeAsSecondFrameCountsOnlyOverHid) {
    const QByteArray notAck = frame::encode(hex("25"));
    const QByteArray ack = frame::encode(hex("ff"));
    ManualClock clock;
    {
        // Over serial the reply frame "25" comes before the acknowledge, and setUnitClock gives up
        // with kNoReply.
        PreparedPorts ports;
        ports.serial.push_back(std::make_unique<ScriptedSerial>(
            clock, QList<ScriptedSerial::Chunk>{{0, handshakeReply()}, {clock.now + 1, notAck + ack}}));
        ReadAheadBuffer readAhead;
        DeviceLink serial(ports, clock, readAhead);
        EXPECT_EQ(setUnitClock(serial, QDateTime::currentDateTime(), 0), kNoReply);
    }
    {
        PreparedPorts ports;
        ports.hid = std::make_unique<ScriptedHid>(
            clock, QList<QByteArray>{QByteArray(), handshakeReply().left(29), ack, QByteArray(), notAck, ack});
        DeviceLink hid(ports, clock);
        EXPECT_EQ(setUnitClock(hid, QDateTime::currentDateTime(), 0), kLinkOk);
    }
}

TEST(DeviceService, TechnicalInformationLines) {
    // All-zero digits mean no SPI RF firmware, and a fixed text stands in for the line.
    EXPECT_EQ(spiRfLine(hex("83") + "000000"), lookupText(13830));
    // The six digits are split in pairs: "12" gives T12, "34" gives -34, and "56" gives v5.6.
    EXPECT_EQ(spiRfLine(hex("83") + "123456"), "\nSPI RF firmware: T12,-34,v5.6");
    // Five digits are too short, so the line is left empty.
    EXPECT_TRUE(spiRfLine(hex("83") + "12345").isEmpty());
    EXPECT_TRUE(gsmLine(hex("40") + QByteArray(20, 'g')).isEmpty());  // 21 bytes
    EXPECT_TRUE(gsmLine(hex("40") + QByteArray(60, 'g')).isEmpty());  // 61 bytes
    // A 22-byte reply (the byte 0x40 plus 21 characters) is accepted, while 21 and 61 bytes are
    // not.
    EXPECT_EQ(gsmLine(hex("40") + QByteArray(21, 'g')), "\nGSM firmware: " + QString(21, 'g'));
    EXPECT_EQ(gpsLine(hex("41ff") + "x"), lookupText(13828));  // the unit says it has no GPS module
    EXPECT_TRUE(gpsLine(hex("41")).isEmpty());
    // The six bytes split at their NULs into product "A", date "B" and time "C"; status and
    // version are missing, so only the separator remains.
    EXPECT_EQ(productLine(QByteArray("\0A\0B\0C", 6)), "Produkt: A\nHergestellt am: B,C\nSw status/Version: ,");

    SimBench unit;
    TechnicalInfo info;
    ASSERT_EQ(readTechnicalInfo(unit.link, info), kLinkOk);
    // The header line comes first, followed by product, IMEI, serial, GSM, GPS, SPI RF and
    // man-down lines in that fixed order.
    EXPECT_EQ(technicalInfoText(info),
              "Technische Information zum angeschlossenen ORVO\n\n"
              "Produkt: ORVO GSM\nHergestellt am: 2024-03-11,14:05\nSw status/Version: R,3.12"
              "\nIMEI: 356938035643809\nSnr.: ORV01624001234\nGSM firmware: M95FAR02A08 V1.1 2023-11-02"
              "\nGPS firmware: L76-LB V2.3\nSPI RF firmware: T12,-34,v5.6\nTotmann: unterstützt");

    SimBench absent(UnitOptions{}, InProcessPorts::Attach::None);
    EXPECT_EQ(readTechnicalInfo(absent.link, info), kNoLink);
}

TEST(DeviceService, PinRebootContrastAndFactoryReset) {
    UnitOptions options;
    // The emulated unit is given a PIN so that readPin has a known value to return.
    options.pin = "4711";
    SimBench bench(options);
    QString pin;
    EXPECT_TRUE(readPin(bench.link, pin));
    EXPECT_EQ(pin, "4711");

    EXPECT_TRUE(rebootUnit(bench.link));
    EXPECT_EQ(bench.unit.engine().reboots(), 1);

    int contrast = 0;
    EXPECT_EQ(writeDisplayContrast(bench.link, 40), kLinkOk);
    EXPECT_EQ(readDisplayContrast(bench.link, contrast), kLinkOk);
    EXPECT_EQ(contrast, 40);

    // A factory reset restores both the contrast and the whole memory image of the emulated unit.
    EXPECT_EQ(factoryReset(bench.link), kLinkOk);
    EXPECT_EQ(readDisplayContrast(bench.link, contrast), kLinkOk);
    EXPECT_EQ(contrast, sim::kFactoryContrast);
    EXPECT_EQ(bench.memory(), sim::factoryMemory());

    // A unit that answers the handshake and then nothing more.
    UnitOptions silent;
    silent.faults = {{sim::ReplyFault::Kind::SilentAfter, 2}};
    // Each call gets a fresh silent unit, so every call meets the silence at its first request
    // after the handshake.
    SimBench mute1(silent), mute2(silent), mute3(silent), mute4(silent);
    // rebootUnit and readPin report failure as false, while the contrast calls return kNoReply.
    EXPECT_FALSE(rebootUnit(mute1.link));
    EXPECT_FALSE(readPin(mute2.link, pin));
    EXPECT_EQ(readDisplayContrast(mute3.link, contrast), kNoReply);
    EXPECT_EQ(writeDisplayContrast(mute4.link, 40), kNoReply);
}

TEST(DeviceService, RadioLearningReceivesTheCodeAndAlwaysSwitchesLearningOff) {
    SimBench bench;
    {
        // The object is scoped so that its destructor runs before the unit's last request is
        // checked.
        RadioLearning learning(bench.link);
        ASSERT_TRUE(learning.start());
        RadioLearning::Poll poll;
        // Polling stops at the first result other than Nothing, or after kPolls polls.
        for (int polls = 0; polls < RadioLearning::kPolls && poll.kind == RadioLearning::Poll::Kind::Nothing; ++polls)
            poll = learning.poll();
        EXPECT_EQ(poll.kind, RadioLearning::Poll::Kind::Code);
        EXPECT_EQ(poll.code, 0x1234);
    }
    // The learning-off request is the last one the unit saw, sent when the object goes out of
    // scope.
    EXPECT_EQ(bench.unit.engine().requests().last(), hex("2000"));
    EXPECT_FALSE(bench.unit.engine().learning());

    SimBench aborted;
    {
        RadioLearning learning(aborted.link);
        ASSERT_TRUE(learning.start());
    }  // abort before any code came
    // Learning is switched off even when the object is destroyed before any code arrived.
    EXPECT_EQ(aborted.unit.engine().requests().last(), hex("2000"));
}

TEST(DeviceService, ADamagedCodeFrameEndsTheWaitForTheTransmitter) {
    using Kind = RadioLearning::Poll::Kind;
    const QByteArray code = frame::encode(hex("473412"));
    QByteArray badChecksum = code;
    // Flipping the lowest bit of the last byte damages the checksum.
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);
    struct Case {
        const char* name;
        QByteArray bytes;
        Kind kind;
    };
    const Case cases[] = {
        {"whole code frame", code, Kind::Code},
        {"bad checksum", badChecksum, Kind::Damaged},
        {"cut short", code.left(4), Kind::Damaged},
        {"wrong length", frame::encode(hex("47341200")), Kind::Damaged},
        // A stray byte before a whole frame is noise on the line; a run as long as a frame may
        // have been another code frame whose start byte was lost.
        {"stray byte before it", hex("00") + code, Kind::Code},
        {"a frame's worth of noise before it", hex("0047341200") + code, Kind::Damaged},
        {"a frame of no concern", frame::encode(hex("ff")), Kind::Nothing},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        ReadAheadBuffer readAhead;
        PreparedPorts ports;
        // The handshake, the acknowledge of learning on, then the transmitter's frame.
        ports.serial.push_back(std::make_unique<ScriptedSerial>(
            clock, QList<ScriptedSerial::Chunk>{{0, handshakeReply()}, {0, frame::encode(hex("ff")), 2}, {300, c.bytes, 2}}));
        DeviceLink link(ports, clock, readAhead);
        RadioLearning learning(link);
        ASSERT_TRUE(learning.start()) << c.name;
        RadioLearning::Poll poll;
        int polls = 0;
        // The polls are counted so that a damaged frame can be shown to end the wait on the first
        // poll.
        while (polls < RadioLearning::kPolls && poll.kind == Kind::Nothing) {
            poll = learning.poll();
            ++polls;
        }
        EXPECT_EQ(poll.kind, c.kind) << c.name;
        if (c.kind == Kind::Code) EXPECT_EQ(poll.code, 0x1234) << c.name;
        if (c.kind == Kind::Damaged) EXPECT_EQ(polls, 1) << c.name;  // at once, not after the polls
    }
}

TEST(DeviceService, TechnicalInformationNamesEveryRequestWithoutItsAnswer) {
    using sim::ReplyFault;
    // Every line whose answer is missing uses this text in place of a value.
    const QString none = lookupText(20904);
    struct Case {
        const char* name;
        QList<ReplyFault> faults;
        QStringList unanswered;
        QStringList lines;  // as they must read
    };
    // A NoReplyTo fault drops the reply to the given request, and its number tells which
    // occurrence of that request is dropped.
    const Case cases[] = {
        {"product reply lost", {{ReplyFault::Kind::NoReplyTo, 0, QByteArray(1, char(0x0D))}}, {"product"}, {"Produkt: " + none}},
        {"IMEI reply lost", {{ReplyFault::Kind::NoReplyTo, 0, QByteArray(1, char(0x0E))}}, {"IMEI"}, {"\nIMEI: " + none}},
        {"GPS reply lost", {{ReplyFault::Kind::NoReplyTo, 0, QByteArray(1, char(0x10))}}, {"GPS firmware"}, {"\nGPS firmware: " + none}},
        // The first identity request is the handshake; the second is the one of the information.
        {"identity reply lost", {{ReplyFault::Kind::NoReplyTo, 2, QByteArray(1, char(0x13))}}, {"identity"},
         {"\nSnr.: " + none, "\nTotmann: " + none}},
        {"GSM reply damaged", {{ReplyFault::Kind::CorruptByte, 9}}, {"GSM firmware"}, {"\nGSM firmware: " + none}},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.faults = c.faults;
        SimBench bench(options);
        TechnicalInfo info;
        // Lost answers still give kLinkOk: the read goes on and lists what went unanswered.
        ASSERT_EQ(readTechnicalInfo(bench.link, info), kLinkOk) << c.name;
        EXPECT_FALSE(info.complete()) << c.name;
        EXPECT_EQ(info.unanswered, c.unanswered) << c.name;
        const QString text = technicalInfoText(info);
        for (const QString& line : c.lines) EXPECT_TRUE(text.contains(line)) << c.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(lookupText(13828))) << c.name;  // nothing is said the unit did not say
        EXPECT_TRUE(text.contains("\nSPI RF firmware: T12,-34,v5.6")) << c.name;  // the rest still comes
    }
    SimBench complete;
    TechnicalInfo info;
    ASSERT_EQ(readTechnicalInfo(complete.link, info), kLinkOk);
    EXPECT_TRUE(info.complete());
}

// A GSM firmware reply one byte short (21 bytes) is followed by its end frame, which here
// comes a moment after it: taken for the reply to the next request it would cost the GPS line
// too, and leave SPI RF unasked. Only the GSM line says that no fitting answer came.
TEST(DeviceService, AMalformedReplyCostsItsOwnLineOnly) {
    ManualClock clock;
    ReadAheadBuffer readAhead;
    PreparedPorts ports;
    const QByteArray end = frame::encode(hex("ff"));
    const QByteArray identity = frame::encode(QByteArray("=") + sim::UnitOptions::defaultIdentity());
    // The information's requests are writes 2 to 7, after the handshake's.
    QList<ScriptedSerial::Chunk> chunks = {{0, identity + end, 1}};
    const QList<QByteArray> replies = {
        frame::encode(QByteArray("\0P\0D\0T\0S\0V\0", 11)), frame::encode(hex("3f") + QByteArray(16, '1')), identity,
        frame::encode(hex("40") + QByteArray(20, 'g')), frame::encode(hex("4100") + "L76"),
        frame::encode(hex("83") + "123456")};
    // Reply i arrives at 10 + 100·i ms after write 2 + i, and its end frame follows 30 ms later.
    // For example, the short GSM reply (i = 3) comes at 310 ms after write 5 and its end frame at
    // 340 ms.
    for (int i = 0; i < replies.size(); ++i) {
        chunks.append({10 + 100 * i, replies[i], 2 + i});
        chunks.append({40 + 100 * i, end, 2 + i});
    }
    auto port = std::make_unique<ScriptedSerial>(clock, chunks);
    ScriptedSerial* serial = port.get();
    ports.serial.push_back(std::move(port));
    DeviceLink link(ports, clock, readAhead);
    TechnicalInfo info;
    ASSERT_EQ(readTechnicalInfo(link, info), kLinkOk);
    EXPECT_EQ(info.unanswered, QStringList{"GSM firmware"});
    // The GPS line still comes from its own reply, so the late end frame of the GSM reply was not
    // taken for it.
    EXPECT_EQ(info.gps, "\nGPS firmware: L76");
    EXPECT_EQ(info.spiRf, "\nSPI RF firmware: T12,-34,v5.6");
    // Seven writes means the handshake plus all six information requests, so SPI RF was still
    // asked.
    EXPECT_EQ(serial->written.size(), 7);
}

// The questions before a write on the held link. A unit that falls silent after the handshake
// leaves them unanswered, which is no "not supported": the command ends within two time-outs,
// and no third request goes out. A single lost reply is asked again.
TEST(DeviceService, QuestionsBeforeAWriteTellNoAnswerFromNotSupported) {
    using sim::ReplyFault;
    UnitOptions silentOptions;
    silentOptions.faults = {{ReplyFault::Kind::SilentAfter, 2}};
    SimBench silent(silentOptions);
    // The link is held so that the questions share one open link.
    ASSERT_EQ(silent.link.hold(), kLinkOk);
    const qint64 start = silent.clock.now;
    LinkQuestions questions(silent.link);
    // Unanswered questions fall back to true for the support checks, and unanswered() records that
    // no answer came.
    EXPECT_TRUE(questions.supportsServerText());
    EXPECT_TRUE(questions.unanswered());
    EXPECT_TRUE(questions.supportsManDown());
    EXPECT_TRUE(questions.supportsAreaTracking());
    QString pin;
    EXPECT_FALSE(questions.readPin(pin));
    EXPECT_LE(silent.clock.now - start, 2100);
    // The handshake and two requests: the questions stop after the second request goes unanswered.
    EXPECT_EQ(silent.unit.engine().requests().size(), 1 + 2);
    silent.link.release();

    struct Case {
        const char* name;
        QByteArray lostRequest;  // its first reply is lost
        QSet<uint8_t> without;
        bool manDown;
    };
    // In each case one request loses its first reply, and the unit's real support (symbols
    // removed, or man down dropped) must still come back once the question is asked again.
    const Case cases[] = {
        {"server text", hex("038b"), {0x8B}, true},
        {"man down", hex("13"), {}, false},
        {"area tracking", hex("0390"), {0x90}, true},
        {"PIN", hex("0304"), {}, true},
    };
    for (const Case& c : cases) {
        UnitOptions options;
        options.withoutSymbols = c.without;
        if (!c.manDown) options.dropManDown();
        // The handshake is the first identity request.
        options.faults = {{ReplyFault::Kind::NoReplyTo, c.lostRequest == hex("13") ? 2 : 1, c.lostRequest}};
        SimBench bench(options);
        ASSERT_EQ(bench.link.hold(), kLinkOk);
        LinkQuestions asked(bench.link);
        EXPECT_EQ(asked.supportsServerText(), !c.without.contains(0x8B)) << c.name;
        EXPECT_EQ(asked.supportsManDown(), c.manDown) << c.name;
        EXPECT_EQ(asked.supportsAreaTracking(), !c.without.contains(0x90)) << c.name;
        // The PIN is read even in the case whose first PIN reply was lost.
        EXPECT_TRUE(asked.readPin(pin)) << c.name;
        EXPECT_FALSE(asked.unanswered()) << c.name;
        bench.link.release();
    }
}
