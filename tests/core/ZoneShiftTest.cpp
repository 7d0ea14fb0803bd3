/*
 * Checks how minutes of the day are moved between local time and the unit's UTC time by a bias in
 * minutes, wrapping into 0 to 1439. Stored values outside a day pass untouched, every minute
 * survives a round trip, and the bias is read from the system time zone, which is switched through
 * TZ for each case.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <ctime>

#include "codec/ValueCodec.h"

using namespace orvo::codec;

// ToUnit adds the bias and FromUnit subtracts it, then wraps into one day: 30 + (-60) = -30
// becomes 1410, and 0xFFFF, read as -1, becomes 1439.
TEST(ZoneShift, ShiftsByTheBiasAndWrapsIntoOneDay)
{
    const struct {
        uint16_t time;
        ZoneDirection direction;
        int bias;
        uint16_t expected;
    } cases[] = {
        {30, ZoneDirection::ToUnit, -60, 1410},    // 00:30 at UTC+1 is 23:30 UTC
        {1410, ZoneDirection::FromUnit, -60, 30},
        {1439, ZoneDirection::ToUnit, 60, 59},
        {59, ZoneDirection::FromUnit, 60, 1439},
        {720, ZoneDirection::ToUnit, 0, 720},
        {1440, ZoneDirection::ToUnit, 0, 0},
        {600, ZoneDirection::ToUnit, -840, 1200},  // UTC+14
        {0xFFFF, ZoneDirection::ToUnit, 0, 1439},  // -1 minute
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoneShift(c.time, c.direction, c.bias), c.expected)
            << c.time << " bias " << c.bias;
    }
}

// zoneShift wraps 1440 to 0, but shiftStoredTime passes any value of 1440 or more through
// unchanged in both directions.
TEST(ZoneShift, AStoredValueOutsideADayTravelsAsItIs)
{
    for (const uint16_t stored : {uint16_t(1440), uint16_t(1500), uint16_t(0x8000), uint16_t(0xFFFF)}) {
        EXPECT_EQ(shiftStoredTime(stored, ZoneDirection::ToUnit, -60), stored) << stored;
        EXPECT_EQ(shiftStoredTime(stored, ZoneDirection::FromUnit, -60), stored) << stored;
    }
    EXPECT_EQ(shiftStoredTime(30, ZoneDirection::ToUnit, -60), 1410) << "a time of day is shifted";
}

// Biases include ones that are not whole hours (-330, 45, 570).
TEST(ZoneShift, EveryTimeOfDayComesBackFromTheUnit)
{
    for (int bias : {-840, -600, -330, -60, 0, 45, 60, 570, 720}) {
        for (int time = 0; time < 1440; ++time) {
            const uint16_t atUnit = zoneShift(uint16_t(time), ZoneDirection::ToUnit, bias);
            ASSERT_LT(atUnit, 1440) << time << " bias " << bias;
            ASSERT_EQ(zoneShift(atUnit, ZoneDirection::FromUnit, bias), time)
                << time << " bias " << bias;
        }
    }
}

namespace {

// Sets the process time zone for one test and puts the previous one back.
class TimeZoneOverride {
public:
    // Whether TZ was set is recorded before it is overwritten; tzset makes the C library reread
    // TZ.
    explicit TimeZoneOverride(const char* zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneOverride()
    {
        // A TZ that was unset before is unset again, not left as an empty value.
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool hadZone_;
    QByteArray previous_;
};

}  // namespace

// The bias is the minutes added to local time to reach UTC, so UTC+1 gives -60.
TEST(ZoneShift, UtcOffsetFollowsTheSystemTimeZone)
{
    const struct {
        const char* zone;
        int bias;
    } cases[] = {
        {"UTC", 0},
        {"Etc/GMT-1", -60},   // POSIX names count the other way: this is UTC+1
        {"Etc/GMT+5", 300},   // UTC-5
        {"Asia/Kolkata", -330},
    };
    for (const auto& c : cases) {
        // Scoped to one case, so each zone is put back before the next is set.
        TimeZoneOverride zone(c.zone);
        EXPECT_EQ(UtcOffsetMinutes(), c.bias) << c.zone;
        EXPECT_EQ(zoneShift(30, ZoneDirection::ToUnit), zoneShift(30, ZoneDirection::ToUnit, c.bias))
            << c.zone;
    }
}
