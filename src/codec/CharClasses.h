#pragma once
// The sets of characters that the key-press filters of the editor let through.

#include <QChar>

namespace orvo {

enum class CharClass {
    Hexadecimal,
    Numeric,
    TelephoneDigits,
    ExtendedTelephoneDigits,
    SequenceLetters,
    Ascii,
    Ansi,
    Gsm0338,
    CentrePoint,
};

// Whether the character itself belongs to the class.
bool classAdmitsChar(CharClass charClass, QChar character);
// Whether a filter of this class lets the key through: the class's characters and the control
// keys copy (3), backspace (8), paste (22) and cut (24).
bool classAdmitsKey(CharClass charClass, QChar key);

}  // namespace orvo
