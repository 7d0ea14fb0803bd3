/*
 * Decides which characters each CharClass admits. classAdmitsKey also lets four control codes
 * through and hands every other key to classAdmitsChar; the Gsm0338 class defers to
 * gsm::isGsmChar.
 */
#include "codec/CharClasses.h"

#include <QStringView>

#include "codec/Gsm0338.h"

namespace orvo {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool isOneOf(char16_t c, QStringView set) { return c != 0 && set.contains(QChar(c)); }

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// The letters beyond ASCII that German and Scandinavian names need.
bool isAnsiExtra(char16_t c) { return isOneOf(c, u"ÄÅÖÜßäåöü"); }

}  // namespace

bool classAdmitsChar(CharClass charClass, QChar character)
{
    const char16_t c = character.unicode();
    switch (charClass) {
    case CharClass::Hexadecimal:
        return isHexDigit(c);
    case CharClass::Numeric:
        return isDigit(c);
    case CharClass::TelephoneDigits:
        return isDigit(c) || isOneOf(c, u"#*+");
    case CharClass::ExtendedTelephoneDigits:
        return isDigit(c) || isOneOf(c, u"#*+GPRSgprs");
    case CharClass::SequenceLetters:
        return (c >= u'A' && c <= u'H') || (c >= u'a' && c <= u'h');
    case CharClass::Ascii:
        return c < 128;
    case CharClass::Ansi:
        // Ansi is ASCII plus only the nine letters of isAnsiExtra, not the whole Windows-1252
        // range.
        return c < 128 || isAnsiExtra(c);
    case CharClass::Gsm0338:
        return gsm::isGsmChar(character);
    case CharClass::CentrePoint:
        // Both cases of E, N, S and W pass because normaliseCentrePoint upper-cases the text
        // later; a text built from these characters still has to pass normalisation.
        return isDigit(c) || isOneOf(c, u"+,-.ENSW_ensw");
    }
    // Reached only for a value outside the listed enumerators, since the switch has a case for
    // each of them.
    return false;
}

bool classAdmitsKey(CharClass charClass, QChar key)
{
    switch (key.unicode()) {
    case 3:   // copy
    case 8:   // backspace
    case 22:  // paste
    case 24:  // cut
        return true;
    default:
        return classAdmitsChar(charClass, key);
    }
}

}  // namespace orvo
