/*
 * Converts between QString and Windows-1252 bytes one UTF-16 unit per byte. Bytes outside
 * 0x80..0x9F map to the code point of the same number, and that range goes through a 32-entry
 * table that is read by index when decoding and searched when encoding.
 */
#include "codec/AnsiCodePage.h"

#include <array>
#include <cstdint>

namespace orvo {
namespace {

// Qt has no Windows-1252 codec without ICU; only 0x80..0x9F differ from Latin-1.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr int kRangeStart = 0x80;
constexpr int kRangeEnd = 0xA0;

char16_t byteToUnit(uint8_t byte)
{
    if (byte >= kRangeStart && byte < kRangeEnd)
        return kHighControlRange[byte - kRangeStart];
    return byte;
}

// The table is searched first, so every unit it holds, including its control-character entries,
// maps back to its own byte; this is what keeps decoding followed by encoding lossless.
char unitToByte(char16_t unit)
{
    for (int i = 0; i < int(kHighControlRange.size()); ++i) {
        if (kHighControlRange[i] == unit)
            return char(kRangeStart + i);
    }
    // Units from 0x80 to 0x9F that are not in the table, and every unit above 0xFF, become '?'.
    const bool latin1 = unit < kRangeStart || (unit >= kRangeEnd && unit <= 0xFF);
    return latin1 ? char(unit) : '?';
}

}  // namespace

QByteArray toAnsi(const QString& text)
{
    // The output always has exactly text.size() bytes, so each half of a surrogate pair becomes
    // its own '?'.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = unitToByte(text[i].unicode());
    return bytes;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(byteToUnit(uint8_t(bytes[i])));
    return text;
}

}  // namespace orvo
