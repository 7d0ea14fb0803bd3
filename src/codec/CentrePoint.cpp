/*
 * Validates a centre-point text and rewrites it into one of two fixed layouts.
 * normaliseCentrePoint trims and upper-cases the text. It chooses the degrees form when the text
 * starts with N or S and has four dots, two commas and one underscore, the decimal form when it
 * has exactly one comma, and fails otherwise. The degrees form splits at the underscore and
 * normalises each half through separateCoordinateNumbers and NumberScanner; the decimal form
 * parses each half as a double. centrePointKind and encodeCentrePoint both go through
 * normaliseCentrePoint.
 */
#include "codec/CentrePoint.h"

#include <QChar>

#include "codec/NumberScanner.h"
#include "codec/ValueCodec.h"

namespace orvo::codec {
namespace {

constexpr int kLatitudeDecimalLength = 11;
constexpr int kLongitudeDecimalLength = 12;
constexpr int kShortestLatitudeLength = 8;  // "N0.0.0,0" is the shortest latitude part

bool inRange(double value, double bound)
{
    // Written so that NaN fails.
    return value >= -bound && value <= bound;
}

// Turns "N47.12.34,5" into "N47 12 34.5" so that the numbers can be read one by one.
// Fails on any character other than digits, separators and a leading direction letter.
bool separateCoordinateNumbers(const QString& part, QString& numbers)
{
    numbers = part.toUpper();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QChar c = numbers[i];
        if (c == u',')
            numbers[i] = u'.';
        else if (c == u'.')
            numbers[i] = u' ';
        else if (c >= u'0' && c <= u'9')
            continue;
        else if (i != 0 || !QStringView(u"ENSW").contains(c))
            return false;
    }
    return true;
}

// One part of the degrees, minutes and seconds form, e.g. "n47.12.34,5" -> "N47.12.34,5".
bool normaliseCoordinate(const QString& part, QString& out)
{
    QString numbers;
    if (!separateCoordinateNumbers(part, numbers) || numbers.isEmpty())
        return false;
    // Scanning starts after index 0; when that character is a digit, the direction check below
    // rejects the text.
    NumberScanner scanner(QStringView(numbers).mid(1));
    qint64 degrees = 0;
    qint64 minutes = 0;
    double seconds = 0;
    if (!scanner.nextInteger(degrees) || !scanner.nextInteger(minutes)
        || !scanner.nextReal(seconds))
        return false;

    const QChar direction = numbers[0];
    const bool latitude = direction == u'N' || direction == u'S';
    const bool longitude = direction == u'E' || direction == u'W';
    if (!latitude && !longitude)
        return false;
    const qint64 degreeBound = latitude ? 90 : 180;
    // Degrees are bounded by 90 for N or S and by 180 for E or W. Seconds may be exactly 60, and
    // the negated test also refuses NaN.
    if (degrees < -degreeBound || degrees > degreeBound || minutes < 0 || minutes > 59
        || !(seconds >= 0 && seconds <= 60))
        return false;

    const char* format = latitude ? "%c%02d.%02d.%04.1f" : "%c%03d.%02d.%04.1f";
    out = QString::asprintf(format, direction.toLatin1(), int(degrees), int(minutes), seconds);
    // The seconds take a comma as their decimal mark; it sits right after the seconds' digits.
    const qsizetype secondsMark = latitude ? 9 : 10;
    if (secondsMark < out.size())
        out[secondsMark] = u',';
    return true;
}

bool normaliseDegreesForm(const QString& text, QString& out)
{
    const qsizetype underscore = text.indexOf(u'_');
    // The underscore must come at index 8 or later; a missing underscore gives -1 and fails as
    // well.
    if (underscore < kShortestLatitudeLength)
        return false;
    const QString longitudePart = text.mid(underscore + 1);
    // normaliseCoordinate accepts any of the four letters, so the longitude half must be held to E
    // or W here.
    if (!longitudePart.startsWith(u'E') && !longitudePart.startsWith(u'W'))
        return false;
    QString latitude;
    QString longitude;
    if (!normaliseCoordinate(text.left(underscore), latitude)
        || !normaliseCoordinate(longitudePart, longitude))
        return false;
    out = latitude + u'_' + longitude;
    return true;
}

bool readDecimalDegrees(const QString& part, double& value)
{
    if (part.count(u'.') > 1)
        return false;
    // toDouble reads "." as the decimal point whatever the locale.
    bool ok = false;
    value = part.toDouble(&ok);
    return ok;
}

bool normaliseDecimalForm(const QString& text, QString& out)
{
    // comma is never -1 here, because the caller has already found exactly one comma.
    const qsizetype comma = text.indexOf(u',');
    double latitude = 0;
    double longitude = 0;
    if (!readDecimalDegrees(text.left(comma), latitude)
        || !readDecimalDegrees(text.mid(comma + 1), longitude) || !inRange(latitude, 90)
        || !inRange(longitude, 180))
        return false;
    // asprintf formats with "." whatever the locale.
    out = QString::asprintf("%-.9f", latitude).left(kLatitudeDecimalLength) + u','
        + QString::asprintf("%-.10f", longitude).left(kLongitudeDecimalLength);
    return true;
}

bool isDegreesForm(const QString& text)
{
    // These counts fit "N47.12.34,5_E008.12.34,5", which has two dots and one comma in each half.
    return (text.startsWith(u'N') || text.startsWith(u'S')) && text.count(u'.') == 4
        && text.count(u',') == 2 && text.count(u'_') == 1;
}

}  // namespace

bool normaliseCentrePoint(const QString& in, QString& out)
{
    const QString text = in.trimmed().toUpper();
    out.clear();
    if (text.isEmpty())
        return true;
    QString normalised;
    bool ok = false;
    if (isDegreesForm(text))
        ok = normaliseDegreesForm(text, normalised);
    else if (text.count(u',') == 1)
        ok = normaliseDecimalForm(text, normalised);
    // A text of neither shape leaves ok false, so out stays empty from the clear above.
    if (ok)
        out = normalised;
    return ok;
}

int centrePointKind(const QString& text)
{
    QString normalised;
    if (!normaliseCentrePoint(text, normalised))
        return kCentrePointInvalid;
    // A normalised decimal text starts with a digit or '-', never with a letter, so its first
    // character decides the kind.
    const bool degrees = normalised.startsWith(u'N') || normalised.startsWith(u'S');
    return degrees ? kCentrePointDegrees : kCentrePointDecimal;
}

bool encodeCentrePoint(const QString& text, QByteArray& out)
{
    QString normalised;
    if (!normaliseCentrePoint(text, normalised))
        return false;
    out = encodeTerminatedText(normalised, kCentrePointWidth);
    return true;
}

QString decodeCentrePoint(QByteArrayView bytes)
{
    // At most the first 25 bytes are read; a shorter view is used whole.
    return decodeTerminatedText(bytes.first(qMin<qsizetype>(bytes.size(), kCentrePointWidth)));
}

}  // namespace orvo::codec
