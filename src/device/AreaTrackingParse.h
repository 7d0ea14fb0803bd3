#pragma once
// A unit hands back its area-tracking command slots as they were written; the editor's four
// area-tracking values (0x0621..0x0624) are derived again from the slot text.

#include <QByteArray>

namespace orvo {

class DeviceImage;

// Runs on one 85-byte slot as received. In a slot in use whose command text holds
// "?TRG_0_1_", the underscores of the text become blanks (the slot is stored that way);
// with exactly seven of them, radius, alarm-when code, centre point and interval are read
// and written to their fields, each cut to its field. False when no field was written.
bool parseAreaTrackingSlot(QByteArray& slot, DeviceImage& image);

}  // namespace orvo
