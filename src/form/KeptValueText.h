#pragma once
// How the program names a stored value that the editor cannot show: in a list, in the message
// that lists such values, on the command line and in the report.

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace orvo {

// "Wert 20 (nicht in der Werteliste)": a stored code that the value lists lack.
QString keptCodeText(int32_t code);
// A stored text as it reads, in quotes; `refused` when the editor shows it but it fails its
// check, so it stays in a file yet does not reach a unit until corrected.
QString keptTextText(const QString& text, bool refused);
// An area-tracking command slot as a technician reads it: "an +4917012345, ?TRG_0_1_...", "aus".
QString keptCommandSlotText(QByteArrayView slot);
// "Gespeicherter Wert 12 34 (bleibt erhalten)": the stored bytes in hexadecimal, without the zero
// bytes at their end (one is left for a value of zeros only).
QString keptBytesText(QByteArrayView bytes);

}  // namespace orvo
