#include <gtest/gtest.h>

#include <vector>

#include "model/DeviceImage.h"
#include "model/ParameterTable.h"

using namespace orvo;

namespace {

std::vector<int> visitedRows(RowCursor::Kind kind) {
    RowCursor cursor(kind);
    std::vector<int> rows;
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) rows.push_back(findRow(row.id));
    return rows;
}

}  // namespace

TEST(ParameterTable, LayoutCountsThatTheTransferAndApplyImageRelyOn) {
    int transferRows = 0, transferElements = 0, recordRows = 0, recordElements = 0, recordBytes = 0;
    for (const ParamRow& row : parameterTable()) {
        if (row.transfer) {
            ++transferRows;
            transferElements += row.count;
        }
        if (row.record) {
            ++recordRows;
            recordElements += row.count;
            recordBytes += row.count * row.elementSize;
        }
        // Every element of every row lies inside the used part of the image.
        const int step = row.record ? row.stride : row.elementSize;
        EXPECT_LE(row.offset + (row.count - 1) * step + row.elementSize, 1582) << std::hex << row.id;
    }
    EXPECT_EQ(transferRows, 52);
    EXPECT_EQ(transferElements, 102);
    EXPECT_EQ(recordRows, 65);
    EXPECT_EQ(recordElements, 183);
    EXPECT_EQ(recordBytes, 1242);
}

TEST(ParameterTable, FindAndGetRow) {
    EXPECT_EQ(findRow(0xF001), 0);
    EXPECT_EQ(findRow(0x0611), 39);
    EXPECT_EQ(findRow(0x0631), 68);
    EXPECT_EQ(findRow(kVersionRecordId), -1);
    EXPECT_EQ(findRow(kEndRecordId), -1);

    ParamRow row;
    row.id = 0x4242;
    EXPECT_FALSE(getRow(0x0001, row));
    EXPECT_EQ(row.id, 0x4242) << "an unknown id leaves the output alone";
    ASSERT_TRUE(getRow(0x0611, row));
    EXPECT_EQ(row.symbol, 0x8B);
    EXPECT_EQ(row.offset, 993);
    EXPECT_LT(findRow(0x0611), findRow(0x0605)) << "the server text must be exchanged before its IP form";
}

TEST(ParameterTable, TransferWalkVisitsTheBlocksInOrder) {
    std::vector<int> expected{0, 6, 7, 8, 9, 10, 16, 17, 18, 19};
    for (int r = 22; r <= 51; ++r) expected.push_back(r);
    for (int r = 53; r <= 63; ++r) expected.push_back(r);
    expected.push_back(68);
    EXPECT_EQ(visitedRows(RowCursor::Kind::Transfer), expected);
}

TEST(ParameterTable, RecordWalkSkipsTheGroupedBlocks) {
    std::vector<int> expected;
    for (int r = 0; r < kParamRowCount; ++r) {
        if (r != 0 && r != 10 && r != 19 && r != 63) expected.push_back(r);
    }
    EXPECT_EQ(visitedRows(RowCursor::Kind::Record), expected);
}

TEST(ParameterTable, CursorsAreIndependentAndStayAtTheEnd) {
    RowCursor transfer(RowCursor::Kind::Transfer), record(RowCursor::Kind::Record);
    ParamRow row;
    ASSERT_TRUE(transfer.next(true, row));
    EXPECT_EQ(row.id, 0xF001);
    ASSERT_TRUE(record.next(true, row));
    EXPECT_EQ(row.id, 0x0101);
    ASSERT_TRUE(transfer.next(false, row));
    EXPECT_EQ(row.id, 0x0201);
    while (record.next(false, row)) {}
    EXPECT_FALSE(record.next(false, row));
    ASSERT_TRUE(record.next(true, row));
    EXPECT_EQ(row.id, 0x0101);
}

TEST(DeviceImage, ReadElementAddressesByStride) {
    DeviceImage image;
    QByteArray bytes(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i) bytes[i] = char(i * 7);
    ASSERT_TRUE(image.write(0, bytes));

    QByteArray out;
    ASSERT_TRUE(image.readElement(0x0102, 3, out));
    EXPECT_EQ(out, bytes.mid(2 + 3 * 8, 1));
    ASSERT_TRUE(image.readElement(0x0501, 5, out)) << "a single value ignores the index";
    EXPECT_EQ(out, bytes.mid(882, 4));
    ASSERT_TRUE(image.readElement(0x0301, 7, out));
    EXPECT_EQ(out, bytes.mid(143 + 7 * 40, 24));

    out = "untouched";
    EXPECT_FALSE(image.readElement(0x0001, 0, out));
    EXPECT_FALSE(image.readElement(0x0102, 8, out)) << "past the last element";
    EXPECT_FALSE(image.readElement(0x0102, -1, out));
    EXPECT_EQ(out, "untouched");
}

TEST(DeviceImage, RefusesEveryAccessOutsideTheImage) {
    DeviceImage image;
    QByteArray out = "kept";
    struct Case { int offset; int length; bool inside; };
    const Case cases[] = {
        {0, kImageSize, true}, {kImageSize - 1, 1, true}, {kImageSize, 0, true},
        {kImageSize - 1, 2, false}, {-1, 1, false}, {0, -1, false}, {0x7FFFFFFF, 2, false},
        {1, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image.read(c.offset, c.length, out), c.inside) << c.offset << "+" << c.length;
        if (c.length >= 0 && c.length <= kImageSize) {
            EXPECT_EQ(image.write(c.offset, QByteArray(c.length, 'x')), c.inside) << c.offset;
        }
    }
}

TEST(DeviceImage, SnapshotNoticesAnyChangedByte) {
    DeviceImage image;
    image.snapshot();
    EXPECT_TRUE(image.isUnchanged());
    for (int offset : {0, 881, 1581, 1699}) {
        image.write(offset, QByteArray(1, '\x01'));
        EXPECT_FALSE(image.isUnchanged()) << offset;
        image.write(offset, QByteArray(1, '\0'));
        EXPECT_TRUE(image.isUnchanged()) << offset;
    }
}

TEST(DeviceImage, StorePinTextIsAFullWidthField) {
    DeviceImage image;
    QByteArray out;
    ASSERT_TRUE(image.storePinText("1234"));
    image.read(882, 5, out);
    EXPECT_EQ(out, QByteArray("1234\0", 5)) << "four digits fill the field, byte 886 untouched";
    ASSERT_TRUE(image.storePinText("12"));
    image.read(882, 4, out);
    EXPECT_EQ(out, QByteArray("12\0\0", 4));
    ASSERT_TRUE(image.storePinText("123456"));
    image.read(882, 5, out);
    EXPECT_EQ(out, QByteArray("1234\0", 5));
}
