#include <gtest/gtest.h>

#include "model/ParameterKinds.h"
#include "model/ParameterTable.h"

using namespace orvo;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values) result.append(char(v));
    return result;
}

}  // namespace

TEST(ParameterKinds, EveryRecordParameterHasAKind) {
    for (const ParamRow& row : parameterTable()) {
        if (row.record) EXPECT_TRUE(kindOf(row.id).has_value()) << std::hex << row.id;
    }
    EXPECT_TRUE(kindOf(0xF004).has_value());
    EXPECT_FALSE(kindOf(kVersionRecordId).has_value());
    EXPECT_FALSE(kindOf(kEndRecordId).has_value());
    EXPECT_FALSE(kindOf(0xF001).has_value()) << "grouped blocks never appear as records";
}

TEST(ParameterKinds, DescribesStoredBytesByKind) {
    struct Case { uint16_t id; QByteArray data; const char* shown; };
    const Case cases[] = {
        {0x0101, bytes({0xAB, 0x12}), "12AB"},
        {0x0103, bytes({0x9F, 0x05}), "23:59"},
        {0x0202, bytes({1, 2, 8, 0, 0, 0, 0, 0}), "ABH"},
        {0x0204, bytes({0x05, 0x08}), "bits 0,2,11"},
        {0x0302, QByteArray("Pflege\0\0\0\0\0\0\0", 13), "Pflege"},
        {0x0405, bytes({9}), "loc 1, track 0, action 2"},
        {0x0501, QByteArray("1234"), "1234"},
        {0x0505, bytes({0x51}), "Q"},
        {0x050D, bytes({90, 0}), "90 min"},
        {0x050D, bytes({120, 0}), "2 h"},
        {0x050E, bytes({0xF0, 0x00}), "4"},
        {0x0605, bytes({20, 1, 168, 192}), "192.168.1.20"},
        {0x060C, bytes({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
        {0x0611, bytes({0x02, 0x40}), "$@"},
        {0xF004, QByteArray(85, '\0'), "unused"},
        {0xF004, bytes({1}) + QByteArray("0123\0", 5) + QByteArray(19, '\0') + QByteArray("?TRG_0_1_500\0", 13),
         "0123 ?TRG_0_1_500"},
        // Short data from a damaged file is shown, never read past.
        {0x0101, bytes({0x01}), "0001"},
        {0xF004, bytes({1, '9'}), "9 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describeValue(*kindOf(c.id), c.data), QString::fromUtf8(c.shown)) << std::hex << c.id;
    }
}
