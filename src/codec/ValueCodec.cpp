#include "codec/ValueCodec.h"

#include "codec/AnsiCodePage.h"
#include "codec/DecimalNumber.h"
#include "codec/Gsm0338.h"
#include "codec/NumberScanner.h"

namespace orvo::codec {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
constexpr qint64 kMaxHours = 0xFFFF / kMinutesPerHour;  // 1092
constexpr uint16_t kLastSignedMinute = 0x7FFF;
constexpr int kIpTextLimit = 60;

// What the masked address box shows when it is empty.
QString blankIpAddress()
{
    return QStringLiteral("   .   .   .   ");
}

QByteArray littleEndian(quint32 value, int width)
{
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

quint32 readLittleEndian(QByteArrayView bytes, int width)
{
    quint32 value = 0;
    const int available = int(qMin<qsizetype>(bytes.size(), width));
    for (int i = 0; i < available; ++i)
        value |= quint32(uint8_t(bytes[i])) << (8 * i);
    return value;
}

uint8_t byteAt(QByteArrayView bytes, qsizetype index)
{
    return index < bytes.size() ? uint8_t(bytes[index]) : 0;
}

// A number within min..max, or 0 for anything else.
quint32 decimalInRange(const QString& text, qint64 min, qint64 max)
{
    qint64 value = 0;
    if (!readDecimal(text, value) || value < min || value > max)
        return 0;
    return quint32(value);
}

int hexDigitValue(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

QByteArray zeroPadded(QByteArray bytes, int width)
{
    bytes.resize(width, '\0');
    return bytes;
}

QByteArrayView upToFirstZero(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.first(end);
}

}  // namespace

QString hexPair(uint8_t value)
{
    return QString::asprintf("%02X", unsigned(value));
}

uint8_t hexValue(QChar high, QChar low)
{
    return uint8_t(hexDigitValue(high) * 16 + hexDigitValue(low));
}

QByteArray encodeTransmitterCode(const QString& text)
{
    if (text.isEmpty())
        return littleEndian(0, kTransmitterCodeWidth);
    const QString digits = text.left(4).leftJustified(4, u'0');
    const uint8_t high = hexValue(digits[0], digits[1]);
    const uint8_t low = hexValue(digits[2], digits[3]);
    return littleEndian(quint32(high) << 8 | low, kTransmitterCodeWidth);
}

QString decodeTransmitterCode(QByteArrayView bytes)
{
    if (readLittleEndian(bytes, kTransmitterCodeWidth) == 0)
        return {};
    return hexPair(byteAt(bytes, 1)) + hexPair(byteAt(bytes, 0));
}

QByteArray encodeByteNumber(const QString& text)
{
    return littleEndian(decimalInRange(text, 0, 0xFF), kByteNumberWidth);
}

QString decodeByteNumber(QByteArrayView bytes)
{
    return QString::number(readLittleEndian(bytes, kByteNumberWidth));
}

QByteArray encodeWordNumber(const QString& text)
{
    return littleEndian(decimalInRange(text, 0, 0xFFFF), kWordNumberWidth);
}

QString decodeWordNumber(QByteArrayView bytes)
{
    return QString::number(readLittleEndian(bytes, kWordNumberWidth));
}

QByteArray encodeLongNumber(const QString& text)
{
    return littleEndian(decimalInRange(text, 0, 0xFFFFFFFFLL), kLongNumberWidth);
}

QString decodeLongNumber(QByteArrayView bytes)
{
    return QString::number(readLittleEndian(bytes, kLongNumberWidth));
}

QByteArray encodeHoursAsMinutes(const QString& text)
{
    const quint32 hours = decimalInRange(text, 0, kMaxHours);
    return littleEndian(hours * kMinutesPerHour, kHoursAsMinutesWidth);
}

QString decodeHoursAsMinutes(QByteArrayView bytes)
{
    return QString::number(readLittleEndian(bytes, kHoursAsMinutesWidth) / kMinutesPerHour);
}

QByteArray encodeTimeOfDay(const QString& text)
{
    // The masked box gives "hh:mm"; the colon is read as a separator.
    QString hoursAndMinutes = text.left(5);
    if (hoursAndMinutes.size() > 2)
        hoursAndMinutes[2] = u' ';
    NumberScanner scanner(hoursAndMinutes);
    qint64 hours = 0;
    qint64 minutes = 0;
    quint32 value = 0;
    if (scanner.nextInteger(hours) && scanner.nextInteger(minutes) && hours >= 0 && hours <= 23
        && minutes >= 0 && minutes <= 59) {
        value = quint32(hours * kMinutesPerHour + minutes);
    }
    return littleEndian(value, kTimeOfDayWidth);
}

QString decodeTimeOfDay(QByteArrayView bytes)
{
    quint32 value = readLittleEndian(bytes, kTimeOfDayWidth);
    if (value > kMinutesPerDay && value <= kLastSignedMinute)
        value = 0;
    return QString::asprintf("%02u:%02u", value / kMinutesPerHour, value % kMinutesPerHour);
}

bool encodeIpAddress(const QString& text, QByteArray& out)
{
    QString numbers = text.left(kIpTextLimit);
    numbers.replace(u'.', u' ');
    NumberScanner scanner(numbers);
    quint32 address = 0;
    for (int part = 0; part < 4; ++part) {
        qint64 value = 0;
        if (!scanner.nextInteger(value) || value < 0 || value > 255) {
            out = littleEndian(0, kIpAddressWidth);
            return false;
        }
        address = address << 8 | quint32(value);
    }
    out = littleEndian(address, kIpAddressWidth);
    return true;
}

QString decodeIpPadded(QByteArrayView bytes)
{
    if (readLittleEndian(bytes, kIpAddressWidth) == 0)
        return blankIpAddress();
    return QString::asprintf("%-3d.%-3d.%-3d.%-3d", byteAt(bytes, 3), byteAt(bytes, 2),
                             byteAt(bytes, 1), byteAt(bytes, 0));
}

QString decodeIpPlain(QByteArrayView bytes)
{
    if (readLittleEndian(bytes, kIpAddressWidth) == 0)
        return blankIpAddress();
    return QString::asprintf("%d.%d.%d.%d", byteAt(bytes, 3), byteAt(bytes, 2), byteAt(bytes, 1),
                             byteAt(bytes, 0));
}

QByteArray encodeSequence(const QString& text)
{
    QByteArray places(kSequenceWidth, '\0');
    if (text.size() > kSequenceWidth)
        return places;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t letter = text[i].toUpper().unicode();
        if (letter >= u'A' && letter <= u'H')
            places[i] = char(letter - u'A' + 1);
    }
    return places;
}

QString decodeSequence(QByteArrayView bytes)
{
    QString letters;
    for (qsizetype i = 0; i < qMin<qsizetype>(bytes.size(), kSequenceWidth); ++i) {
        const uint8_t call = uint8_t(bytes[i]);
        if (call < 1 || call > 8)
            break;
        letters += QChar(u'A' + call - 1);
    }
    return letters;
}

QByteArray encodeTerminatedText(const QString& text, int width)
{
    if (width <= 0)
        return {};
    return zeroPadded(toAnsi(text.left(width - 1)), width);
}

QString decodeTerminatedText(QByteArrayView bytes)
{
    return fromAnsi(upToFirstZero(bytes));
}

QByteArray encodeFullWidthText(const QString& text, int width)
{
    if (width <= 0)
        return {};
    return zeroPadded(toAnsi(text.left(width)), width);
}

QString decodeFullWidthText(QByteArrayView bytes)
{
    return fromAnsi(upToFirstZero(bytes));
}

QByteArray encodeGsmText(const QString& text, int width)
{
    if (width <= 0)
        return {};
    QByteArray codes;
    for (const QChar character : text) {
        if (codes.size() == width)
            break;
        const uint8_t code = gsm::charToCode(character);
        if (code != gsm::kNoCode)
            codes.append(char(code));
    }
    return zeroPadded(codes, width);
}

QString decodeGsmText(QByteArrayView bytes)
{
    QString text;
    for (const char byte : bytes) {
        const QChar character = gsm::codeToChar(uint8_t(byte));
        if (character.isNull())
            break;
        text += character;
    }
    return text;
}

}  // namespace orvo::codec
