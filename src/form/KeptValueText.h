#pragma once
// How the program names a stored value that the editor cannot show: in a list, in the message
// that lists such values, on the command line and in the report.

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace orvo {

// "Wert 20 (nicht in der Werteliste)": a stored code that the value lists lack.
QString keptCodeText(int32_t code);
// "Gespeicherter Wert 12 34 (bleibt erhalten)": the stored bytes in hexadecimal, without the zero
// bytes at their end (one is left for a value of zeros only).
QString keptBytesText(QByteArrayView bytes);

}  // namespace orvo
