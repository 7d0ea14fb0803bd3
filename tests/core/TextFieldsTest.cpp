// The configuration as text fields: every field once under its diff name, values as the editor
// shows them, fields set through the controls with the editor's checks (a refused value changes
// nothing), a round trip that turns one configuration into another, and tables of unit rows.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>

#include "EditorTestSupport.h"
#include "codec/CentrePoint.h"
#include "form/ControlCatalogue.h"
#include "form/EditorFields.h"
#include "form/FieldSetter.h"
#include "form/UnitTable.h"
#include "model/ConfigFile.h"
#include "settings/AtomicFile.h"
#include "settings/CsvTable.h"
#include "texts/StringTable.h"

using namespace orvo;
using namespace orvo::test;

namespace {

constexpr int kFullView = 4;

// An editor in the full view with `stream` applied, as the command line reads a file.
std::unique_ptr<HeadlessEditor> opened(ConfigBuffer& stream) {
    auto e = std::make_unique<HeadlessEditor>();
    e->editor.applyAccessLevel(kFullView);
    EXPECT_EQ(e->editor.apply(stream), ApplyResult::Complete);
    return e;
}

// The rich configuration saved and opened again; its radio position 4 holds a code the editor
// accepts (the rich one holds the reserved FFFF, which no check lets a person type).
std::unique_ptr<HeadlessEditor> openedRich(bool typable = true) {
    HeadlessEditor source;
    enterRichConfiguration(source);
    if (typable) source.form.setText("edtRadioPos_3", "0FF1");
    ConfigBuffer stream;
    source.editor.collect(stream);
    return opened(stream);
}

std::unique_ptr<HeadlessEditor> openedDefault() {
    ConfigBuffer stream;
    EXPECT_GT(readConfigFile(defaultTemplate(), stream), 0);
    return opened(stream);
}

std::map<QString, QString> exportOf(HeadlessEditor& e) {
    std::map<QString, QString> lines;
    for (const EditorField& field : editorFields()) lines[field.name] = fieldValue(e.form, field);
    return lines;
}

std::map<std::pair<uint16_t, int>, QByteArray> collected(HeadlessEditor& e) {
    ConfigBuffer buffer;
    EXPECT_TRUE(e.editor.collect(buffer));
    std::map<std::pair<uint16_t, int>, QByteArray> records;
    for (const Record& record : recordsOf(buffer)) records[{record.id, record.index}] = record.data;
    return records;
}

QString entryOfCode(HeadlessEditor& e, const QString& list, int code) {
    return e.form.entries(list).value(e.editor.lists().codeMap(list)->positionOf(code));
}

}  // namespace

TEST(TextFieldsTest, EveryValueControlBelongsToExactlyOneFieldOfItsOwnName) {
    std::map<QString, int> fieldsOfControl;
    std::set<QString> names;
    for (const EditorField& field : editorFields()) {
        EXPECT_TRUE(names.insert(field.name).second) << field.name.toStdString();
        QString name, value;
        EXPECT_TRUE(splitFieldLine(field.name + "=a=b", name, value) && name == field.name && value == "a=b")
            << field.name.toStdString();
        EXPECT_EQ(findEditorField(field.name), &field);
        EXPECT_EQ(field.name, recordName(field.key.first, field.key.second));
        for (const QString& control : field.controls) ++fieldsOfControl[control];
    }
    for (const RecordKey& key : recordsInPageOrder())
        for (const QString& control : recordControls(key.first, key.second))
            EXPECT_EQ(fieldsOfControl[control], 1) << control.toStdString();
}

