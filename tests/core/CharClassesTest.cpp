#include <gtest/gtest.h>

#include <QString>

#include "codec/CharClasses.h"

using namespace orvo;

namespace {

const CharClass kAllClasses[] = {
    CharClass::Hexadecimal,     CharClass::Numeric, CharClass::TelephoneDigits,
    CharClass::ExtendedTelephoneDigits, CharClass::SequenceLetters, CharClass::Ascii,
    CharClass::Ansi,            CharClass::Gsm0338, CharClass::CentrePoint,
};

int admittedCount(CharClass charClass)
{
    int count = 0;
    for (int unit = 0; unit <= 0xFFFF; ++unit)
        count += classAdmitsChar(charClass, QChar(char16_t(unit))) ? 1 : 0;
    return count;
}

}  // namespace

// Classes given by an explicit list: every UTF-16 unit is checked against it.
TEST(CharClasses, ListedClassesAdmitExactlyTheirCharacters)
{
    const QString digits = QStringLiteral("0123456789");
    const struct {
        CharClass charClass;
        QString characters;
    } cases[] = {
        {CharClass::Hexadecimal, digits + QStringLiteral("ABCDEFabcdef")},
        {CharClass::Numeric, digits},
        {CharClass::TelephoneDigits, digits + QStringLiteral("#*+")},
        {CharClass::ExtendedTelephoneDigits, digits + QStringLiteral("#*+GPRSgprs")},
        {CharClass::SequenceLetters, QStringLiteral("ABCDEFGHabcdefgh")},
        {CharClass::CentrePoint, digits + QStringLiteral("+,-.ENSW_ensw")},
    };
    for (const auto& c : cases) {
        for (int unit = 0; unit <= 0xFFFF; ++unit) {
            const QChar character{char16_t(unit)};
            ASSERT_EQ(classAdmitsChar(c.charClass, character), c.characters.contains(character))
                << "class " << int(c.charClass) << ", U+" << unit;
        }
    }
}

TEST(CharClasses, AsciiAnsiAndGsmRanges)
{
    const QString ansiExtras = QStringLiteral("ÄÅÖÜßäåöü");
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar character{char16_t(unit)};
        ASSERT_EQ(classAdmitsChar(CharClass::Ascii, character), unit < 128) << unit;
        ASSERT_EQ(classAdmitsChar(CharClass::Ansi, character),
                  unit < 128 || ansiExtras.contains(character))
            << unit;
    }
    EXPECT_EQ(admittedCount(CharClass::Gsm0338), 114);
    EXPECT_TRUE(classAdmitsChar(CharClass::Gsm0338, QChar(u'@')));
    EXPECT_TRUE(classAdmitsChar(CharClass::Gsm0338, QChar(u'¤')));
    EXPECT_FALSE(classAdmitsChar(CharClass::Gsm0338, QChar(u'€')));
    EXPECT_FALSE(classAdmitsChar(CharClass::Gsm0338, QChar(u'\n')));
}

TEST(CharClasses, EveryFilterLetsTheFourControlKeysThrough)
{
    for (const CharClass charClass : kAllClasses) {
        for (char16_t key : {3, 8, 22, 24})
            EXPECT_TRUE(classAdmitsKey(charClass, QChar(key))) << int(charClass) << "/" << int(key);
    }
    // The keys are admitted as keys, not as characters of a class.
    EXPECT_FALSE(classAdmitsChar(CharClass::Numeric, QChar(8)));
    // Other control characters pass only where the class holds them.
    EXPECT_FALSE(classAdmitsKey(CharClass::Numeric, QChar(27)));
    EXPECT_FALSE(classAdmitsKey(CharClass::Gsm0338, QChar(27)));
    EXPECT_TRUE(classAdmitsKey(CharClass::Ascii, QChar(27)));
    EXPECT_TRUE(classAdmitsKey(CharClass::Numeric, QChar(u'7')));
    EXPECT_FALSE(classAdmitsKey(CharClass::Numeric, QChar(u'a')));
}
