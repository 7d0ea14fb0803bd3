/*
 * Checks the GSM 03.38 character table. Every one of the 256 codes is scanned, and each character
 * found must map back to its own code. Listed unused codes must give no character. Listed
 * characters must give known codes, or kNoCode when they are not in the table.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "codec/Gsm0338.h"

using namespace orvo;

TEST(Gsm0338, TableHoldsExactly114DistinctCharactersThatMapBothWays)
{
    QSet<char16_t> characters;
    // A null character marks an unused code. The set counts distinct characters, so two codes
    // sharing one character would make its size fall below kCharacterCount.
    for (int code = 0; code < 256; ++code) {
        const QChar character = gsm::codeToChar(uint8_t(code));
        if (character.isNull())
            continue;
        characters.insert(character.unicode());
        EXPECT_EQ(gsm::charToCode(character), code) << "code " << code;
        EXPECT_TRUE(gsm::isGsmChar(character));
    }
    EXPECT_EQ(characters.size(), gsm::kCharacterCount);
    EXPECT_EQ(gsm::kCharacterCount, 114);
}

TEST(Gsm0338, UnusedCodesHaveNoCharacter)
{
    for (int code : {0x00, 0x0A, 0x0D, 0x10, 0x12, 0x16, 0x1A, 0x1B, 0x80, 0xFF})
        EXPECT_TRUE(gsm::codeToChar(uint8_t(code)).isNull()) << "code " << code;
}

TEST(Gsm0338, KnownCharactersAndCodes)
{
    const struct {
        char16_t character;
        uint8_t code;
    } cases[] = {
        {u'@', 0x40},   {u'$', 0x02},    {u'¤', 0x24},    {u'_', 0x11},    {u'£', 0x01},
        {u'Ç', 0x09},   {u'Å', 0x0E},    {u'ß', 0x1E},    {u'É', 0x1F},    {u' ', 0x20},
        {u'A', 0x41},   {u'Ä', 0x5B},    {u'§', 0x5F},    {u'¿', 0x60},    {u'a', 0x61},
        {u'ü', 0x7E},   {u'à', 0x7F},
        // Not in the table: the inverted exclamation mark (replaced by @), the Greek capitals,
        // line feed, carriage return, escape, the null character and the euro sign.
        {u'¡', gsm::kNoCode}, {u'Δ', gsm::kNoCode}, {u'Ω', gsm::kNoCode}, {u'\n', gsm::kNoCode},
        {u'\r', gsm::kNoCode}, {0x1B, gsm::kNoCode}, {0, gsm::kNoCode}, {u'€', gsm::kNoCode},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gsm::charToCode(QChar(c.character)), c.code) << "U+" << int(c.character);
        // isGsmChar must agree with charToCode: it is true exactly when the code is not kNoCode.
        EXPECT_EQ(gsm::isGsmChar(QChar(c.character)), c.code != gsm::kNoCode);
    }
}
