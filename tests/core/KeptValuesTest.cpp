#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "EditorTestSupport.h"
#include "form/KeptValues.h"
#include "form/UnitTable.h"
#include "unit/UnitReadFile.h"
#include "model/ConfigFile.h"
#include "model/ParameterTable.h"
#include "settings/OrvoIni.h"
#include "settings/SettingsFile.h"
#include "form/KeptValueText.h"
#include "codec/CentrePoint.h"
#include "codec/ValueCodec.h"
#include "report/KeptFields.h"
#include "report/ReportValues.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// The shipped default with values written over it that the editor cannot show: codes the
// shipped lists lack, a protocol header of 0x12 0x34, a time past midnight, a sequence with a
// tenth call, a number with bytes behind its end, check boxes of 2, 3 and 5, activation bits the
// editor has no box for, two radio test intervals, 90 minutes for whole hours, a server given by
// name with another IP form, a centre point that does not normalise, a command slot of its own.
const QString kOddValues = QStringLiteral(ORVO_DATA_DIR "/../tests/fixtures/OddValues.Orvo");

const std::vector<RecordKey> kOddKeys = {
    {0x0102, 1}, {0x0103, 2}, {0x0105, 1}, {0x0105, 2}, {0x0201, 1}, {0x0202, 1}, {0x0204, 0},
    {0x0301, 1}, {0x0303, 2}, {0x0305, 1}, {0x0401, 0}, {0x0405, 1}, {0x0505, 0}, {0x0506, 0},
    {0x050E, 0}, {0x0513, 0}, {0x0516, 0}, {0x0517, 0}, {0x0601, 0}, {0x0605, 0}, {0x0622, 0},
    {0x0631, 0}, {0x0702, 0}, {0xF004, 1},
};

std::vector<Record> oddStream() {
    ConfigBuffer buffer;
    EXPECT_GT(readConfigFile(kOddValues, buffer), 0);
    return recordsOf(buffer);
}

std::vector<Record> collectedRecords(HeadlessEditor& e, bool expectOk = true) {
    ConfigBuffer buffer;
    std::vector<EncodingFailure> failures;
    EXPECT_EQ(e.editor.collect(buffer, &failures), expectOk);
    if (expectOk)
        for (const EncodingFailure& failure : failures) ADD_FAILURE() << failure.reason.toStdString();
    return recordsOf(buffer);
}

QByteArray dataOf(const std::vector<Record>& records, uint16_t id, int index) {
    for (const Record& record : records)
        if (record.id == id && record.index == index) return record.data;
    return {};
}

}  // namespace

TEST(KeptValuesTest, AFileWithValuesTheEditorCannotShowConvertsToItself) {
    const std::vector<Record> stored = oddStream();
    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, stored), ApplyResult::Complete);
    EXPECT_EQ(collectedRecords(e), stored);

    // Every odd value is named once per field, lists by their code.
    const QStringList lines = keptValueLines(e.editor.keptValues());
    for (const QString& line : {recordName(0x0516, 0) + ": Wert 6 (nicht in der Werteliste)",
                                recordName(0x0505, 0) + ": Gespeicherter Wert 12 34 (bleibt erhalten)",
                                recordName(0x0103, 2) + ": Gespeicherter Wert DC 05 (bleibt erhalten)"})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join('\n').toStdString();
    // Bytes behind a number's end are kept without a word: the editor shows all the number means.
    EXPECT_FALSE(lines.join('\n').contains(recordName(0x0301, 1)));
    for (const RecordKey& key : kOddKeys) {
        const auto& kept = e.editor.keptValues();
        EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const KeptValue& value) { return value.key == key; }))
            << std::hex << key.first << " " << key.second;
    }

    // Applied twice on the same editor: the same, with one own entry per list.
    ASSERT_EQ(applyRecords(e, stored), ApplyResult::Complete);
    EXPECT_EQ(collectedRecords(e), stored);
    EXPECT_EQ(e.form.entries("cbbxHandsetVolume").size(), 6);
}

