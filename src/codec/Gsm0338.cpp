#include "codec/Gsm0338.h"

#include <array>

namespace orvo::gsm {
namespace {

// Indexed by code; 0 marks a code the unit's texts do not use.
constexpr std::array<char16_t, 128> kCodeToChar = {
    0,      0x00A3, u'$',   0x00A5, 0x00E8, 0x00E9, 0x00F9, 0x00EC,  // 0x00 (0x00 unused)
    0x00F2, 0x00C7, 0,      0x00D8, 0x00F8, 0,      0x00C5, 0x00E5,  // 0x08 (LF, CR unused)
    0,      u'_',   0,      0,      0,      0,      0,      0,       // 0x10 (Greek unused)
    0,      0,      0,      0,      0x00C6, 0x00E6, 0x00DF, 0x00C9,  // 0x18 (escape unused)
    u' ',   u'!',   u'"',   u'#',   0x00A4, u'%',   u'&',   u'\'',   // 0x20
    u'(',   u')',   u'*',   u'+',   u',',   u'-',   u'.',   u'/',    // 0x28
    u'0',   u'1',   u'2',   u'3',   u'4',   u'5',   u'6',   u'7',    // 0x30
    u'8',   u'9',   u':',   u';',   u'<',   u'=',   u'>',   u'?',    // 0x38
    u'@',   u'A',   u'B',   u'C',   u'D',   u'E',   u'F',   u'G',    // 0x40 (@, not ¡)
    u'H',   u'I',   u'J',   u'K',   u'L',   u'M',   u'N',   u'O',    // 0x48
    u'P',   u'Q',   u'R',   u'S',   u'T',   u'U',   u'V',   u'W',    // 0x50
    u'X',   u'Y',   u'Z',   0x00C4, 0x00D6, 0x00D1, 0x00DC, 0x00A7,  // 0x58
    0x00BF, u'a',   u'b',   u'c',   u'd',   u'e',   u'f',   u'g',    // 0x60
    u'h',   u'i',   u'j',   u'k',   u'l',   u'm',   u'n',   u'o',    // 0x68
    u'p',   u'q',   u'r',   u's',   u't',   u'u',   u'v',   u'w',    // 0x70
    u'x',   u'y',   u'z',   0x00E4, 0x00F6, 0x00F1, 0x00FC, 0x00E0,  // 0x78
};

}  // namespace

uint8_t charToCode(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit == 0)
        return kNoCode;
    for (int code = 0; code < int(kCodeToChar.size()); ++code) {
        if (kCodeToChar[code] == unit)
            return uint8_t(code);
    }
    return kNoCode;
}

QChar codeToChar(uint8_t code)
{
    return code < kCodeToChar.size() ? QChar(kCodeToChar[code]) : QChar(0);
}

bool isGsmChar(QChar character)
{
    return charToCode(character) != kNoCode;
}

}  // namespace orvo::gsm
