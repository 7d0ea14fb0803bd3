#pragma once
// The kinds of stored value: how the text of a control becomes the bytes of the record stream
// and the device image (encode) and back (decode). Numbers are little-endian. Every encoder
// returns exactly the kind's width; every decoder reads only inside the bytes it is given and
// treats missing bytes as zero.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "codec/CentrePoint.h"
#include "codec/ZoneShift.h"

namespace orvo::codec {

constexpr int kTransmitterCodeWidth = 2;
constexpr int kByteNumberWidth = 1;
constexpr int kWordNumberWidth = 2;
constexpr int kLongNumberWidth = 4;
constexpr int kHoursAsMinutesWidth = 2;
constexpr int kTimeOfDayWidth = 2;
constexpr int kIpAddressWidth = 4;
constexpr int kSequenceWidth = 8;

// Two upper-case hexadecimal digits.
QString hexPair(uint8_t value);
// The byte of two hexadecimal digits (either case); any other character counts as 0.
uint8_t hexValue(QChar high, QChar low);

// Four hexadecimal digits, high byte first; missing digits count as 0 ("12" is 0x1200).
// Empty text and the code 0 mean "no transmitter".
QByteArray encodeTransmitterCode(const QString& text);
QString decodeTransmitterCode(QByteArrayView bytes);

// Numbers outside the kind's range, negative numbers and text that is not a whole decimal
// number are stored as 0.
QByteArray encodeByteNumber(const QString& text);
QString decodeByteNumber(QByteArrayView bytes);
QByteArray encodeWordNumber(const QString& text);
QString decodeWordNumber(QByteArrayView bytes);
// 0..4294967295, the range the box shows, so every shown value reads back.
QByteArray encodeLongNumber(const QString& text);
QString decodeLongNumber(QByteArrayView bytes);
// Whole hours 0..1092, stored as minutes.
QByteArray encodeHoursAsMinutes(const QString& text);
QString decodeHoursAsMinutes(QByteArrayView bytes);

// "hh:mm" as minutes after midnight; an invalid or unfilled time stores 0. 1440 shows as
// "24:00", 1441..32767 as "00:00", larger values as they are.
QByteArray encodeTimeOfDay(const QString& text);
QString decodeTimeOfDay(QByteArrayView bytes);

// A dotted address; byte 0 holds its last number. On failure (not four numbers, or one
// outside 0..255) `out` is 0.0.0.0 and the result false; an unfilled mask is such a failure.
bool encodeIpAddress(const QString& text, QByteArray& out);
// "%-3d.%-3d.%-3d.%-3d" for masked boxes; "   .   .   .   " for 0.0.0.0.
QString decodeIpPadded(QByteArrayView bytes);
// "%d.%d.%d.%d"; "   .   .   .   " for 0.0.0.0.
QString decodeIpPlain(QByteArrayView bytes);

// Letters A..H (either case) as call numbers 1..8 in calling order; other characters store 0.
// A text longer than 8 characters stores 8 zero bytes.
QByteArray encodeSequence(const QString& text);
// The letters up to the first place that does not hold 1..8.
QString decodeSequence(QByteArrayView bytes);

// In Windows-1252: at most width - 1 characters, then zero bytes up to the width.
QByteArray encodeTerminatedText(const QString& text, int width);
// The characters up to the first zero byte or the end of the bytes.
QString decodeTerminatedText(QByteArrayView bytes);
// In Windows-1252: at most width characters; zero bytes after a shorter text.
QByteArray encodeFullWidthText(const QString& text, int width);
QString decodeFullWidthText(QByteArrayView bytes);
// GSM 03.38 codes; characters outside the table are left out, at most width codes kept.
QByteArray encodeGsmText(const QString& text, int width);
// The characters up to the first zero byte, the first code outside the table or the end.
QString decodeGsmText(QByteArrayView bytes);

}  // namespace orvo::codec