TEST(TextFieldsTest, ExportShowsTheValuesAsTheEditorShowsThem) {
    auto e = openedRich();
    const std::map<QString, QString> lines = exportOf(*e);
    const std::map<QString, QString> expected{
        {"Alarmquellen: Funkpos. 1", "12AB"},
        {"Alarmquellen: Alarmfenster Funkpos. 2 Auf", "08:00"},
        {"Alarmquellen: Funktest Funkpos. 1", "ja"},
        {"Alarmquellen: Funktest Funkpos. 2", "nein"},
        {"Ruftypen: Telefonnummer A", "+41791234567"},
        {"Ruftypen: Protokoll A", entryOfCode(*e, "cbbxProtocol_A", 1)},
        {"Parameter: Passivalarmintervall (0=deaktiviert)", "90, " + lookupText(15018)},
        {"Parameter: Übersetzung MPTP Vorspann aktiv", "ja"},
        {"GPRS/GPS: IP Adresse", "10.0.0.5"},
        {"GPRS/GPS: DNS2", "192.168.1.20"},
        {"Rufannahme: Weiße Liste 1. Lok/Spur/Ankommende Rufe", "ja, nein, " + entryOfCode(*e, "cbbxWLCall_0", 2)},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(lines.count(name)) << name.toStdString();
        EXPECT_EQ(lines.at(name), value) << name.toStdString();
    }
}

// The rich configuration tracks an area for sequence 2 ("BA"): call A is its second receiver.
TEST(TextFieldsTest, SettingOnePhoneNumberChangesThatFieldAndTheSlotsThatCarryIt) {
    auto e = openedRich();
    const auto before = collected(*e);
    FieldSetter setter(e->form, e->editor);
    EXPECT_FALSE(setter.set("Ruftypen: Telefonnummer A", "0441234567"));
    EXPECT_FALSE(setter.finish());
    const auto after = collected(*e);
    std::set<std::pair<uint16_t, int>> changed;
    for (const auto& [key, data] : after)
        if (before.at(key) != data) changed.insert(key);
    EXPECT_EQ(changed, (std::set<std::pair<uint16_t, int>>{{0x0301, 1}, {0xF004, 2}}));
    EXPECT_TRUE(after.at({0xF004, 2}).contains("0441234567"));
}

struct Refused {
    const char* field;
    QString value;
    QString message;
};

TEST(TextFieldsTest, ARefusedValueNamesTheFieldAndChangesNothing) {
    const std::vector<Refused> cases{
        {"Ruftypen: Telefonnummer A", "03x", formatText(20741, {"x"})},
        {"Parameter: Identifikation", "Haus_12", formatText(20741, {"_"})},
        {"Ruftypen: Anzeigetext A", "Dreizehn Zeic", formatText(20742, {"12"})},
        {"Sequenzen: Wiederhole Sequenz", "0", formatText(15104, {"1", "5"})},
        {"Parameter: Zeit bis Antwort von Zentrale (s)", "5", formatText(15104, {"20", "300"})},
        {"Parameter: Meldungsintervall kein GSM (s)", "5", formatText(15105, {"0", "20", "65534"})},
        {"Totmann: Ansprechwinkel (Grad)", "91", formatText(15104, {"0", "90"})},
        {"Alarmquellen: Alarmfenster Funkpos. 1 Auf", "24:00", formatText(15107, {"24:00"})},
        {"GPRS/GPS: DNS1", "256.1.1.1", formatText(15106, {"256.1.1.1"})},
        {"Alarmquellen: Funkpos. 1", "FFFF", formatText(15108, {"FFFF"})},
        {"Parameter: PIN code", "12", lookupText(15109)},
        {"GPRS/GPS: Mittelpunkt des Bereiches", "91,8", lookupText(15216)},
        {"Ruftypen: Protokoll A", "Brieftaube", formatText(20743, {"Brieftaube"})},
        {"Ruftypen: Protokoll A", "77", formatText(20743, {"77"})},
        {"Ruftypen: Weiter A", "vielleicht", formatText(20744, {"vielleicht"})},
        {"Parameter: Passivalarmintervall (0=deaktiviert)", "90", formatText(20746, {"2"})},
        // The list refuses; the Loc box before it keeps its state.
        {"Rufannahme: Weiße Liste 1. Lok/Spur/Ankommende Rufe", "nein, ja, Unsinn", formatText(20743, {"Unsinn"})},
        {"Ruftypen: Faxnummer A", "1", formatText(20740, {"Ruftypen: Faxnummer A"})},
        // One line each: a break or a NUL would be lost or cut the text.
        {"Parameter: Identifikation", "a\nb", lookupText(20771)},
        {"Parameter: Identifikation", "a\rb", lookupText(20771)},
        {"Parameter: Identifikation", QString("a") + QChar(0) + "b", lookupText(20771)},
        {"Ruftypen: Weiter A", QString("ja") + QChar(0), lookupText(20771)},
    };
    for (const Refused& c : cases) {
        auto e = openedRich();
        const auto before = exportOf(*e);
        FieldSetter setter(e->form, e->editor);
        const std::optional<FieldRefusal> refusal = setter.set(c.field, c.value);
        ASSERT_TRUE(refusal) << c.field;
        EXPECT_EQ(refusal->field, c.field);
        EXPECT_EQ(refusal->message, c.message) << c.field;
        EXPECT_EQ(exportOf(*e), before) << c.field;
    }
}

