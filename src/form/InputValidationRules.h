#pragma once
// What the input checks of the editor's edit boxes share: the characters a filter admits, the
// verdict of a check, and how a box's text reads as a number.

#include <QString>
#include <QStringList>
#include <optional>

#include "codec/CharClasses.h"

namespace orvo {

// A character class, less the characters a box refuses besides.
struct AdmittedCharacters {
    CharClass charClass = CharClass::Ascii;
    QString alsoRefused;

    bool admitsChar(QChar c) const { return classAdmitsChar(charClass, c) && !alsoRefused.contains(c); }
    // Also admits the control keys copy, backspace, paste and cut.
    bool admitsKey(QChar c) const { return classAdmitsKey(charClass, c) && !alsoRefused.contains(c); }
};

// The identification boxes refuse these besides every character outside ASCII.
inline constexpr char16_t kIdentificationSeparators[] = u"_#";

// What a check asks of its box once it has looked at the text.
struct CheckVerdict {
    bool failed = false;
    QString message;                 // shown as an error when the check failed
    std::optional<QString> newText;  // the box's text afterwards (after the message, if any)
    bool focusesBox = false;         // the box takes the input focus after the message
};

// A box's text as a whole decimal number: leading blanks and a sign are allowed, anything else
// (an empty text included) gives `notANumber`.
qint64 readBoxNumber(const QString& text, qint64 notANumber);

// The names of a family's members: "edtRadioPos_" with "01234567" gives edtRadioPos_0 .. _7.
QStringList familyMembers(const char* family, const char* suffixes);

}  // namespace orvo
