#pragma once
// The unit keeps the times of the radio positions in UTC; the device image, the files and the
// editor keep local time. The transfer converts between the two with the zone shift.

#include <cstdint>

namespace orvo::codec {

// Minutes to add to local time to get UTC at this moment, daylight saving included
// (-60 for UTC+1, 0 for UTC). 0 when the time zone cannot be determined.
int UtcOffsetMinutes();

enum class ZoneDirection { ToUnit, FromUnit };

// Shifts a time of day (minutes after midnight, read as a signed 16-bit number) by the bias:
// added towards the unit, subtracted from it, then wrapped into a day.
uint16_t zoneShift(uint16_t timeOfDay, ZoneDirection direction, int biasMinutes);
// A stored time as it travels between the image and the unit: shifted when it is a time of day
// (0..1439); any other value is no time to shift and travels as it is, both ways.
uint16_t shiftStoredTime(uint16_t stored, ZoneDirection direction, int biasMinutes);
// The same with the bias of this moment.
uint16_t zoneShift(uint16_t timeOfDay, ZoneDirection direction);

}  // namespace orvo::codec