// The hidden position information activation can only be what it is; the man-down activation,
// hidden too, follows the sensor, so asking for the sensor's state is fine.
TEST(TextFieldsTest, AHiddenControlIsNeverSetButMayComeAboutByTheRules) {
    auto e = openedRich();
    const QString activations = "Sequenzen: Aktivierte Alarmtypen";
    QStringList values = splitFieldValue(exportOf(*e).at(activations), 12);
    ASSERT_EQ(values.size(), 12);
    ASSERT_EQ(values[11], "ja");
    values[11] = "nein";
    FieldSetter follows(e->form, e->editor);
    EXPECT_FALSE(follows.set(activations, values.join(", ")));
    EXPECT_FALSE(follows.set("Totmann: Sensor aktiv", "nein"));
    EXPECT_FALSE(follows.finish());
    EXPECT_FALSE(e->form.isChecked("cbAlarmTypeActivation_B"));

    values[10] = "ja";
    FieldSetter refused(e->form, e->editor);
    EXPECT_FALSE(refused.set(activations, values.join(", ")));
    const std::optional<FieldRefusal> refusal = refused.finish();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, activations);
    EXPECT_EQ(refusal->message, lookupText(20745));
    EXPECT_FALSE(e->form.isChecked("cbAlarmTypeActivation_A"));
}

TEST(TextFieldsTest, AcceptedValuesArriveAsTheEditorTakesThem) {
    auto e = openedRich();
    QString normalised;
    ASSERT_TRUE(codec::normaliseCentrePoint("47.5,8.25", normalised));
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"Alarmquellen: Funkpos. 2", "ab12", "AB12"},              // capitals, as typed
        {"Ruftypen: Protokoll B", "2", entryOfCode(*e, "cbbxProtocol_B", 2)},  // a list by its code
        {"GPRS/GPS: DNS1", "10.0.0.1", "10.0.0.1"},
        {"GPRS/GPS: DNS2", "", ""},                                  // the empty address
        {"GPRS/GPS: Mittelpunkt des Bereiches", "47.5,8.25", normalised},
    };
    FieldSetter setter(e->form, e->editor);
    for (const auto& [field, value, shown] : cases) {
        EXPECT_FALSE(setter.set(field, value)) << field.toStdString();
        EXPECT_EQ(exportOf(*e).at(field), shown) << field.toStdString();
    }
    EXPECT_EQ(e->form.text("medtGPRSDNS1"), "10 .0  .0  .1  ");
    EXPECT_EQ(e->form.text("medtGPRSDNS2"), QString::fromUtf16(kEmptyIpText));
    // A pick runs the list's rule: without a tracking sequence the area fields are disabled.
    EXPECT_FALSE(setter.set("Sequenzen: Routenverfolgung", entryOfCode(*e, "cbbxAlarmTypeGroup_9", 0)));
    EXPECT_FALSE(e->form.isEnabled("edtAreaTrackingRadius"));
    EXPECT_FALSE(setter.finish());
}

// Every line of B's export set on the default configuration gives B's export and B's records.
TEST(TextFieldsTest, TheExportOfBSetOnAnotherConfigurationGivesB) {
    auto b = openedRich();
    auto a = openedDefault();
    const std::map<QString, QString> wanted = exportOf(*b);
    ASSERT_NE(exportOf(*a), wanted);
    FieldSetter setter(a->form, a->editor);
    for (const EditorField& field : editorFields())
        EXPECT_FALSE(setter.set(field.name, wanted.at(field.name))) << field.name.toStdString();
    EXPECT_FALSE(setter.finish());
    EXPECT_EQ(collected(*a), collected(*b));
    ConfigBuffer saved;
    ASSERT_TRUE(a->editor.collect(saved));
    EXPECT_EQ(exportOf(*opened(saved)), wanted);
}

