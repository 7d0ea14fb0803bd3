/*
 * Checks that fromAnsi and toAnsi convert between bytes and text by the Windows-1252 code page,
 * one character per byte in both directions, with '?' for characters the code page lacks.
 */
#include <gtest/gtest.h>

#include <QString>

#include "codec/AnsiCodePage.h"

using namespace orvo;

TEST(AnsiCodePage, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString text = fromAnsi(all);
    // Every byte decodes to exactly one character, 0x81 and 0x9D included, so encoding the text
    // again must give the same 256 bytes.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(AnsiCodePage, CharactersOfTheTextClassesRoundTrip)
{
    QString text;
    for (char16_t unit = 0; unit < 128; ++unit)
        text += QChar(unit);
    text += QStringLiteral("ÄÅÖÜßäåöü");
    const QByteArray bytes = toAnsi(text);
    // Equal sizes show that each ASCII character and each of these letters takes exactly one byte.
    ASSERT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromAnsi(bytes), text);
}

TEST(AnsiCodePage, Windows1252Mapping)
{
    const struct {
        char16_t character;
        uint8_t byte;
    } cases[] = {
        {u'A', 0x41},    {u'Ä', 0xC4},    {u'ß', 0xDF},    {u'ÿ', 0xFF},    {0x00A0, 0xA0},
        {u'€', 0x80},    {u'‚', 0x82},    {u'Š', 0x8A},    {u'Ž', 0x8E},    {u'‘', 0x91},
        {u'™', 0x99},    {u'ž', 0x9E},    {u'Ÿ', 0x9F},    {0x0081, 0x81},  {0x009D, 0x9D},
    };
    // Each pair is checked in both directions; 0x81 and 0x9D map to the control characters of the
    // same value.
    for (const auto& c : cases) {
        EXPECT_EQ(toAnsi(QString(QChar(c.character))), QByteArray(1, char(c.byte)))
            << "U+" << int(c.character);
        EXPECT_EQ(fromAnsi(QByteArray(1, char(c.byte))), QString(QChar(c.character)))
            << "byte " << int(c.byte);
    }
}

TEST(AnsiCodePage, UnrepresentableCharactersBecomeQuestionMarks)
{
    // U+0080 is a control character, not the euro sign that 0x80 stands for.
    EXPECT_EQ(toAnsi(QStringLiteral("aΩ\u0080\u4E2Db")), QByteArray("a???b"));
    // A character outside the BMP keeps one byte per UTF-16 unit, so lengths still agree.
    EXPECT_EQ(toAnsi(QString::fromUcs4(U"x\U0001F600")), QByteArray("x??"));
}
