#pragma once
// Reading the whole decimal numbers that the editor's number boxes hold.

#include <QString>

namespace orvo {

// True only when the whole text is a decimal number: an optional leading "+" or "-", then
// digits and nothing else. Empty text, blanks, other characters and numbers beyond the
// 64-bit range give false and leave `value` alone.
bool readDecimal(const QString& text, qint64& value);
// The number, or 0 when the text is not a whole decimal number.
qint64 decimalOrZero(const QString& text);

}  // namespace orvo