TEST(TextFieldsTest, CsvTablesTakeEitherSeparatorAndQuotedFields) {
    const std::vector<std::pair<QString, std::vector<QStringList>>> cases{
        {"A;B\n1;2\n", {{"1", "2"}}},
        {"A,B\r\n1,2\r\n\r\n3,4", {{"1", "2"}, {"3", "4"}}},
        {QString(QChar(0xFEFF)) + "A;B\n\"x;y\";\"sagt \"\"ja\"\"\"\n", {{"x;y", "sagt \"ja\""}}},
        {"A;B\n\"zwei\nZeilen\";2\n", {{"zwei\nZeilen", "2"}}},
        {"Name, mit Komma;B\n1,5;2\n", {{"1,5", "2"}}},  // the header uses ";" more often
        {"A\tB;C\tD\n1\t2;3\t4\n", {{"1", "2;3", "4"}}},   // "Unicode-Text": tabs
        // A quote inside a field that does not begin with one is kept, as spreadsheets keep it.
        {"A;B\nFrau \"Hu\"ber;x\"\n", {{"Frau \"Hu\"ber", "x\""}}},
        {"A;B\n \"a\";\"b\"\n", {{" \"a\"", "b"}}},
    };
    for (const auto& [text, rows] : cases) {
        CsvTable table;
        QString error;
        ASSERT_TRUE(parseCsvTable(text, table, error)) << text.toStdString() << error.toStdString();
        EXPECT_EQ(table.rows, rows) << text.toStdString();
    }
    CsvTable table;
    QString error;
    EXPECT_FALSE(parseCsvTable("A;B\n1;2\n\n3\n", table, error));
    EXPECT_EQ(error, formatText(20754, {4, 1, 2}));
    EXPECT_FALSE(parseCsvTable("A;A\n1;2\n", table, error));
    EXPECT_EQ(error, formatText(20753, {"A"}));
    EXPECT_FALSE(parseCsvTable("\n\n", table, error));
    EXPECT_FALSE(parseCsvTable("A;B\n1;2\n\"offen;3\n4;5\n", table, error));
    EXPECT_EQ(error, formatText(20769, {3}));
}

// The same table as spreadsheets save it: UTF-8 with and without its mark, UTF-16 with its mark
// in either byte order ("Unicode-Text", with tabs), Windows-1252 with CRLF ("CSV
// (Trennzeichen-getrennt)"). Bytes that break the encoding the file declares name their line.
TEST(TextFieldsTest, CsvTablesAreReadInTheEncodingTheyWereSavedIn) {
    const QString semicolons = QString::fromUtf8("Name;Straße\r\nMüller;Preis 5 €\r\n");
    const QString tabs = QString(semicolons).replace(';', '\t');
    auto utf16 = [](const QString& text, bool bigEndian) {
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return bytes;
    };
    const std::vector<std::pair<const char*, QByteArray>> files{
        {"UTF-8", semicolons.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + semicolons.toUtf8()},
        {"UTF-16 little-endian with tabs", utf16(tabs, false)},
        {"UTF-16 big-endian", utf16(semicolons, true)},
        {"Windows-1252", QByteArray("Name;Stra\xDF" "e\r\nM\xFCller;Preis 5 \x80\r\n")},
    };
    for (const auto& [what, bytes] : files) {
        QString text, error;
        ASSERT_TRUE(decodeCsvText(bytes, text, error)) << what;
        CsvTable table;
        ASSERT_TRUE(parseCsvTable(text, table, error)) << what << error.toStdString();
        EXPECT_EQ(table.header, (QStringList{"Name", QString::fromUtf8("Straße")})) << what;
        ASSERT_EQ(table.rows.size(), 1u) << what;
        EXPECT_EQ(table.rows[0], (QStringList{QString::fromUtf8("Müller"), QString::fromUtf8("Preis 5 €")})) << what;
    }
    const std::vector<std::tuple<const char*, QByteArray, QString>> broken{
        {"UTF-8 mark, then a lone byte", "\xEF\xBB\xBFName\n1\nM\xFCller\n", formatText(20767, {3})},
        {"UTF-8 mark, then an overlong form", "\xEF\xBB\xBFName\n\xC0\xAF\n", formatText(20767, {2})},
        {"UTF-16 cut in a character", utf16("Name\nA\n", false).chopped(1), formatText(20768, {2})},
        {"UTF-16 lone surrogate", utf16(QString("Name\n") + QChar(0xD800) + "\n", false), formatText(20768, {2})},
    };
    for (const auto& [what, bytes, message] : broken) {
        QString text, error;
        EXPECT_FALSE(decodeCsvText(bytes, text, error)) << what;
        EXPECT_EQ(error, message) << what;
    }
}

