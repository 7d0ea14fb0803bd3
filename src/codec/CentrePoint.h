#pragma once
// The centre of the area-tracking area, entered in decimal degrees ("47.1234,8.1234") or in
// degrees, minutes and seconds ("N47.12.34,5_E008.12.34,5"), and stored in one normalised
// text so the unit always receives the same form.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvo::codec {

constexpr int kCentrePointWidth = 25;

enum CentrePointKind { kCentrePointInvalid = 0, kCentrePointDecimal = 1, kCentrePointDegrees = 2 };

// Blanks around the text are ignored and letters may be either case. Empty text is accepted
// as empty. On failure `out` is empty and the result false.
bool normaliseCentrePoint(const QString& in, QString& out);
// kCentrePointInvalid when the text does not normalise, kCentrePointDegrees for the degrees,
// minutes and seconds form, kCentrePointDecimal otherwise (also for empty text).
int centrePointKind(const QString& text);

// The normalised text as a terminated text of 25 bytes. When the text does not normalise the
// result is false and `out` is left as it was.
bool encodeCentrePoint(const QString& text, QByteArray& out);
QString decodeCentrePoint(QByteArrayView bytes);

}  // namespace orvo::codec
