// The names of the records: every record of a configuration has one, made of the page and the
// label the editor shows, and the name's page is the page of the control that holds the value.

#include <gtest/gtest.h>

#include <QSet>

#include "form/ControlCatalogue.h"
#include "form/ParameterCatalogue.h"
#include "form/RecordNames.h"
#include "model/ParameterTable.h"
#include "texts/StringTable.h"

using namespace orvo;

namespace {

// The page a control sits on, through its group boxes.
QString pageOf(const QString& control) {
    const ControlEntry* item = findControlEntry(control);
    while (item && item->kind != ControlKind::Page) item = findControlEntry(item->parent);
    return item ? captionText(*item) : QString();
}

}  // namespace

TEST(RecordNames, EveryRecordHasItsOwnNameOnThePageOfItsControl) {
    QSet<QString> names;
    int records = 0;
    for (const ParamRow& row : parameterTable()) {
        if (!row.record) continue;
        for (int k = 0; k < row.count; ++k) {
            const int index = row.count == 1 ? 0 : k + 1;
            const QString name = recordName(row.id, index);
            ASSERT_FALSE(name.isEmpty()) << std::hex << row.id;
            ++records;
            names.insert(name);
            for (const QString& control : recordControls(row.id, index)) {
                ASSERT_NE(findControlEntry(control), nullptr) << control.toStdString();
                EXPECT_TRUE(name.startsWith(pageOf(control) + ": ")) << name.toStdString();
            }
        }
    }
    // Two records share a control and its name: the MPTP header letters, and the server
    // address as text and as IP address.
    EXPECT_EQ(names.size(), records - 2);
}

TEST(RecordNames, NamesReadAsTheEditorShowsThem) {
    EXPECT_EQ(recordName(0x0301, 3), "Ruftypen: Telefonnummer C");
    EXPECT_EQ(recordName(0x0201, 4), "Sequenzen: Türalarm");
    EXPECT_EQ(recordName(0x0103, 2), "Alarmquellen: Alarmfenster Funkpos. 2 Auf");
    EXPECT_EQ(recordName(0x0404, 16), "Rufannahme: Weiße Liste 16. Telefonnummer");
    EXPECT_EQ(recordName(0x0501, 0), "Parameter: PIN code");
    EXPECT_EQ(recordName(0xF004, 2), "GPRS/GPS: Sektorenüberwachung 2");
    EXPECT_TRUE(recordName(kVersionRecordId, 0).isEmpty());
}

TEST(RecordNames, ImageBytesBelongToTheirRecords) {
    EXPECT_EQ(recordAtImageOffset(0), (RecordKey{0x0101, 1}));
    EXPECT_EQ(recordAtImageOffset(8 * 7 + 6), (RecordKey{0x0103, 8}));  // "on" time, position 8
    EXPECT_EQ(recordAtImageOffset(143 + 2 * 40 + 24), (RecordKey{0x0302, 3}));
    EXPECT_EQ(recordAtImageOffset(1203 + 85 + 1), (RecordKey{0xF004, 2}));
    EXPECT_FALSE(recordAtImageOffset(kImageSize - 1).has_value());
    EXPECT_TRUE(reachesUnit({0x0301, 1}));
    EXPECT_FALSE(reachesUnit({0x0514, 0}));  // kept in files only
    EXPECT_FALSE(reachesUnit({0x0622, 0}));  // derived from the area-tracking slots
}
