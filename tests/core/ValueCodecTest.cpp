/*
 * Checks the codecs that turn edit-box text into fixed-width byte fields and back: hex transmitter
 * codes, 1-, 2- and 4-byte numbers, hours kept as minutes, times of day, IP addresses, A to H
 * sequences and three kinds of text. Table tests pair each text with its exact bytes and each byte
 * field with its exact text. Other tests check that a decoder reads no further than the bytes it
 * is given, and that decoding and then encoding gives back the stored bytes for the values shown.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <initializer_list>

#include "codec/ValueCodec.h"

using namespace orvo;
using namespace orvo::codec;

namespace {

// Builds a byte array from ints. char(v) keeps only the low eight bits, so the callers pass 0 to
// 255, or expressions such as minutes & 0xFF that are already in that range.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

using Encoder = std::function<QByteArray(const QString&)>;
using Decoder = std::function<QString(QByteArrayView)>;

}  // namespace

TEST(HexDigits, PairAndValue)
{
    // hexPair always gives two uppercase digits, with a leading zero below 0x10.
    EXPECT_EQ(hexPair(0x00), "00");
    EXPECT_EQ(hexPair(0x0A), "0A");
    EXPECT_EQ(hexPair(0xAB), "AB");
    // hexValue reads its first character as the high digit and accepts either case.
    EXPECT_EQ(hexValue(u'f', u'F'), 0xFF);
    EXPECT_EQ(hexValue(u'1', u'9'), 0x19);
    // 'g' counts as 0 in the high place, so only the low '1' is left.
    EXPECT_EQ(hexValue(u'g', u'1'), 0x01);  // a character that is no digit counts as 0
    // A space in the low place also counts as 0, giving 0xA0.
    EXPECT_EQ(hexValue(u'A', u' '), 0xA0);
    // Every byte value must come back unchanged through its two-digit pair.
    for (int value = 0; value < 256; ++value) {
        const QString pair = hexPair(uint8_t(value));
        EXPECT_EQ(hexValue(pair[0], pair[1]), value);
    }
}

// Transmitter codes take up to four hex digits, and the first pair goes into the second byte:
// "12ab" gives AB 12. "zz12" gives 12 00, because the non-digits count as 0 but the pairs keep
// their places. Number kinds store the low byte first, so 258 gives 02 01. A value above the
// width's maximum, a negative value, empty text or trailing non-digits all store zero, so "-1"
// never becomes FF FF FF FF.
TEST(ValueCodec, EncodesTextToBytes)
{
    // Hours are stored as minutes: "1092" gives 65520 (F0 FF), while "1093" would be 65580, past
    // 16 bits, and stores zero. Times store minutes since midnight, so 08:05 is 485 (E5 01); hours
    // past 23, minutes past 59, blanks and signs store zero. Sequences map the letters A to H, in
    // either case, to 1 to 8 across eight bytes. An unknown letter leaves 0 in its place, and more
    // than eight letters store all zeros.
    const struct {
        const char* kind;
        Encoder encode;
        // expected is the whole field, so its size also checks each kind's width.
        QString text;
        QByteArray expected;
    } cases[] = {
        {"transmitter", encodeTransmitterCode, "12ab", bytes({0xAB, 0x12})},
        {"transmitter", encodeTransmitterCode, "12", bytes({0x00, 0x12})},
        {"transmitter", encodeTransmitterCode, "", bytes({0x00, 0x00})},
        {"transmitter", encodeTransmitterCode, "zz12", bytes({0x12, 0x00})},
        {"transmitter", encodeTransmitterCode, "12ABCD", bytes({0xAB, 0x12})},
        {"byte", encodeByteNumber, "255", bytes({0xFF})},
        {"byte", encodeByteNumber, "256", bytes({0x00})},
        {"byte", encodeByteNumber, "", bytes({0x00})},
        {"byte", encodeByteNumber, "-1", bytes({0x00})},
        {"byte", encodeByteNumber, "12x", bytes({0x00})},
        {"word", encodeWordNumber, "65535", bytes({0xFF, 0xFF})},
        {"word", encodeWordNumber, "258", bytes({0x02, 0x01})},
        {"word", encodeWordNumber, "65536", bytes({0x00, 0x00})},
        {"word", encodeWordNumber, "-1", bytes({0x00, 0x00})},
        {"long", encodeLongNumber, "16909060", bytes({0x04, 0x03, 0x02, 0x01})},
        {"long", encodeLongNumber, "4294967295", bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        // A negative number must not become a huge interval through its 32-bit pattern.
        {"long", encodeLongNumber, "-1", bytes({0x00, 0x00, 0x00, 0x00})},
        {"long", encodeLongNumber, "-2147483648", bytes({0x00, 0x00, 0x00, 0x00})},
        {"long", encodeLongNumber, "4294967296", bytes({0x00, 0x00, 0x00, 0x00})},
        {"long", encodeLongNumber, "-2147483649", bytes({0x00, 0x00, 0x00, 0x00})},
        {"long", encodeLongNumber, "", bytes({0x00, 0x00, 0x00, 0x00})},
        {"hours", encodeHoursAsMinutes, "1092", bytes({0xF0, 0xFF})},  // 65520
        {"hours", encodeHoursAsMinutes, "1093", bytes({0x00, 0x00})},
        {"hours", encodeHoursAsMinutes, "1", bytes({60, 0x00})},
        {"hours", encodeHoursAsMinutes, "-1", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "23:59", bytes({0x9F, 0x05})},  // 1439
        {"time", encodeTimeOfDay, "00:00", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "08:05", bytes({0xE5, 0x01})},  // 485
        {"time", encodeTimeOfDay, "24:00", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "12:60", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "  :  ", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "12:  ", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "-1:30", bytes({0x00, 0x00})},
        {"time", encodeTimeOfDay, "", bytes({0x00, 0x00})},
        {"sequence", encodeSequence, "ABH", bytes({1, 2, 8, 0, 0, 0, 0, 0})},
        {"sequence", encodeSequence, "abc", bytes({1, 2, 3, 0, 0, 0, 0, 0})},
        {"sequence", encodeSequence, "AXB", bytes({1, 0, 2, 0, 0, 0, 0, 0})},
        {"sequence", encodeSequence, "HGFEDCBA", bytes({8, 7, 6, 5, 4, 3, 2, 1})},
        {"sequence", encodeSequence, "ABCDEFGHA", bytes({0, 0, 0, 0, 0, 0, 0, 0})},
        {"sequence", encodeSequence, "", bytes({0, 0, 0, 0, 0, 0, 0, 0})},
    };
    // The failure message quotes the text, since many cases share one kind.
    for (const auto& c : cases)
        EXPECT_EQ(c.encode(c.text), c.expected) << c.kind << " \"" << c.text.toStdString() << "\"";
}

// Transmitter codes print the second byte's pair first, in uppercase. An all-zero code shows as
// empty text, yet 05 00 shows as "0005". Long numbers are unsigned, so 00 00 00 80 is 2147483648.
// Hours drop leftover minutes: 90 shows as 1 and 65535 as 1092. Times up to 1440 show as hours and
// minutes. From 1441 to 32767 they show as 00:00, and from 32768 the count is split plainly, 32768
// being 546 hours and 8 minutes.
TEST(ValueCodec, DecodesBytesToText)
{
    // IP fields hold the last octet first, so 20 1 168 192 shows as 192.168.1.20. The padded form
    // fills each octet to three places with trailing spaces, and both forms show all zeros as
    // blanks only. A sequence stops at its first 0 or at any value past 8, so 1 9 2 shows only A.
    const struct {
        const char* kind;
        Decoder decode;
        QByteArray stored;
        QString expected;
    } cases[] = {
        {"transmitter", decodeTransmitterCode, bytes({0xAB, 0x12}), "12AB"},
        {"transmitter", decodeTransmitterCode, bytes({0x00, 0x12}), "1200"},
        {"transmitter", decodeTransmitterCode, bytes({0x05, 0x00}), "0005"},
        {"transmitter", decodeTransmitterCode, bytes({0x00, 0x00}), ""},
        {"byte", decodeByteNumber, bytes({0x00}), "0"},
        {"byte", decodeByteNumber, bytes({0xFF}), "255"},
        {"word", decodeWordNumber, bytes({0xFF, 0xFF}), "65535"},
        {"long", decodeLongNumber, bytes({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
        {"long", decodeLongNumber, bytes({0x00, 0x00, 0x00, 0x80}), "2147483648"},
        {"hours", decodeHoursAsMinutes, bytes({90, 0}), "1"},
        {"hours", decodeHoursAsMinutes, bytes({0xFF, 0xFF}), "1092"},
        {"time", decodeTimeOfDay, bytes({0x9F, 0x05}), "23:59"},
        {"time", decodeTimeOfDay, bytes({0xA0, 0x05}), "24:00"},   // 1440
        {"time", decodeTimeOfDay, bytes({0xA1, 0x05}), "00:00"},   // 1441
        {"time", decodeTimeOfDay, bytes({0xFF, 0x7F}), "00:00"},   // 32767
        {"time", decodeTimeOfDay, bytes({0x00, 0x80}), "546:08"},  // 32768
        {"time", decodeTimeOfDay, bytes({0xFF, 0xFF}), "1092:15"},
        {"ip padded", decodeIpPadded, bytes({20, 1, 168, 192}), "192.168.1  .20 "},
        {"ip padded", decodeIpPadded, bytes({0, 0, 0, 0}), "   .   .   .   "},
        {"ip padded", decodeIpPadded, bytes({255, 0, 0, 10}), "10 .0  .0  .255"},
        {"ip plain", decodeIpPlain, bytes({20, 1, 168, 192}), "192.168.1.20"},
        {"ip plain", decodeIpPlain, bytes({0, 0, 0, 0}), "   .   .   .   "},
        {"ip plain", decodeIpPlain, bytes({1, 0, 0, 0}), "0.0.0.1"},
        {"sequence", decodeSequence, bytes({1, 2, 8, 0, 0, 0, 0, 0}), "ABH"},
        {"sequence", decodeSequence, bytes({1, 0, 2, 0, 0, 0, 0, 0}), "A"},
        {"sequence", decodeSequence, bytes({1, 9, 2, 0, 0, 0, 0, 0}), "A"},
        {"sequence", decodeSequence, bytes({8, 7, 6, 5, 4, 3, 2, 1}), "HGFEDCBA"},
        {"sequence", decodeSequence, bytes({0, 0, 0, 0, 0, 0, 0, 0}), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.decode(c.stored), c.expected) << c.kind << " " << c.stored.toHex().data();
}

// A decoder reads the kind's width at most; missing bytes count as zero.
TEST(ValueCodec, DecodersStayInsideTheBytesGiven)
{
    // An empty input reads like an all-zero field, so it shows as empty text.
    EXPECT_EQ(decodeTransmitterCode({}), "");
    // One byte is taken as the low byte and the missing one as zero.
    EXPECT_EQ(decodeTransmitterCode(bytes({0x34})), "0034");
    EXPECT_EQ(decodeByteNumber({}), "0");
    // Bytes past the kind's width are ignored.
    EXPECT_EQ(decodeByteNumber(bytes({7, 9})), "7");
    EXPECT_EQ(decodeWordNumber(bytes({5})), "5");
    // Two bytes of 1 make 0x0101, which is 257.
    EXPECT_EQ(decodeLongNumber(bytes({1, 1})), "257");
    // The fifth byte lies outside the four-byte width, so only the first 1 counts.
    EXPECT_EQ(decodeLongNumber(bytes({1, 0, 0, 0, 1})), "1");
    EXPECT_EQ(decodeHoursAsMinutes({}), "0");
    EXPECT_EQ(decodeTimeOfDay({}), "00:00");
    EXPECT_EQ(decodeIpPlain(bytes({1})), "0.0.0.1");
    EXPECT_EQ(decodeIpPadded({}), "   .   .   .   ");
    // A short sequence ends where the bytes end.
    EXPECT_EQ(decodeSequence(bytes({3, 1})), "CA");
    // Nine bytes are given, but only eight letters are read.
    EXPECT_EQ(decodeSequence(bytes({1, 1, 1, 1, 1, 1, 1, 1, 1})), "AAAAAAAA");
    // The view holds two bytes and no zero, so the text ends at the view's end and the 'c' is
    // never read.
    EXPECT_EQ(decodeTerminatedText(QByteArrayView("abc", 2)), "ab");
    EXPECT_EQ(decodeFullWidthText({}), "");
    // The GSM decoder likewise stops at the view's single byte.
    EXPECT_EQ(decodeGsmText(QByteArrayView("\x41\x42", 1)), "A");
}

TEST(ValueCodec, IpAddressEncoding)
{
    const struct {
        QString text;
        bool ok;
        QByteArray expected;
    } cases[] = {
        {"192.168.1.20", true, bytes({20, 1, 168, 192})},
        {"192.168.1  .20 ", true, bytes({20, 1, 168, 192})},  // the padded form reads back
        {"255.255.255.255", true, bytes({255, 255, 255, 255})},
        {"0.0.0.0", true, bytes({0, 0, 0, 0})},
        {"300.1.1.1", false, bytes({0, 0, 0, 0})},
        {"1.2.3.256", false, bytes({0, 0, 0, 0})},
        {"-1.2.3.4", false, bytes({0, 0, 0, 0})},
        {"1.2.3.-4", false, bytes({0, 0, 0, 0})},
        {"99999999999999999999.1.1.1", false, bytes({0, 0, 0, 0})},
        {"1.2.3", false, bytes({0, 0, 0, 0})},
        {"   .   .   .   ", false, bytes({0, 0, 0, 0})},
        {"", false, bytes({0, 0, 0, 0})},
        {"server.example.com", false, bytes({0, 0, 0, 0})},
        // Only the first 60 characters are read.
        {QString(57, u' ') + "1.2.3.4", false, bytes({0, 0, 0, 0})},
        {QString(53, u' ') + "1.2.3.4", true, bytes({4, 3, 2, 1})},
    };
    for (const auto& c : cases) {
        QByteArray out = bytes({9, 9, 9, 9, 9});
        EXPECT_EQ(encodeIpAddress(c.text, out), c.ok) << c.text.toStdString();
        EXPECT_EQ(out, c.expected) << c.text.toStdString();
    }
}

TEST(ValueCodec, TextFields)
{
    // Terminated, n = 13: twelve characters and a zero byte at most.
    EXPECT_EQ(encodeTerminatedText("123456789012", 13), QByteArray("123456789012\0", 13));
    // A thirteenth character is dropped to leave room for the zero byte.
    EXPECT_EQ(encodeTerminatedText("1234567890123", 13), QByteArray("123456789012\0", 13));
    // Each character takes one byte, so Ä and € fill two of the four, and zeros pad the rest.
    EXPECT_EQ(encodeTerminatedText("Ä€", 4), bytes({0xC4, 0x80, 0, 0}));
    // A width of one leaves room only for the terminating zero.
    EXPECT_EQ(encodeTerminatedText("ab", 1), bytes({0}));
    // Full width, n = 4: no zero byte after a text of exactly four characters.
    EXPECT_EQ(encodeFullWidthText("1234", 4), QByteArray("1234"));
    // Full-width text is cut at n bytes with no terminator.
    EXPECT_EQ(encodeFullWidthText("123456", 4), QByteArray("1234"));
    // Shorter text is padded with zero bytes.
    EXPECT_EQ(encodeFullWidthText("12", 4), QByteArray("12\0\0", 4));
    // GSM: characters outside the table are left out; at most n codes.
    EXPECT_EQ(encodeGsmText("a€b", 4), bytes({0x61, 0x62, 0, 0}));
    EXPECT_EQ(encodeGsmText("@$_", 3), bytes({0x40, 0x02, 0x11}));
    // The width counts the codes kept, after the dropped characters.
    EXPECT_EQ(encodeGsmText("€€abcd", 3), bytes({0x61, 0x62, 0x63}));
    EXPECT_EQ(encodeGsmText("", 2), bytes({0, 0}));
    // A width of zero or less has no room at all.
    EXPECT_TRUE(encodeTerminatedText("abc", 0).isEmpty());
    EXPECT_TRUE(encodeFullWidthText("abc", -1).isEmpty());
    EXPECT_TRUE(encodeGsmText("abc", -5).isEmpty());

    // Terminated text ends at its first zero byte.
    EXPECT_EQ(decodeTerminatedText(QByteArray("ab\0cd", 5)), "ab");
    EXPECT_EQ(decodeFullWidthText(QByteArray("1234")), "1234");
    // Full-width text uses the same one-byte-per-character mapping as the encoder.
    EXPECT_EQ(decodeFullWidthText(bytes({0xC4, 0x80, 0x9F})), "Ä€Ÿ");
    // The zero ends the text, so the 0x41 after it is never read.
    EXPECT_EQ(decodeGsmText(bytes({0x40, 0x02, 0x24, 0x7F, 0, 0x41})), "@$¤à");
    // A code outside the table ends the text, as the edit box shows it.
    EXPECT_EQ(decodeGsmText(bytes({0x41, 0x0A, 0x42})), "A");
    EXPECT_EQ(decodeGsmText(bytes({0x41, 0x80, 0x42})), "A");
}

TEST(ValueCodec, NumberKindsRoundTripEveryShownValue)
{
    const struct {
        const char* kind;
        Encoder encode;
        Decoder decode;
        int width;
    } kinds[] = {
        {"transmitter", encodeTransmitterCode, decodeTransmitterCode, 2},
        {"byte", encodeByteNumber, decodeByteNumber, 1},
        {"word", encodeWordNumber, decodeWordNumber, 2},
        {"long", encodeLongNumber, decodeLongNumber, 4},
    };
    // The samples sit on the sign and width edges of one, two and four bytes; each is cut to the
    // kind's width, low byte first.
    const quint32 samples[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x1234, 0x7FFF, 0x8000, 0xFFFF,
                               0x10000, 0x7FFFFFFF, 0x80000000, 0xDEADBEEF, 0xFFFFFFFF};
    for (const auto& k : kinds) {
        for (const quint32 sample : samples) {
            QByteArray stored(k.width, '\0');
            for (int i = 0; i < k.width; ++i)
                stored[i] = char(sample >> (8 * i));
            const QString text = k.decode(stored);
            // Whatever a stored field shows as text must encode back to the same bytes.
            EXPECT_EQ(k.encode(text), stored) << k.kind << " " << sample;
        }
    }
    // Only whole hours round-trip, because decoding drops leftover minutes, so the loop steps by
    // 60.
    for (int minutes = 0; minutes <= 0xFFFF; minutes += 60) {
        const QByteArray stored = bytes({minutes & 0xFF, minutes >> 8});
        ASSERT_EQ(encodeHoursAsMinutes(decodeHoursAsMinutes(stored)), stored) << minutes;
    }
    // Only the minutes of one day, 0 to 1439, show as themselves, so the loop stops there.
    for (int minutes = 0; minutes < 1440; ++minutes) {
        const QByteArray stored = bytes({minutes & 0xFF, minutes >> 8});
        ASSERT_EQ(encodeTimeOfDay(decodeTimeOfDay(stored)), stored) << minutes;
    }
}

TEST(ValueCodec, AddressSequenceAndTextKindsRoundTrip)
{
    for (const QByteArray& stored : {bytes({20, 1, 168, 192}), bytes({1, 0, 0, 0}),
                                     bytes({255, 255, 255, 255}), bytes({0, 0, 0, 10})}) {
        QByteArray padded, plain;
        // The padded and the plain text forms must both parse back to the stored four bytes.
        EXPECT_TRUE(encodeIpAddress(decodeIpPadded(stored), padded));
        EXPECT_TRUE(encodeIpAddress(decodeIpPlain(stored), plain));
        EXPECT_EQ(padded, stored);
        EXPECT_EQ(plain, stored);
    }
    // An all-zero sequence shows as empty text and encodes back to zeros.
    for (const QByteArray& stored : {bytes({1, 2, 3, 4, 5, 6, 7, 8}), bytes({8, 1, 0, 0, 0, 0, 0, 0}),
                                     bytes({0, 0, 0, 0, 0, 0, 0, 0})})
        EXPECT_EQ(encodeSequence(decodeSequence(stored)), stored);

    const QString ansi = QStringLiteral("Müller-Åström ß!");
    // The text has 16 characters: a width of 17 leaves room for the terminator, and 16 fills the
    // full-width field exactly.
    EXPECT_EQ(decodeTerminatedText(encodeTerminatedText(ansi, 17)), ansi);
    EXPECT_EQ(decodeFullWidthText(encodeFullWidthText(ansi, 16)), ansi);
    const QString gsm = QStringLiteral("Hilfe @ Zimmer 12: §_¤$ Ñoño");
    // The text's 28 codes fit in 40, and the zero padding ends the decoded text.
    EXPECT_EQ(decodeGsmText(encodeGsmText(gsm, 40)), gsm);
}
