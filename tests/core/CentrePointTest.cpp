#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include "codec/ValueCodec.h"

using namespace orvo::codec;

TEST(CentrePoint, Normalisation)
{
    const struct {
        QString text;
        bool ok;
        QString normalised;
    } cases[] = {
        {"47.123456789,8.1234567891", true, "47.12345678,8.1234567891"},
        {"-47.123456789,-122.123456789", true, "-47.1234567,-122.1234567"},
        {"  47.5 , 8.25  ", true, "47.50000000,8.2500000000"},
        {"90,180", true, "90.00000000,180.00000000"},
        {"-90,-180", true, "-90.0000000,-180.0000000"},
        {"-89.123456789,-179.1234567891", true, "-89.1234567,-179.1234567"},
        {"", true, ""},
        {"   ", true, ""},
        {"n47.12.34,5_e008.12.34,5", true, "N47.12.34,5_E008.12.34,5"},
        {"S1.2.3,4_W123.45.56,7", true, "S01.02.03,4_W123.45.56,7"},
        {"N90.00.60,0_E180.59.00,0", true, "N90.00.60,0_E180.59.00,0"},
        {"N47.12.34,56_E8.12.34,54", true, "N47.12.34,6_E008.12.34,5"},
        {"91,8", false, ""},
        {"8,181", false, ""},
        {"90.0000001,0", false, ""},
        {"47,5,8,25", false, ""},
        {"47.1.2,8", false, ""},
        {"47.5", false, ""},
        {",8", false, ""},
        {"N47.5,E8.5", false, ""},
        {"nan,8", false, ""},
        {"N47.60.00,0_E008.00.00,0", false, ""},   // minutes 60
        {"N91.00.00,0_E008.00.00,0", false, ""},   // latitude beyond 90 degrees
        {"N47.00.00,0_E181.00.00,0", false, ""},   // longitude beyond 180 degrees
        {"N47.12.60,1_E008.12.34,5", false, ""},   // seconds beyond 60
        {"N47.12.34,5_X008.12.34,5", false, ""},   // longitude must start with E or W
        {"N47.12.34,5_N008.12.34,5", false, ""},
        {"N47.1X.34,5_E008.12.34,5", false, ""},   // a letter inside a coordinate
        {"N1.2.3,_E5.6.7,8", false, ""},           // the "_" must not come before place 9
        {"N1.2.3,4_E5.6.7,8", true, "N01.02.03,4_E005.06.07,8"},
    };
    for (const auto& c : cases) {
        QString out = "stale";
        EXPECT_EQ(normaliseCentrePoint(c.text, out), c.ok) << c.text.toStdString();
        EXPECT_EQ(out, c.normalised) << c.text.toStdString();
    }
}

TEST(CentrePoint, DecimalPointDoesNotFollowTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString out;
    const bool ok = normaliseCentrePoint("47.5,8.25", out);
    QString degrees;
    normaliseCentrePoint("N47.12.34,5_E008.12.34,5", degrees);
    QLocale::setDefault(previous);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, "47.50000000,8.2500000000");
    EXPECT_EQ(degrees, "N47.12.34,5_E008.12.34,5");
}

TEST(CentrePoint, Kind)
{
    EXPECT_EQ(centrePointKind("47.1,8.2"), kCentrePointDecimal);
    EXPECT_EQ(centrePointKind("n47.12.34,5_e008.12.34,5"), kCentrePointDegrees);
    EXPECT_EQ(centrePointKind("S01.02.03,4_W123.45.56,7"), kCentrePointDegrees);
    EXPECT_EQ(centrePointKind("91,8"), kCentrePointInvalid);
    EXPECT_EQ(centrePointKind("garbage"), kCentrePointInvalid);
    EXPECT_EQ(int(kCentrePointInvalid), 0);
    EXPECT_EQ(int(kCentrePointDecimal), 1);
    EXPECT_EQ(int(kCentrePointDegrees), 2);
}

TEST(CentrePoint, EncodeStoresTheNormalisedTextOrNothing)
{
    QByteArray out;
    ASSERT_TRUE(encodeCentrePoint("-89.123456789,-179.1234567891", out));
    ASSERT_EQ(out.size(), kCentrePointWidth);
    EXPECT_EQ(out, QByteArray("-89.1234567,-179.1234567") + QByteArray(1, '\0'));
    EXPECT_EQ(decodeCentrePoint(out), "-89.1234567,-179.1234567");

    ASSERT_TRUE(encodeCentrePoint(" n47.12.34,5_e008.12.34,5 ", out));
    EXPECT_EQ(decodeCentrePoint(out), "N47.12.34,5_E008.12.34,5");

    ASSERT_TRUE(encodeCentrePoint("", out));
    EXPECT_EQ(out, QByteArray(kCentrePointWidth, '\0'));

    const QByteArray previous = QByteArray("kept");
    out = previous;
    EXPECT_FALSE(encodeCentrePoint("91,8", out));
    EXPECT_EQ(out, previous);

    // Decoding reads the 25-byte field at most.
    EXPECT_EQ(decodeCentrePoint(QByteArray(30, '1')), QString(kCentrePointWidth, u'1'));
}
