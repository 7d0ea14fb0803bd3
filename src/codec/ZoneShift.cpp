#include "codec/ZoneShift.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtGlobal>

namespace orvo::codec {
namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kSecondsPerMinute = 60;

}  // namespace

int UtcOffsetMinutes()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return 0;
    return -zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) / kSecondsPerMinute;
}

uint16_t zoneShift(uint16_t timeOfDay, ZoneDirection direction, int biasMinutes)
{
    qint64 minutes = int16_t(timeOfDay);
    minutes += direction == ZoneDirection::ToUnit ? biasMinutes : -qint64(biasMinutes);
    if (minutes < 0)
        minutes += kMinutesPerDay;
    // The remainder keeps the sign of the dividend: a valid time always lands in 0..1439;
    // a stored value far outside a day stays out of range rather than becoming a valid time.
    return uint16_t(minutes % kMinutesPerDay);
}

uint16_t shiftStoredTime(uint16_t stored, ZoneDirection direction, int biasMinutes)
{
    return stored < kMinutesPerDay ? zoneShift(stored, direction, biasMinutes) : stored;
}

uint16_t zoneShift(uint16_t timeOfDay, ZoneDirection direction)
{
    return zoneShift(timeOfDay, direction, UtcOffsetMinutes());
}

}  // namespace orvo::codec