TEST(KeptValuesTest, ListsAndCheckBoxesShowTheKeptValueAsOneOfTheirOwn) {
    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, oddStream()), ApplyResult::Complete);
    const QStringList entries = e.form.entries("cbbxHandsetVolume");
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries.last(), "Wert 6 (nicht in der Werteliste)");
    EXPECT_EQ(e.form.selectedPosition("cbbxHandsetVolume"), 5);
    EXPECT_EQ(e.code("cbbxBatteryLowLevel"), 20);
    EXPECT_EQ(e.form.text("cbMPTPHeader"), "Gespeicherter Wert 12 34 (bleibt erhalten)");
    EXPECT_EQ(shownValue(e.form, 0x0516, 0), "Wert 6 (nicht in der Werteliste)");

    // The next configuration shown brings the lists and boxes back to their own.
    ConfigBuffer plain;
    ASSERT_GT(readConfigFile(defaultTemplate(), plain), 0);
    ASSERT_EQ(e.editor.apply(plain), ApplyResult::Complete);
    EXPECT_EQ(e.form.entries("cbbxHandsetVolume").size(), 5);
    EXPECT_EQ(e.form.text("cbMPTPHeader"), "");
    EXPECT_TRUE(e.editor.keptValues().empty());
}

TEST(KeptValuesTest, AChangedControlWritesItsOwnValueAndOnlyItsOwn) {
    struct Case {
        const char* what;
        std::function<void(HeadlessEditor&)> change;
        uint16_t id;
        int index;
        QByteArray written;
    };
    const std::vector<Case> cases = {
        {"another list entry", [](HeadlessEditor& e) { e.selectCode("cbbxHandsetVolume", 2); }, 0x0516, 0, bytes({2})},
        {"header switched on", [](HeadlessEditor& e) { e.form.setChecked("cbMPTPHeader", true); }, 0x0505, 0,
         bytes({'Q'})},
        {"a time typed", [](HeadlessEditor& e) { e.form.setText("medtTimeControlOn_1", "08:00"); }, 0x0103, 2,
         bytes({0xE0, 0x01})},
        {"a box cleared", [](HeadlessEditor& e) { e.form.setChecked("cbContinue_A", false); }, 0x0305, 1, bytes({0})},
        {"a text typed", [](HeadlessEditor& e) { e.form.setText("edtTele_A", "0123"); }, 0x0301, 1,
         bytes({'0', '1', '2', '3'}) + QByteArray(20, '\0')},
        // Bits no box stands for stay as the unit holds them when a box beside them changes; an
        // action the user picks is written as picked, and a switch turned off is 0.
        {"an activation box", [](HeadlessEditor& e) { e.form.setChecked("cbAlarmTypeActivation_1", true); }, 0x0204,
         0, bytes({0x07, 0xF0})},
        {"a white-list box", [](HeadlessEditor& e) { e.form.setChecked("cbWLTrack_0", true); }, 0x0405, 1,
         bytes({0xF7})},
        {"a white-list action", [](HeadlessEditor& e) { e.selectCode("cbbxWLCall_0", 2); }, 0x0405, 1,
         bytes({0x09})},
        {"the simple-tracking box", [](HeadlessEditor& e) { e.form.setChecked("cbSimpleTrackingActivated", false); },
         0x0631, 0, bytes({0x00})},
    };
    for (const Case& c : cases) {
        HeadlessEditor e;
        const std::vector<Record> stored = oddStream();
        ASSERT_EQ(applyRecords(e, stored), ApplyResult::Complete);
        c.change(e);
        const std::vector<Record> written = collectedRecords(e);
        EXPECT_EQ(dataOf(written, c.id, c.index), c.written) << c.what;
        // Every other record stays as stored.
        ASSERT_EQ(written.size(), stored.size()) << c.what;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i].id == c.id && stored[i].index == c.index) continue;
            if (c.id == 0x0505 && stored[i].id == 0x0506) continue;  // one box writes both letters
            if (c.id == 0x0301 && stored[i].id == 0xF004) continue;  // the slots are built from the numbers
            EXPECT_EQ(written[i], stored[i]) << c.what << ": 0x" << std::hex << stored[i].id << " " << int(stored[i].index);
        }
    }
}

