// The ZIB import on the headless editor with the shipped template and value lists: what the
// editor holds afterwards, and the values it cannot hold as converted.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "form/HeadlessForm.h"
#include "import/ZibImport.h"
#include "import/ZibValueLists.h"
#include "model/ConfigBuffer.h"
#include "settings/OrvoIni.h"
#include "support/ScriptedPrompts.h"

using namespace orvo;

namespace {

const QString kDataDir = QStringLiteral(ORVO_DATA_DIR);

QByteArray cleanZib() {
    QByteArray zib(kZibSettingsSize, '\0');
    for (int offset = 16; offset < 112; ++offset) zib[offset] = char(0xAA);
    return zib;
}

class ZibImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.fillLists(kDataDir + "/Values.i");
        OrvoIni ini;
        ini.setPath(kDataDir + "/Values.i");
        alarmTypes = alarmTypesWithText(ini);
    }

    HeadlessForm form;
    ScriptedPrompts prompts;
    ConfigurationEditor editor{form, prompts};
    ConfigBuffer buffer;
    ZibAlarmTypes alarmTypes;
};

}  // namespace

TEST_F(ZibImportTest, ShippedTemplateTakesACleanFile) {
    ASSERT_TRUE(loadZibTemplate(editor, buffer, kDataDir + "/DefaultZibImport.N"));
    EXPECT_TRUE(buffer.image().isUnchanged());
    QByteArray zib = cleanZib();
    zib[0] = char(0x12);
    zib[1] = char(0x34);
    zib.replace(16, 3, QByteArray("\x01\x71\x2A", 3));
    zib[128] = 1;
    zib[168] = 3;
    zib[192] = 24;

    const ZibImportResult result = importZib(editor, buffer, zib, alarmTypes);
    EXPECT_TRUE(result.accepted) << result.notKept.join('\n').toStdString();
    EXPECT_TRUE(result.messages.isEmpty());
    EXPECT_TRUE(result.notKept.isEmpty());
    // The editor shows the converted values and the configuration counts as changed.
    EXPECT_EQ(form.text("edtRadioPos_0"), "1234");  // stored low byte first
    EXPECT_EQ(form.text("edtTele_A"), "01712");
    EXPECT_EQ(form.text("edtTele_B"), "01712");
    EXPECT_EQ(editor.listCode("cbbxAlarmTypePos_0"), 3);
    EXPECT_EQ(editor.listCode("cbbxAlarmTypeGroup_0"), 1);
    EXPECT_FALSE(buffer.image().isUnchanged());
    // And nothing but what the conversion wrote differs from a second round through the editor.
    const QByteArray collected = buffer.image().bytes();
    ASSERT_TRUE(editor.applyImage(buffer));
    editor.collect(buffer);
    EXPECT_EQ(buffer.image().bytes(), collected);
}

// A converted value the editor cannot show is kept as converted and named, as from a unit.
TEST_F(ZibImportTest, ValuesTheEditorCannotShowAreKeptAndNamed) {
    struct Case { int offset; int value; int fields; QString kept; uint16_t id; QByteArray stored; };
    const Case cases[] = {
        // No sequence 20 in the value lists; the byte serves groups 1 to 3.
        {128, 20, 3, "Wert 20 (nicht in der Werteliste)", 0x0201, QByteArray(1, 20)},
        // The list's end mark has a text but is no alarm type.
        {168, 12, 1, "Wert 12 (nicht in der Werteliste)", 0x0102, QByteArray(1, 12)},
        // Test alarm code 210: ten minutes, where the editor shows whole hours.
        {194, 210, 1, "Gespeicherter Wert 0A (bleibt erhalten)", 0x050E, QByteArray("\x0A\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        ASSERT_TRUE(loadZibTemplate(editor, buffer, kDataDir + "/DefaultZibImport.N"));
        QByteArray zib = cleanZib();
        zib[c.offset] = char(c.value);
        const ZibImportResult result = importZib(editor, buffer, zib, alarmTypes);
        EXPECT_TRUE(result.accepted) << result.notKept.join('\n').toStdString();
        ASSERT_EQ(result.kept.size(), c.fields) << result.kept.join('\n').toStdString();
        for (const QString& line : result.kept) EXPECT_TRUE(line.endsWith(": " + c.kept)) << line.toStdString();
        QByteArray stored;
        buffer.image().readElement(c.id, 0, stored);
        EXPECT_EQ(stored, c.stored);
    }
}

// What the import gives is what the editor writes for the imported values: no byte of the
// template's own texts, sequences or area-tracking receivers survives behind them.
TEST_F(ZibImportTest, ImportedValuesLeaveNothingOfTheTemplateBehindThem) {
    ASSERT_TRUE(loadZibTemplate(editor, buffer, kDataDir + "/DefaultZibImport.N"));
    form.setText("edtTele_A", "0987654321012");
    form.setText("edtTele_B", "0987654321012");
    form.setText("edtSequence_0", "ABCDEFGH");
    // Area tracking to every receiver of sequence 5, which a ZIB file does not reach.
    form.setText("edtSequence_4", "AB");
    editor.lists().selectCode(form, "cbbxProtocol_A", 1);
    editor.lists().selectCode(form, "cbbxProtocol_B", 1);
    editor.lists().selectCode(form, "cbbxAlarmTypeGroup_9", 5);
    editor.lists().selectCode(form, "cbbxAreaTrackingAlarmInOut", 1);
    form.setText("edtAreaTrackingCentrepoint", "47.5,8.5");
    form.setText("edtAreaTrackingRadius", "500");
    form.setText("edtAreaTrackingInterval", "60");
    ConfigBuffer templateBuffer;
    ASSERT_TRUE(editor.collect(templateBuffer));
    ASSERT_TRUE(applyZibTemplate(editor, templateBuffer));
    QByteArray slot;
    ASSERT_TRUE(templateBuffer.image().readElement(0xF004, 0, slot));
    ASSERT_EQ(slot.mid(1, 14), QByteArray("0987654321012", 14));

    QByteArray zib = cleanZib();
    zib.replace(16, 3, QByteArray("\x01\x71\x2A", 3));  // number A: 01712; sequence 1 empty
    const ZibImportResult result = importZib(editor, templateBuffer, zib, alarmTypes);
    EXPECT_TRUE(result.accepted) << result.notKept.join('\n').toStdString();
    EXPECT_TRUE(result.kept.isEmpty()) << result.kept.join('\n').toStdString();

    QByteArray value;
    for (int element : {0, 1}) {
        ASSERT_TRUE(templateBuffer.image().readElement(0x0301, element, value));
        EXPECT_EQ(value, QByteArray("01712") + QByteArray(19, '\0')) << "number " << element + 1;
        ASSERT_TRUE(templateBuffer.image().readElement(0xF004, element, value));
        EXPECT_EQ(value.mid(1, 24), QByteArray("01712") + QByteArray(19, '\0')) << "slot " << element + 1;
    }
    ASSERT_TRUE(templateBuffer.image().readElement(0x0202, 0, value));
    EXPECT_EQ(value, QByteArray(8, '\0'));
}

TEST_F(ZibImportTest, UnusableTemplatesAreRefused) {
    QTemporaryDir folder;
    QFile source(kDataDir + "/DefaultZibImport.N");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const QString cut = folder.filePath("cut.Orvo");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(whole.left(600));
    out.close();
    const QString empty = folder.filePath("empty.Orvo");
    QFile(empty).open(QIODevice::WriteOnly);

    for (const QString& path : {folder.filePath("missing.Orvo"), empty, cut}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(loadZibTemplate(editor, buffer, path));
    }
}
