#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "device/Frame.h"

using namespace orvo;
using orvo::test::hex;

TEST(DeviceFrame, EncodesStartLengthPayloadAndChecksumHighByteFirst) {
    struct Case {
        QByteArray payload;
        QByteArray frame;
    };
    const Case cases[] = {
        {hex("0379"), hex("be02037900 7c")},
        {hex("13"), hex("be01130013")},
        // 0xFF * 255 = 0xFE01: bit 15 is masked off the checksum.
        {QByteArray(255, char(0xFF)), hex("beff") + QByteArray(255, char(0xFF)) + hex("7e01")},
    };
    for (const Case& c : cases) EXPECT_EQ(frame::encode(c.payload), c.frame) << c.payload.toHex().constData();
    EXPECT_TRUE(frame::encode({}).isEmpty());
    EXPECT_TRUE(frame::encode(QByteArray(256, 'x')).isEmpty());
}

TEST(DeviceFrame, AssemblerHuntsStartByteRestartsOnZeroLengthAndRejectsBadChecksum) {
    FrameAssembler assembler;
    QList<QByteArray> frames;
    int badChecksums = 0;
    // Noise, a zero length, a frame with a wrong checksum, then a good frame.
    const QByteArray stream = hex("0011be00") + hex("be020379007d") + frame::encode(hex("ff"));
    for (char byte : stream) {
        const FrameAssembler::Step step = assembler.push(uint8_t(byte));
        if (step == FrameAssembler::Step::Complete) frames.append(assembler.payload().toByteArray());
        if (step == FrameAssembler::Step::BadChecksum) ++badChecksums;
    }
    EXPECT_EQ(badChecksums, 1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], hex("ff"));
}
