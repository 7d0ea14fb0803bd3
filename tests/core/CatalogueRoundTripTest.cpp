#include <gtest/gtest.h>

#include <QFile>

#include "EditorTestSupport.h"
#include "model/ConfigFile.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// The record order of a complete format-5 stream: (id, elements).
const std::vector<std::pair<uint16_t, int>> kRecordOrder = {
    {0x0001, 1},  {0x0101, 8},  {0x0102, 8},  {0x0103, 8},  {0x0104, 8},  {0x0105, 8},  {0x0201, 12},
    {0x0202, 8},  {0x0203, 1},  {0x0204, 1},  {0x0301, 8},  {0x0302, 8},  {0x0303, 8},  {0x0304, 8},
    {0x0305, 8},  {0x0401, 1},  {0x0402, 1},  {0x0403, 1},  {0x0406, 1},  {0x0404, 16}, {0x0405, 16},
    {0x0501, 1},  {0x0502, 1},  {0x0503, 1},  {0x0504, 1},  {0x0505, 1},  {0x0506, 1},  {0x0701, 1},
    {0x0702, 1},  {0x0703, 1},  {0x0704, 1},  {0x0705, 1},  {0x0706, 1},  {0x050D, 1},  {0x050E, 1},
    {0x050F, 1},  {0x0510, 1},  {0x0511, 1},  {0x0512, 1},  {0x0513, 1},  {0x0514, 1},  {0x0516, 1},
    {0x0517, 1},  {0x0515, 1},  {0x0601, 1},  {0x0602, 1},  {0x0603, 1},  {0x0604, 1},  {0x0611, 1},
    {0x0605, 1},  {0x0606, 1},  {0x0607, 1},  {0x0608, 1},  {0x0609, 1},  {0x060A, 1},  {0x060B, 1},
    {0x060C, 1},  {0x060D, 1},  {0x060E, 1},  {0x060F, 1},  {0x0610, 1},  {0x0621, 1},  {0x0622, 1},
    {0x0623, 1},  {0x0624, 1},  {0xF004, 4},  {0x0631, 1},  {0xFFFF, 1},
};

QByteArray collected(HeadlessEditor& e) {
    ConfigBuffer buffer;
    std::vector<EncodingFailure> failures;
    const bool ok = e.editor.collect(buffer, &failures);
    for (const EncodingFailure& failure : failures) ADD_FAILURE() << failure.reason.toStdString();
    EXPECT_TRUE(ok);
    return buffer.stream();
}

QByteArray richStream() {
    HeadlessEditor e;
    enterRichConfiguration(e);
    return collected(e);
}

void loadStream(ConfigBuffer& buffer, const QByteArray& stream) {
    std::copy(stream.begin(), stream.end(), buffer.streamBytes());
    buffer.setUsedLength(int(stream.size()));
}

}  // namespace

TEST(CatalogueRoundTripTest, CollectWritesTheCompleteFormat5StreamInOrder) {
    HeadlessEditor e;
    enterRichConfiguration(e);
    ConfigBuffer buffer;
    ASSERT_TRUE(e.editor.collect(buffer));
    EXPECT_EQ(buffer.recordCount(), 189);
    EXPECT_EQ(buffer.usedLength(), 2533);
    const QByteArray stream = buffer.stream();
    EXPECT_TRUE(stream.startsWith(bytes({'O', 'V', 6, 0, 1, 0, 0, 0x21, 5, 0})));
    EXPECT_TRUE(stream.endsWith(bytes({4, 0, 0xFF, 0xFF, 0, 0})));

    std::vector<std::pair<uint16_t, int>> order;
    for (const Record& record : recordsOf(buffer)) {
        const bool multi = record.index > 0;
        if (!order.empty() && order.back().first == record.id && multi) {
            EXPECT_EQ(record.index, order.back().second + 1) << std::hex << record.id;
            ++order.back().second;
        } else {
            order.push_back({record.id, 1});
            if (multi) EXPECT_EQ(record.index, 1) << std::hex << record.id;
        }
    }
    EXPECT_EQ(order, kRecordOrder);
}

TEST(CatalogueRoundTripTest, CollectedStreamAppliesAndCollectsBackToTheSameBytes) {
    const QByteArray first = richStream();
    ConfigBuffer buffer;
    loadStream(buffer, first);

    HeadlessEditor fresh;
    EXPECT_EQ(fresh.editor.apply(buffer), ApplyResult::Complete);
    EXPECT_EQ(collected(fresh), first);
    // And again on the same editor, whatever the controls held before.
    EXPECT_EQ(fresh.editor.apply(buffer), ApplyResult::Complete);
    EXPECT_EQ(collected(fresh), first);
}

TEST(CatalogueRoundTripTest, DeviceImageAppliesToTheSameConfiguration) {
    HeadlessEditor e;
    enterRichConfiguration(e);
    ConfigBuffer written;
    ASSERT_TRUE(e.editor.collect(written));

    HeadlessEditor fresh;
    EXPECT_TRUE(fresh.editor.applyImage(written));
    ConfigBuffer again;
    ASSERT_TRUE(fresh.editor.collect(again));
    EXPECT_EQ(again.stream(), written.stream());
    EXPECT_EQ(again.image().bytes(), written.image().bytes());
    EXPECT_EQ(fresh.editor.formatVersion(), 0);  // the image carries no version
}

TEST(CatalogueRoundTripTest, ShippedDefaultIsACompleteFormat5Configuration) {
    ConfigBuffer buffer;
    ASSERT_EQ(readConfigFile(defaultTemplate(), buffer), 2533);
    HeadlessEditor e;
    EXPECT_EQ(e.editor.apply(buffer), ApplyResult::Complete);
    EXPECT_EQ(e.editor.formatVersion(), 5);
    EXPECT_EQ(collected(e), buffer.stream());
}