TEST(KeptValuesTest, BitsNoBoxStandsForNeverReachTheNextConfiguration) {
    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, oddStream()), ApplyResult::Complete);
    ConfigBuffer defaults;
    ASSERT_GT(readConfigFile(defaultTemplate(), defaults), 0);
    const std::vector<Record> stored = recordsOf(defaults);
    ASSERT_EQ(applyRecords(e, stored), ApplyResult::Complete);
    e.form.setChecked("cbWLTrack_0", !e.form.isChecked("cbWLTrack_0"));
    e.form.setChecked("cbAlarmTypeActivation_1", !e.form.isChecked("cbAlarmTypeActivation_1"));
    e.form.setChecked("cbSimpleTrackingActivated", !e.form.isChecked("cbSimpleTrackingActivated"));
    const std::vector<Record> written = collectedRecords(e);
    EXPECT_EQ(uint8_t(dataOf(written, 0x0405, 1)[0]) & 0xF0, uint8_t(dataOf(stored, 0x0405, 1)[0]) & 0xF0);
    EXPECT_EQ(uint8_t(dataOf(written, 0x0204, 0)[1]) & 0xF0, uint8_t(dataOf(stored, 0x0204, 0)[1]) & 0xF0);
    EXPECT_EQ(uint8_t(dataOf(written, 0x0631, 0)[0]) & 0xFE, uint8_t(dataOf(stored, 0x0631, 0)[0]) & 0xFE);
}

TEST(KeptValuesTest, GoingBackToTheKeptEntryWritesTheStoredValueAgain) {
    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, oddStream()), ApplyResult::Complete);
    e.selectCode("cbbxHandsetVolume", 1);
    EXPECT_EQ(dataOf(collectedRecords(e), 0x0516, 0), bytes({1}));
    e.selectCode("cbbxHandsetVolume", 6);
    EXPECT_EQ(dataOf(collectedRecords(e), 0x0516, 0), bytes({6}));
}

TEST(KeptValuesTest, ARefusedValueIsRefusedOnceTheUserTouchesIt) {
    // Radio positions 1 and 2 test every 12 and 24 hours: the one interval box stays empty.
    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, oddStream()), ApplyResult::Complete);
    EXPECT_EQ(e.form.text("edtRadioTestAlarmInterval"), "");
    e.form.setChecked("cbRadioTestAlarmCheck_4", true);
    collectedRecords(e, false);
}

// A centre point out of range is shown as its text and checked as if typed: a file keeps it as
// read, a unit never gets it until it is corrected.
TEST(KeptValuesTest, ACentrePointOutOfRangeReachesAFileButNoUnit) {
    HeadlessEditor e;
    const std::vector<Record> stored = oddStream();
    ASSERT_EQ(applyRecords(e, stored), ApplyResult::Complete);
    const QString shown = e.form.text("edtAreaTrackingCentrepoint");
    QString normalised;
    ASSERT_FALSE(codec::normaliseCentrePoint(shown, normalised)) << shown.toStdString();
    const QStringList lines = keptValueLines(e.editor.keptValues());
    EXPECT_TRUE(lines.contains(recordName(0x0622, 0) + ": \"" + shown + "\" (ungültig: bleibt in der Datei erhalten, "
                                                                     "wird aber erst nach einer Korrektur in den ORVO geschrieben)"))
        << lines.join('\n').toStdString();

    EXPECT_EQ(dataOf(collectedRecords(e), 0x0622, 0), dataOf(stored, 0x0622, 0));
    ConfigBuffer forUnit;
    std::vector<EncodingFailure> failures;
    EXPECT_FALSE(e.editor.collect(forUnit, &failures, CollectFor::Unit));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front().control, "edtAreaTrackingCentrepoint");

    e.form.setText("edtAreaTrackingCentrepoint", "91,9");
    collectedRecords(e, false);
    e.form.setText("edtAreaTrackingCentrepoint", "47.5,8.5");
    EXPECT_TRUE(e.editor.collect(forUnit, &failures, CollectFor::Unit));
}

