#include <gtest/gtest.h>

#include "device/AreaTrackingParse.h"
#include "model/DeviceImage.h"

using namespace orvo;

namespace {

QByteArray slotWith(const QByteArray& text, char inUse = 1) {
    QByteArray slot(85, '\0');
    slot[0] = inUse;
    slot.replace(1, 12, "+41791234567");
    slot.replace(25, text.size(), text);
    return slot;
}

QByteArray derived(const DeviceImage& image) { return image.bytes().mid(1543, 38); }

QByteArray textField(const char* text, int width) { return QByteArray(text).leftJustified(width, '\0'); }

}  // namespace

TEST(TransferAreaTracking, SlotTextGivesTheFourAreaTrackingValues) {
    struct Case {
        const char* text;
        char alarmWhen;
        const char* centre;
        const char* radius;
        const char* interval;
    };
    const Case cases[] = {
        {"?TRG_0_1_500_1_47.12345678_8.1234567891_60", 1, "47.12345678,8.1234567891", "500", "60"},
        {"?TRG_0_1_250_0_N47.12.34,5_E008.12.34,5_30", 0, "N47.12.34,5_E008.12.34,5", "250", "30"},
        // Words longer than their fields are cut to fit; the zero byte always stays.
        {"?TRG_0_1_-12345_2_47.123456789012345_8.123456789012_7", 2, "47.123456789012345,8.123", "-1234", "7"},
    };
    for (const Case& c : cases) {
        DeviceImage image;
        QByteArray slot = slotWith(c.text);
        EXPECT_TRUE(parseAreaTrackingSlot(slot, image)) << c.text;
        const QByteArray fields = derived(image);
        EXPECT_EQ(fields[0], c.alarmWhen) << c.text;
        EXPECT_EQ(fields.mid(1, 25), textField(c.centre, 25)) << c.text;
        EXPECT_EQ(fields.mid(26, 6), textField(c.radius, 6)) << c.text;
        EXPECT_EQ(fields.mid(32, 6), textField(c.interval, 6)) << c.text;
        EXPECT_FALSE(slot.mid(25).contains('_')) << c.text;
        EXPECT_EQ(slot.left(25), slotWith(c.text).left(25)) << c.text;
    }
}

TEST(TransferAreaTracking, OnlyACompleteCommandOfASlotInUseSetsValues) {
    struct Case {
        const char* text;
        char inUse;
        bool blanked;
    };
    const Case cases[] = {
        {"?TRG_0_1_500_1_47.1,8.1_60", 1, true},        // six underscores
        {"?TRG_0_1_500_1_47.1_8.1_60_9", 1, true},      // eight underscores
        {"?TRG_0_1_500_x_47.1_8.1_60", 1, true},        // a word where a number belongs
        {"?TRG_0_1_500_1_47.1_8.1_60", 0, false},       // slot not in use
        {"?XYZ_0_1_500_1_47.1_8.1_60", 1, false},       // another command
    };
    for (const Case& c : cases) {
        DeviceImage image;
        QByteArray slot = slotWith(c.text, c.inUse);
        const QByteArray received = slot;
        EXPECT_FALSE(parseAreaTrackingSlot(slot, image)) << c.text;
        EXPECT_EQ(derived(image), QByteArray(38, '\0')) << c.text;
        EXPECT_EQ(slot.contains('_'), !c.blanked) << c.text;
        EXPECT_EQ(QByteArray(slot).replace(' ', '_'), received) << c.text;
    }
}
