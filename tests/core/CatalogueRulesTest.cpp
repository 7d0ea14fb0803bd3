#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "EditorTestSupport.h"

using namespace orvo;
using namespace orvo::test;

namespace {

struct Collected {
    bool ok = false;
    std::vector<EncodingFailure> failures;
    std::vector<Record> records;

    QByteArray data(uint16_t id, uint8_t index = 0) const {
        for (const Record& record : records) {
            if (record.id == id && record.index == index) return record.data;
        }
        return QByteArray("(missing)");
    }
    bool has(uint16_t id) const {
        return std::any_of(records.begin(), records.end(), [id](const Record& r) { return r.id == id; });
    }
};

Collected collect(HeadlessEditor& e) {
    Collected result;
    ConfigBuffer buffer;
    result.ok = e.editor.collect(buffer, &result.failures);
    result.records = recordsOf(buffer);
    return result;
}

QByteArray padded(const QByteArray& text, int width) {
    QByteArray bytes = text;
    bytes.resize(width, '\0');
    return bytes;
}

}  // namespace

TEST(CatalogueRulesTest, SimpleValuesShowAsTheirText) {
    struct Case {
        uint16_t id;
        uint8_t index;
        QByteArray data;
        const char* control;
        const char* text;
    };
    const Case cases[] = {
        {0x0101, 3, bytes({0xAB, 0x12}), "edtRadioPos_2", "12AB"},
        {0x0101, 1, bytes({0x00, 0x00}), "edtRadioPos_0", ""},
        {0x0103, 8, bytes({0x26, 0x02}), "medtTimeControlOn_7", "09:10"},
        {0x0202, 2, bytes({2, 1, 3, 0, 0, 0, 0, 0}), "edtSequence_1", "BAC"},
        {0x0203, 0, bytes({0}), "edtRepeatSecuence", "0"},
        {0x0304, 8, bytes({255}), "edtCallAttempts_H", "255"},
        {0x0302, 1, padded("Zentrale", 13), "edtText_A", "Zentrale"},
        {0x0501, 0, bytes({'1', '2', 0, '4'}), "edtPinCode", "12"},
        {0x0501, 7, bytes({'9', '8', '7', '6'}), "edtPinCode", "9876"},  // a single value takes any index
        // A record longer than its field (a damaged file): only the field's bytes count.
        {0x0501, 0, QByteArray("123456"), "edtPinCode", "1234"},
        {0x0623, 0, QByteArray("12345678"), "edtAreaTrackingRadius", "123456"},
        {0x0504, 0, bytes({0xFF, 0xFF}), "edtLostGsmBeepToneInterval", "65535"},
        {0x050E, 0, bytes({0x78, 0x00}), "edtTestAlarmInterval", "2"},
        {0x060C, 0, bytes({0xFF, 0xFF, 0xFF, 0xFF}), "edtGPRSReconnectionInterval", "4294967295"},
        {0x0606, 0, bytes({5, 0, 0, 10}), "medtGPRSDNS1", "10 .0  .0  .5  "},
        {0x0607, 0, bytes({0, 0, 0, 0}), "medtGPRSDNS2", "   .   .   .   "},
        {0x0603, 0, padded("web", 48), "edtGPRSAPN", "web"},
        {0x0623, 0, padded("500", 6), "edtAreaTrackingRadius", "500"},
        {0x0706, 0, bytes({90}), "edtMdAngle", "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        HeadlessEditor e;
        applyRecords(e, {{c.id, c.index, c.data}});
        EXPECT_EQ(e.form.text(c.control), c.text);
    }
}

TEST(CatalogueRulesTest, ElementIndexOutsideItsRangeChangesNothing) {
    HeadlessEditor e;
    applyRecords(e, {{0x0101, 9, bytes({0xAB, 0x12})}, {0x0101, 0, bytes({0xCD, 0x34})}});
    for (const char* box : {"edtRadioPos_0", "edtRadioPos_7"}) EXPECT_EQ(e.form.text(box), "") << box;
}

TEST(CatalogueRulesTest, CodeListsSelectByCodeAndStoreTheSelectedCode) {
    HeadlessEditor e;
    applyRecords(e, {{0x0303, 1, bytes({1})}, {0x0303, 2, bytes({9})}, {0x0303, 3, bytes({0})}});
    EXPECT_EQ(e.form.selectedPosition("cbbxProtocol_A"), 1);
    // No entry has code 9: an entry of its own names it, and collect keeps it.
    EXPECT_EQ(e.form.entries("cbbxProtocol_B").value(e.form.selectedPosition("cbbxProtocol_B")),
              "Wert 9 (nicht in der Werteliste)");
    EXPECT_EQ(e.form.selectedPosition("cbbxProtocol_C"), 0);
    const Collected c = collect(e);
    EXPECT_EQ(c.data(0x0303, 1), bytes({1}));
    EXPECT_EQ(c.data(0x0303, 2), bytes({9}));
}

TEST(CatalogueRulesTest, CodeThatDoesNotFitItsByteFailsCollect) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Values.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Protocol]\r\n0=Sprache\r\n300=Zu gross\r\n301=<END>\r\n[WhiteListAction]\r\n64=Zu gross\r\n");
    file.close();
    HeadlessEditor e;
    e.editor.fillLists(ini);
    e.form.selectPosition("cbbxProtocol_D", 1);
    e.form.selectPosition("cbbxWLCall_2", 0);
    const Collected c = collect(e);
    EXPECT_FALSE(c.ok);
    // Filling selects each list's first entry, so every action list holds code 64.
    ASSERT_EQ(c.failures.size(), 17u);
    EXPECT_EQ(c.failures[0].control, "cbbxProtocol_D");
    EXPECT_EQ(c.failures[1].control, "cbbxWLCall_0");
    EXPECT_EQ(c.data(0x0303, 4), bytes({0}));
}

