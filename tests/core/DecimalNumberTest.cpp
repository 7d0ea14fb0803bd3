#include <gtest/gtest.h>

#include <QString>

#include "codec/DecimalNumber.h"
#include "codec/NumberScanner.h"

using namespace orvo;

TEST(DecimalNumber, ReadsOnlyWholeDecimalNumbers)
{
    const struct {
        QString text;
        bool ok;
        qint64 value;
    } cases[] = {
        {"0", true, 0},
        {"255", true, 255},
        {"+5", true, 5},
        {"-5", true, -5},
        {"0000000000000000000000000007", true, 7},
        {"9223372036854775807", true, 9223372036854775807LL},
        {"-9223372036854775808", true, qint64(0x8000000000000000ULL)},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"1a", false, 0},
        {"0x10", false, 0},
        {"12.5", false, 0},
        {"1e3", false, 0},
        {QString::fromUtf8("\u0663"), false, 0},  // an Arabic-Indic digit is not a decimal digit here
        {"9223372036854775808", false, 0},
        {QString(10000, u'9'), false, 0},
    };
    for (const auto& c : cases) {
        qint64 value = 42;
        EXPECT_EQ(readDecimal(c.text, value), c.ok) << c.text.left(30).toStdString();
        EXPECT_EQ(value, c.ok ? c.value : 42) << c.text.left(30).toStdString();
        EXPECT_EQ(decimalOrZero(c.text), c.value) << c.text.left(30).toStdString();
    }
}

TEST(NumberScanner, ReadsNumbersLikeTheCScanner)
{
    NumberScanner scanner(u"  12 -7\t+3 34.5 .25 8x 9");
    qint64 a = 0, b = 0, c = 0;
    double d = 0, e = 0;
    ASSERT_TRUE(scanner.nextInteger(a));
    ASSERT_TRUE(scanner.nextInteger(b));
    ASSERT_TRUE(scanner.nextInteger(c));
    ASSERT_TRUE(scanner.nextReal(d));
    ASSERT_TRUE(scanner.nextReal(e));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, 3);
    EXPECT_DOUBLE_EQ(d, 34.5);
    EXPECT_DOUBLE_EQ(e, 0.25);
    qint64 f = 0;
    ASSERT_TRUE(scanner.nextInteger(f));  // "8", stopping before the "x"
    EXPECT_EQ(f, 8);
    qint64 g = -1;
    EXPECT_FALSE(scanner.nextInteger(g));  // the "x" ends the scan for good
    EXPECT_FALSE(scanner.nextInteger(g));
    EXPECT_EQ(g, -1);
}

TEST(NumberScanner, FailsWithoutDigitsAndHoldsHugeNumbersOutOfRange)
{
    qint64 value = 0;
    double real = 0;
    EXPECT_FALSE(NumberScanner(u"").nextInteger(value));
    EXPECT_FALSE(NumberScanner(u"   ").nextInteger(value));
    EXPECT_FALSE(NumberScanner(u"-").nextInteger(value));
    EXPECT_FALSE(NumberScanner(u".").nextReal(real));
    EXPECT_FALSE(NumberScanner(u"+.").nextReal(real));

    ASSERT_TRUE(NumberScanner(u"99999999999999999999999999").nextInteger(value));
    EXPECT_GT(value, 0xFFFFFFFFLL);
    ASSERT_TRUE(NumberScanner(u"-99999999999999999999999999").nextInteger(value));
    EXPECT_LT(value, -0xFFFFFFFFLL);
}
