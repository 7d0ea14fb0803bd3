#pragma once
// The GSM 03.38 default alphabet as the unit takes it in its texts: codes 0x01..0x7F without
// line feed, carriage return, escape and the Greek capitals; 0x40 is the at sign. Code 0x00 is
// never used, so no character turns into a zero byte (which would end the text).

#include <QChar>
#include <cstdint>

namespace orvo::gsm {

constexpr uint8_t kNoCode = 255;
constexpr int kCharacterCount = 114;

// The code of a character, or kNoCode when the table does not hold it.
uint8_t charToCode(QChar character);
// The character of a code, or QChar(0) when the table does not hold it.
QChar codeToChar(uint8_t code);
bool isGsmChar(QChar character);

}  // namespace orvo::gsm