// A unit that holds its server as text and tests radio positions 1 and 3 every 12 hours, as a
// read leaves it in the image: the IP form zero (not asked for), the interval kept in files zero
// (never exchanged with the unit).
TEST(KeptValuesTest, AReadGivesTheRecordsTheEditorDerivesFromWhatTheUnitHolds) {
    ConfigBuffer defaults;
    ASSERT_GT(readConfigFile(defaultTemplate(), defaults), 0);
    ConfigBuffer buffer;
    writeRecords(buffer, recordsOf(defaults));
    DeviceImage& image = buffer.image();
    // What no block covers is zero after a read; the area-tracking fields come from the slots.
    for (const uint16_t id : {0x0514, 0x0621, 0x0622, 0x0623, 0x0624}) {
        QByteArray element;
        ASSERT_TRUE(image.readElement(id, 0, element));
        image.storeRecord(id, 0, QByteArray(element.size(), '\0'));
    }
    image.storeRecord(0x0605, 0, bytes({0, 0, 0, 0}));
    for (uint8_t position = 1; position <= 8; ++position) image.storeRecord(0x0105, position, bytes({0}));
    image.storeRecord(0x0611, 0, codec::encodeGsmText("10.0.0.5", 60));
    image.storeRecord(0x0105, 1, bytes({12}));
    image.storeRecord(0x0105, 3, bytes({12}));
    const QByteArray unit = image.bytes();

    std::vector<KeptValue> kept;
    ASSERT_EQ(configurationOfRead(valuesTemplate(), buffer, nullptr, &kept), ReadFileResult::Done);
    QByteArray value;
    ASSERT_TRUE(buffer.image().readElement(0x0605, 0, value));
    EXPECT_EQ(value, bytes({5, 0, 0, 10})) << "an older unit without the text form gets the address";
    ASSERT_TRUE(buffer.image().readElement(0x0514, 0, value));
    EXPECT_EQ(value, bytes({12}));
    EXPECT_TRUE(kept.empty()) << keptValueLines(kept).join('\n').toStdString();
    // Written back to a unit with the text form (which never gets the IP form), every byte is its own.
    for (const ParamRow& row : parameterTable()) {
        if (!row.transfer || row.id == 0x0605) continue;
        const int length = row.count * row.elementSize;
        EXPECT_EQ(buffer.image().bytes().mid(row.offset, length), unit.mid(row.offset, length))
            << "block 0x" << std::hex << int(row.symbol);
    }
}

// The server's IP form and the area-tracking slots of OddValues are its own (a server given by
// name with another IP form, a slot that the controls do not give): kept while nothing they are
// built from changes, built anew once a table row, `set` or the user changes one of their sources.
TEST(KeptValuesTest, DerivedRecordsFollowATableRow) {
    struct Case {
        const char* what;
        uint16_t sourceId;
        int sourceIndex;
        QString value;
        uint16_t id;
        int index;
        QByteArray written;
    };
    const std::vector<Case> cases = {
        {"nothing changed", 0, 0, QString(), 0x0605, 0, {}},
        {"nothing changed", 0, 0, QString(), 0xF004, 1, {}},
        {"a new server address", 0x0611, 0, "10.0.0.9", 0x0605, 0, bytes({9, 0, 0, 10})},
        {"a server by name", 0x0611, 0, "alarm.example", 0x0605, 0, bytes({0, 0, 0, 0})},
        // The file tracks no route (no tracking sequence): built from its controls, a slot is unused.
        {"a receiver's number", 0x0301, 1, "0791234567", 0xF004, 1, QByteArray(85, '\0')},
    };
    for (const Case& c : cases) {
        HeadlessEditor e;
        const std::vector<Record> stored = oddStream();
        ASSERT_EQ(applyRecords(e, stored), ApplyResult::Complete);
        if (!c.value.isEmpty()) {
            UnitRow row{1, {}, {{recordName(c.sourceId, c.sourceIndex), c.value}}};
            const std::optional<FieldRefusal> refusal = applyUnitRow(e.form, e.editor, row);
            ASSERT_FALSE(refusal) << c.what << ": " << refusal->message.toStdString();
        }
        const std::vector<Record> written = collectedRecords(e);
        EXPECT_EQ(dataOf(written, c.id, c.index), c.value.isEmpty() ? dataOf(stored, c.id, c.index) : c.written)
            << c.what;
    }
}

