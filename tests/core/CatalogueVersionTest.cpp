#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EditorTestSupport.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// A complete stream of an older format version, as such a unit's programmer wrote it: no
// radio test and no man-down activation, so the defaults are not overwritten by other rules.
std::vector<Record> olderStream(int version) {
    std::vector<Record> records;
    for (Record record : richRecords()) {
        if (addedAfterVersion(record, version)) continue;
        if (record.id == 0x0001) record = versionRecord(version);
        if (record.id == 0x0105) record.data = bytes({0});
        if (record.id == 0x0204) record.data[1] = char(record.data[1] & 0x07);
        records.push_back(record);
    }
    return records;
}

}  // namespace

TEST(CatalogueVersionTest, OlderFormatVersionsLoadCompleteWithTheirDefaults) {
    for (int version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        HeadlessEditor e;
        ASSERT_EQ(applyRecords(e, richRecords()), ApplyResult::Complete);  // non-default values first
        ASSERT_EQ(applyRecords(e, olderStream(version)), ApplyResult::Complete);
        EXPECT_EQ(e.editor.formatVersion(), version);
        const HeadlessForm& f = e.form;

        EXPECT_EQ(f.text("edtRadioTestAlarmInterval"), version < 2 ? "73" : "12");
        for (const char* list : {"cbbxHandsetVolume", "cbbxHandsfreeVolume", "cbbxPreCallSignalType"})
            EXPECT_EQ(f.selectedPosition(list) < 0, version < 3) << list;
        EXPECT_EQ(f.text("edtServiceCenterNumber").isEmpty(), version < 4);

        EXPECT_EQ(f.selectedPosition("cbbxAlarmTypeGroup_9"), -1);
        EXPECT_FALSE(f.isChecked("cbSimpleTrackingActivated"));
        EXPECT_FALSE(f.isChecked("cbMdSensorActive"));
        EXPECT_FALSE(f.isEnabled("edtMdAngle"));
        EXPECT_EQ(f.selectedPosition("cbbxMdAlertsWhen"), 0);
        EXPECT_EQ(f.text("edtMdNoAlarmDuration"), "30");
        EXPECT_EQ(f.text("edtMdPreAlarmDuration"), "30");
        EXPECT_EQ(f.text("edtMdMotionSensitivity"), "100");
        EXPECT_EQ(f.text("edtMdAngle"), "45");
        EXPECT_EQ(f.selectedPosition("cbbxAreaTrackingAlarmInOut"), -1);
        for (const char* box : {"edtAreaTrackingCentrepoint", "edtAreaTrackingRadius", "edtAreaTrackingInterval"})
            EXPECT_EQ(f.text(box), "") << box;
        EXPECT_FALSE(f.isEnabled("edtAreaTrackingRadius"));  // no tracking sequence
    }
}

TEST(CatalogueVersionTest, StreamsAreJudgedByTheirVersionAndCount) {
    using Edit = std::function<void(std::vector<Record>&)>;
    const auto findRecord = [](std::vector<Record>& records, uint16_t id) {
        return std::find_if(records.begin(), records.end(), [id](const Record& r) { return r.id == id; });
    };
    struct Case {
        const char* what;
        Edit edit;
        ApplyResult expected;
    };
    const Case cases[] = {
        {"complete", [](auto&) {}, ApplyResult::Complete},
        {"one parameter missing", [&](auto& r) { r.erase(findRecord(r, 0x0503)); }, ApplyResult::Incomplete},
        {"an unknown id besides", [](auto& r) { r.insert(r.end() - 1, Record{0x0999, 0, bytes({1})}); },
         ApplyResult::Complete},
        {"one parameter twice", [&](auto& r) { r.insert(r.end() - 1, *findRecord(r, 0x0503)); },
         ApplyResult::Incomplete},
        {"one parameter missing, another twice",
         [&](auto& r) {
             r.insert(r.end() - 1, *findRecord(r, 0x0503));
             r.erase(findRecord(r, 0x0502));
         },
         ApplyResult::Incomplete},
        {"one radio position missing, another twice",
         [&](auto& r) {
             auto position = std::find_if(r.begin(), r.end(), [](const Record& x) { return x.id == 0x0101 && x.index == 2; });
             position->index = 1;
         },
         ApplyResult::Incomplete},
        {"an element index out of range", [&](auto& r) { findRecord(r, 0x0101)->index = 9; },
         ApplyResult::Incomplete},
        {"index 0 for an element", [&](auto& r) { findRecord(r, 0x0101)->index = 0; }, ApplyResult::Incomplete},
        {"command slots left out",
         [](auto& r) { std::erase_if(r, [](const Record& x) { return x.id == 0xF004; }); }, ApplyResult::Complete},
        {"version 6", [](auto& r) { r[0] = versionRecord(6); }, ApplyResult::UnknownVersion},
        {"version 0", [](auto& r) { r[0] = versionRecord(0); }, ApplyResult::UnknownVersion},
        {"no version mark", [](auto& r) { r[0].data[0] = 0x20; }, ApplyResult::UnknownVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Record> records = richRecords();
        c.edit(records);
        HeadlessEditor e;
        EXPECT_EQ(applyRecords(e, records), c.expected);
    }
}

TEST(CatalogueVersionTest, StreamWithoutVersionRecordIsJudgedByTheLastVersionApplied) {
    // Without its version record a stream lacks one record of version 5: judged by version 5
    // it is incomplete, without any version it is of unknown version. A record given twice
    // does not make up for the missing one.
    const std::vector<Record> records = richRecords();
    const std::vector<Record> unversioned(records.begin() + 1, records.end());
    std::vector<Record> unversionedPlusOne = unversioned;
    unversionedPlusOne.insert(unversionedPlusOne.begin(), records[1]);  // as many records as version 5 has

    HeadlessEditor fresh;
    EXPECT_EQ(applyRecords(fresh, unversioned), ApplyResult::UnknownVersion);

    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, records), ApplyResult::Complete);
    EXPECT_EQ(applyRecords(e, unversioned), ApplyResult::Incomplete);
    EXPECT_EQ(applyRecords(e, unversionedPlusOne), ApplyResult::Incomplete);
    EXPECT_EQ(e.editor.formatVersion(), 5);
    // A version record without data still counts, but says nothing: unknown from then on.
    EXPECT_EQ(applyRecords(e, {Record{0x0001, 0, {}}}), ApplyResult::UnknownVersion);
    EXPECT_EQ(applyRecords(e, unversioned), ApplyResult::UnknownVersion);
}

TEST(CatalogueVersionTest, StreamOfOneByteHandlesNothing) {
    HeadlessEditor e;
    ConfigBuffer buffer;
    buffer.streamBytes()[0] = 'O';
    buffer.setUsedLength(1);
    EXPECT_EQ(e.editor.apply(buffer), ApplyResult::UnknownVersion);
    ASSERT_EQ(applyRecords(e, richRecords()), ApplyResult::Complete);
    EXPECT_EQ(e.editor.apply(buffer), ApplyResult::Incomplete);
}