TEST(CatalogueRulesTest, ActivationBitsMapToTheTwelveBoxes) {
    HeadlessEditor e;
    applyRecords(e, {{0x0204, 0, bytes({0x05, 0x08})}});
    for (const char suffix : QByteArray("0123456789AB")) {
        const QString box = QStringLiteral("cbAlarmTypeActivation_") + QLatin1Char(suffix);
        EXPECT_EQ(e.form.isChecked(box), suffix == '0' || suffix == '2' || suffix == 'B') << suffix;
    }
    EXPECT_EQ(collect(e).data(0x0204), bytes({0x05, 0x08}));
    HeadlessEditor other;
    applyRecords(other, {{0x0204, 0, bytes({0x00, 0xF0})}});  // bits 12..15 have no box: kept
    EXPECT_EQ(collect(other).data(0x0204), bytes({0x00, 0xF0}));
    other.form.setChecked("cbAlarmTypeActivation_0", true);  // and stay when a box changes
    EXPECT_EQ(collect(other).data(0x0204), bytes({0x01, 0xF0}));
}

TEST(CatalogueRulesTest, RadioTestIntervalIsSharedByTheCheckedPositions) {
    struct Case {
        const char* interval;
        std::vector<int> checked;
        bool ok;
        QByteArray perPosition;
        QByteArray stored;  // 0x0514
    };
    const Case cases[] = {
        {"12", {0, 2}, true, bytes({12, 0, 12, 0, 0, 0, 0, 0}), bytes({12})},
        {"0", {5}, false, bytes({0, 0, 0, 0, 0, 0, 0, 0}), bytes({0})},
        {"", {5}, false, bytes({0, 0, 0, 0, 0, 0, 0, 0}), bytes({0})},
        {"300", {5}, false, bytes({0, 0, 0, 0, 0, 0, 0, 0}), bytes({0})},  // cannot be stored in a byte
        {"0", {}, true, bytes({0, 0, 0, 0, 0, 0, 0, 0}), bytes({0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        HeadlessEditor e;
        e.form.setText("edtRadioTestAlarmInterval", c.interval);
        for (const int position : c.checked)
            e.form.setChecked(QStringLiteral("cbRadioTestAlarmCheck_%1").arg(position), true);
        const Collected collected = collect(e);
        EXPECT_EQ(collected.ok, c.ok);
        if (!c.ok) EXPECT_EQ(collected.failures.at(0).control, "edtRadioTestAlarmInterval");
        QByteArray perPosition;
        for (uint8_t k = 1; k <= 8; ++k) perPosition += collected.data(0x0105, k);
        EXPECT_EQ(perPosition, c.perPosition);
        EXPECT_EQ(collected.data(0x0514), c.stored);
    }
}

TEST(CatalogueRulesTest, RadioTestValuesAreReconciledAfterApply) {
    struct Case {
        const char* what;
        std::vector<Record> records;
        const char* interval;
        std::vector<bool> checked;
    };
    const auto perPosition = [](std::vector<int> values) {
        std::vector<Record> records;
        for (int k = 0; k < 8; ++k) records.push_back({0x0105, uint8_t(k + 1), bytes({values[size_t(k)]})});
        return records;
    };
    const auto with = [](std::vector<Record> records, const Record& extra) {
        records.insert(records.begin(), extra);
        return records;
    };
    const Case cases[] = {
        {"one common value", with(perPosition({24, 0, 24, 0, 0, 0, 0, 0}), {0x0514, 0, bytes({5})}), "24",
         {true, false, true, false, false, false, false, false}},
        {"disagreeing values", perPosition({12, 24, 0, 0, 0, 0, 0, 0}), "",
         {true, true, false, false, false, false, false, false}},
        {"all off keeps the stored interval", with(perPosition({0, 0, 0, 0, 0, 0, 0, 0}), {0x0514, 0, bytes({5})}),
         "5", std::vector<bool>(8, false)},
        {"all off in an older file", with(perPosition({0, 0, 0, 0, 0, 0, 0, 0}), versionRecord(1)), "73",
         std::vector<bool>(8, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEditor e;
        applyRecords(e, c.records);
        EXPECT_EQ(e.form.text("edtRadioTestAlarmInterval"), c.interval);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(e.form.isChecked(QStringLiteral("cbRadioTestAlarmCheck_%1").arg(k)), c.checked[size_t(k)]);
    }
}

TEST(CatalogueRulesTest, PassiveAlarmShowsWholeHoursInHours) {
    struct ApplyCase {
        int minutes;
        const char* text;
        int32_t units;
    };
    for (const ApplyCase& c : {ApplyCase{90, "90", 0}, ApplyCase{120, "2", 1}, ApplyCase{0, "0", 1},
                               ApplyCase{65535, "65535", 0}}) {
        SCOPED_TRACE(c.minutes);
        HeadlessEditor e;
        applyRecords(e, {{0x050D, 0, bytes({c.minutes & 0xFF, c.minutes >> 8})}});
        EXPECT_EQ(e.form.text("edtPassiveAlarmInterval"), c.text);
        EXPECT_EQ(e.code("cbbxPassiveAlarmUnits"), c.units);
    }
    struct CollectCase {
        const char* text;
        int32_t units;
        int minutes;
    };
    for (const CollectCase& c : {CollectCase{"3", 1, 180}, CollectCase{"3", 0, 3}, CollectCase{"1092", 1, 65520},
                                 CollectCase{"1093", 1, 0}}) {
        SCOPED_TRACE(c.text);
        HeadlessEditor e;
        e.form.setText("edtPassiveAlarmInterval", c.text);
        e.selectCode("cbbxPassiveAlarmUnits", c.units);
        EXPECT_EQ(collect(e).data(0x050D), bytes({c.minutes & 0xFF, c.minutes >> 8}));
    }
}

TEST(CatalogueRulesTest, ProtocolHeaderLettersFollowTheBox) {
    HeadlessEditor e;
    e.form.setChecked("cbMPTPHeader", true);
    Collected c = collect(e);
    EXPECT_EQ(c.data(0x0505) + c.data(0x0506), "QE");
    e.form.setChecked("cbMPTPHeader", false);
    c = collect(e);
    EXPECT_EQ(c.data(0x0505) + c.data(0x0506), "?!");

    for (const auto& [letters, checked] : {std::pair{"QE", true}, {"QF", false}, {"qE", false}, {"?!", false}}) {
        SCOPED_TRACE(letters);
        applyRecords(e, {{0x0505, 0, QByteArray(1, letters[0])}, {0x0506, 0, QByteArray(1, letters[1])}});
        EXPECT_EQ(e.form.isChecked("cbMPTPHeader"), checked);
    }
}

TEST(CatalogueRulesTest, WhiteListOptionsByteHoldsLocTrackAndAction) {
    HeadlessEditor e;
    e.form.setChecked("cbWLLoc_4", true);
    e.selectCode("cbbxWLCall_4", 2);
    EXPECT_EQ(collect(e).data(0x0405, 5), bytes({9}));

    struct Case {
        int options;
        bool loc;
        bool track;
        int32_t action;
    };
    for (const Case& c : {Case{9, true, false, 2}, Case{0xF7, true, true, 1}, Case{0x0E, false, true, 3}}) {
        SCOPED_TRACE(c.options);
        applyRecords(e, {{0x0405, 16, bytes({c.options})}});
        EXPECT_EQ(e.form.isChecked("cbWLLoc_F"), c.loc);
        EXPECT_EQ(e.form.isChecked("cbWLTrack_F"), c.track);
        EXPECT_EQ(e.code("cbbxWLCall_F"), c.action);
    }
}

TEST(CatalogueRulesTest, ServerAddressIsStoredAsTextAndAsAddress) {
    struct Case {
        const char* text;
        QByteArray address;
    };
    for (const Case& c : {Case{"10.0.0.5", bytes({5, 0, 0, 10})}, Case{"srv.example.com", bytes({0, 0, 0, 0})},
                          Case{"", bytes({0, 0, 0, 0})}}) {
        SCOPED_TRACE(c.text);
        HeadlessEditor e;
        e.form.setText("edtGPRSServerAddress", c.text);
        const Collected collected = collect(e);
        EXPECT_TRUE(collected.ok);
        EXPECT_EQ(collected.data(0x0611), padded(c.text, 60));
        EXPECT_EQ(collected.data(0x0605), c.address);
    }

    struct ApplyCase {
        const char* what;
        QByteArray text;
        QByteArray address;
        const char* shown;
    };
    const ApplyCase applyCases[] = {
        {"the text wins", padded("host", 60), bytes({5, 0, 0, 10}), "host"},
        {"the address fills an empty box", padded("", 60), bytes({5, 0, 0, 10}), "10.0.0.5"},
        // No address at all: the box stays empty, so the next collect stores no text either.
        {"nothing", padded("", 60), bytes({0, 0, 0, 0}), ""},
    };
    for (const ApplyCase& c : applyCases) {
        SCOPED_TRACE(c.what);
        HeadlessEditor e;
        applyRecords(e, {{0x0611, 0, c.text}, {0x0605, 0, c.address}});
        EXPECT_EQ(e.form.text("edtGPRSServerAddress"), c.shown);
    }
}

TEST(CatalogueRulesTest, StoredValuesBeyondTheTypingLimitSurvive) {
    const std::vector<Record> records = {
        {0x0706, 0, bytes({180})},        // angle: two typed digits
        {0x0705, 0, bytes({0xFF, 0xFF})},  // sensitivity: three
        {0x0203, 0, bytes({25})},          // repeat sequences: one
        {0x050D, 0, bytes({0x11, 0x27})},  // 10001 minutes: four
    };
    HeadlessEditor e;
    applyRecords(e, records);
    const Collected c = collect(e);
    for (const Record& record : records) EXPECT_EQ(c.data(record.id), record.data) << std::hex << record.id;
}

namespace {

// The area-tracking example: tracking sequence 2 ("BA"), call B by SMS/MPTP, call A by voice.
void enterAreaTracking(HeadlessEditor& e) {
    e.form.setText("edtAreaTrackingCentrepoint", "47.123456789,8.1234567891");
    e.form.setText("edtAreaTrackingRadius", "500");
    e.form.setText("edtAreaTrackingInterval", "60");
    e.selectCode("cbbxAreaTrackingAlarmInOut", 1);
    e.selectCode("cbbxAlarmTypeGroup_9", 2);
    e.form.setText("edtSequence_1", "BA");
    e.form.setText("edtTele_A", "0441111111");
    e.selectCode("cbbxProtocol_A", 0);
    e.form.setText("edtTele_B", "0792222222");
    e.selectCode("cbbxProtocol_B", 1);
}

QByteArray commandSlot(const QByteArray& number, const QByteArray& command) {
    return QByteArray(1, '\1') + padded(number, 24) + padded(command, 60);
}

const QByteArray kZeroSlot(85, '\0');

}  // namespace

TEST(CatalogueRulesTest, CommandSlotsGoToTheTrackingSequencesSmsCalls) {
    const QByteArray command = "?TRG_0_1_500_1_47.12345678_8.1234567891_60";
    struct Case {
        const char* what;
        std::function<void(HeadlessEditor&)> change;
        std::vector<QByteArray> expected;
    };
    const Case cases[] = {
        {"one receiver", [](HeadlessEditor&) {}, {commandSlot("0792222222", command), kZeroSlot, kZeroSlot, kZeroSlot}},
        {"a call named twice counts twice",
         [](HeadlessEditor& e) {
             e.form.setText("edtSequence_1", "BAB");
             e.selectCode("cbbxProtocol_A", 1);
         },
         {commandSlot("0792222222", command), commandSlot("0441111111", command), commandSlot("0792222222", command),
          kZeroSlot}},
        {"no tracking sequence", [](HeadlessEditor& e) { e.selectCode("cbbxAlarmTypeGroup_9", 0); },
         {kZeroSlot, kZeroSlot, kZeroSlot, kZeroSlot}},
        {"lower-case letters name no call", [](HeadlessEditor& e) { e.form.setText("edtSequence_1", "ba"); },
         {kZeroSlot, kZeroSlot, kZeroSlot, kZeroSlot}},
        {"a receiver without number", [](HeadlessEditor& e) { e.form.setText("edtTele_B", ""); },
         {kZeroSlot, kZeroSlot, kZeroSlot, kZeroSlot}},
        {"no alarm condition chosen", [](HeadlessEditor& e) { e.form.selectPosition("cbbxAreaTrackingAlarmInOut", -1); },
         {kZeroSlot, kZeroSlot, kZeroSlot, kZeroSlot}},
        {"no radius", [](HeadlessEditor& e) { e.form.setText("edtAreaTrackingRadius", ""); },
         {kZeroSlot, kZeroSlot, kZeroSlot, kZeroSlot}},
        {"degrees form",
         [](HeadlessEditor& e) { e.form.setText("edtAreaTrackingCentrepoint", "n55.46.05,2_e012.59.39,3"); },
         {commandSlot("0792222222", "?TRG_0_1_500_1_N55.46.05,2_E012.59.39,3_60"), kZeroSlot, kZeroSlot,
          kZeroSlot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEditor e;
        enterAreaTracking(e);
        c.change(e);
        const Collected collected = collect(e);
        EXPECT_TRUE(collected.ok);
        for (uint8_t k = 1; k <= 4; ++k) EXPECT_EQ(collected.data(0xF004, k), c.expected[k - 1]) << int(k);
    }
}

TEST(CatalogueRulesTest, AreaTrackingValuesAreStoredWithoutTrackingSequence) {
    HeadlessEditor e;
    enterAreaTracking(e);
    e.selectCode("cbbxAlarmTypeGroup_9", 0);
    const Collected c = collect(e);
    EXPECT_EQ(c.data(0x0621), bytes({1}));
    EXPECT_EQ(c.data(0x0622), padded("47.12345678,8.1234567891", 25));
    EXPECT_EQ(c.data(0x0623), padded("500", 6));
    EXPECT_EQ(c.data(0x0624), padded("60", 6));
    EXPECT_EQ(e.form.text("edtAreaTrackingCentrepoint"), "47.12345678,8.1234567891");  // put back normalised
}

TEST(CatalogueRulesTest, CentrePointThatDoesNotNormaliseFailsCollect) {
    HeadlessEditor e;
    enterAreaTracking(e);
    ConfigBuffer buffer;
    ASSERT_TRUE(e.editor.collect(buffer));
    const QByteArray previous = [&] {
        QByteArray out;
        buffer.image().read(1544, 25, out);
        return out;
    }();

    e.form.setText("edtAreaTrackingCentrepoint", "91,8");
    std::vector<EncodingFailure> failures;
    EXPECT_FALSE(e.editor.collect(buffer, &failures));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].parameterId, 0x0622);
    EXPECT_EQ(failures[0].control, "edtAreaTrackingCentrepoint");
    EXPECT_EQ(e.form.text("edtAreaTrackingCentrepoint"), "91,8");
    EXPECT_EQ(buffer.recordCount(), 188);  // no centre point record
    QByteArray image;
    buffer.image().read(1544, 25, image);
    EXPECT_EQ(image, previous);  // the image keeps the last centre point
}