TEST(KeptValuesTest, KeptSlotsAndAddressesAreNamedInWords) {
    QByteArray slot(85, '\0');
    slot[0] = 1;
    slot.replace(1, 11, "+4917012345");
    const QByteArray command = "?TRG_0_1_500_1_47.12345678_8.1234567891_60";
    slot.replace(25, command.size(), command);
    EXPECT_EQ(keptCommandSlotText(slot), "an +4917012345, " + QString::fromLatin1(command));
    EXPECT_EQ(keptCommandSlotText(QByteArray(85, '\0')), "aus");
    slot[0] = 2;
    EXPECT_EQ(keptCommandSlotText(slot), keptBytesText(bytes({2})) + ", an +4917012345, " + QString::fromLatin1(command));

    HeadlessEditor e;
    ASSERT_EQ(applyRecords(e, oddStream()), ApplyResult::Complete);
    const QStringList lines = keptValueLines(e.editor.keptValues());
    const auto slotLine = std::find_if(lines.begin(), lines.end(),
                                       [](const QString& line) { return line.startsWith(recordName(0xF004, 1)); });
    ASSERT_NE(slotLine, lines.end()) << lines.join('\n').toStdString();
    EXPECT_FALSE(slotLine->contains("Gespeicherter Wert")) << slotLine->toStdString();
    // The server's own IP form reads as an address.
    EXPECT_TRUE(lines.contains(recordName(0x0605, 0) + ": 1.2.3.4")) << lines.join('\n').toStdString();
}

TEST(KeptValuesTest, AUnitImageWithSuchValuesIsWrittenBackByteForByte) {
    HeadlessEditor e;
    ConfigBuffer fromUnit;
    writeRecords(fromUnit, oddStream());
    const QByteArray unit = fromUnit.image().bytes();

    ConfigBuffer buffer;
    buffer.reset();
    buffer.image().write(0, unit);
    ASSERT_TRUE(e.editor.applyImage(buffer));
    std::vector<EncodingFailure> failures;
    ASSERT_TRUE(e.editor.collect(buffer, &failures)) << failures.front().reason.toStdString();
    for (const ParamRow& row : parameterTable()) {
        if (!row.transfer) continue;
        const int length = row.count * row.elementSize;
        EXPECT_EQ(buffer.image().bytes().mid(row.offset, length), unit.mid(row.offset, length))
            << "block 0x" << std::hex << int(row.symbol);
    }
}

TEST(KeptValuesTest, ValueListsThatLackAListAreNamedByTheFirstOne) {
    QTemporaryDir dir;
    const auto missingIn = [&](const QByteArray& text) {
        const QString path = dir.filePath("Values.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        SettingsFile settings;
        EXPECT_EQ(settings.load(path), SettingsFile::LoadResult::Loaded);
        return OrvoIni::firstMissingList(&settings);
    };
    EXPECT_EQ(missingIn(""), "AlarmType");
    EXPECT_EQ(missingIn("[Print]\nLogoName=logo.bmp\n[Setup]\nConfigDirectory=x\n"), "AlarmType");
    QFile shipped(valuesTemplate());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray complete = shipped.readAll();
    EXPECT_EQ(missingIn(complete), "");
    QByteArray noProtocols = complete;
    noProtocols.replace("[Protocol]", "[Unused]");
    EXPECT_EQ(missingIn(noProtocols), "Protocol");
    EXPECT_EQ(missingIn("[AlarmType]\n0=<EMPTY>\n1=<END>\n2=Funk\n"), "AlarmType") << "no entry before its end";
    EXPECT_EQ(OrvoIni::firstMissingList(nullptr), "AlarmType");
}

TEST(KeptValuesTest, TheReportPrintsKeptValuesAsTheMessageNamesThem) {
    ConfigBuffer buffer;
    writeRecords(buffer, oddStream());
    SettingsFile lists;
    ASSERT_EQ(lists.load(valuesTemplate()), SettingsFile::LoadResult::Loaded);
    const ReportValues v(buffer.image(), lists, keptFieldTexts(buffer.image(), valuesTemplate()));
    EXPECT_EQ(v.list("HandsetVolume", 0x0516), "Wert 6 (nicht in der Werteliste)");
    EXPECT_EQ(v.kept(0x0506), "Gespeicherter Wert 12 34 (bleibt erhalten)");
    EXPECT_EQ(v.time(0x0103, 2), keptBytesText(bytes({0xDC, 0x05})));
    EXPECT_EQ(v.list("Protocol", 0x0303, 2), "Wert 9 (nicht in der Werteliste)");
    EXPECT_EQ(v.list("Protocol", 0x0303, 1), lists.value("Protocol", QString::number(v.number(0x0303, 1))))
        << "a code the lists have prints as before";
}