TEST(TextFieldsTest, UnitTablesNameFieldsAndBindRowsBySerialNumber) {
    QTemporaryDir dir;
    auto tableOf = [&](const QByteArray& text, UnitTable& table, QString& error) {
        const QString path = dir.filePath("units.csv");
        EXPECT_TRUE(writeWholeFile(path, text));
        return table.load(path, error);
    };
    UnitTable table;
    QString error;
    ASSERT_TRUE(tableOf("Seriennummer;Parameter: Identifikation\nS2;Frau B\nS1;Herr A\n", table, error));
    EXPECT_TRUE(table.bindsBySerial());
    ASSERT_TRUE(table.rowForSerial("S1"));
    EXPECT_EQ(table.rowForSerial("S1")->number, 2);
    EXPECT_EQ(table.rowForSerial("S1")->fields,
              (std::vector<std::pair<QString, QString>>{{"Parameter: Identifikation", "Herr A"}}));
    EXPECT_FALSE(table.rowForSerial("S3"));

    EXPECT_FALSE(tableOf("Seriennummer;Parameter: Identifikation\nS1;A\nS1;B\n", table, error));
    EXPECT_EQ(error, formatText(20755, {"S1"}));
    EXPECT_FALSE(tableOf("Parameter: Identität\nA\n", table, error));
    EXPECT_EQ(error, formatText(20740, {"Parameter: Identität"}));
    bool unreadable = false;
    EXPECT_FALSE(table.load(dir.filePath("missing.csv"), error, &unreadable));
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(error.startsWith(formatText(20770, {QString()}))) << error.toStdString();
    EXPECT_GT(error.size(), formatText(20770, {QString()}).size());  // the system's reason follows

    // A row whose value a check refuses is named with its field.
    ASSERT_TRUE(tableOf("Parameter: Identifikation;Parameter: PIN code\nHaus 1;1234\nHaus 2;12\n", table, error));
    auto e = openedRich();
    EXPECT_FALSE(applyUnitRow(e->form, e->editor, *table.row(1)));
    EXPECT_EQ(e->form.text("edtIdentification"), "Haus 1");
    const std::optional<FieldRefusal> refusal = applyUnitRow(e->form, e->editor, *table.row(2));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(unitRowRefusal(*table.row(2), *refusal),
              formatText(20759, {2, "Parameter: PIN code", lookupText(15109)}));

    // A NUL or a line break in a field is refused with its row and column, never cut or joined.
    for (const QByteArray& value : {QByteArray("Frau\0Huber", 10), QByteArray("\"Frau\nHuber\"")}) {
        ASSERT_TRUE(tableOf("Parameter: PIN code;Parameter: Identifikation\n1234;Haus 1\n4321;" + value + "\n", table, error));
        const std::optional<FieldRefusal> broken = applyUnitRow(e->form, e->editor, *table.row(2));
        ASSERT_TRUE(broken);
        EXPECT_EQ(unitRowRefusal(*table.row(2), *broken), formatText(20759, {2, "Parameter: Identifikation", lookupText(20771)}));
    }
    // A quote inside an unquoted field arrives as written.
    ASSERT_TRUE(tableOf("Parameter: Identifikation\nFrau \"Hu\"ber\n", table, error));
    EXPECT_FALSE(applyUnitRow(e->form, e->editor, *table.row(1)));
    EXPECT_EQ(e->form.text("edtIdentification"), "Frau \"Hu\"ber");
}
