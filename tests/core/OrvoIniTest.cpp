#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "settings/OrvoIni.h"
#include "form/PlainChoiceList.h"
#include "settings/ValueListSections.h"

using namespace orvo;

namespace {

class OrvoIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ini_.setPath(dir_.filePath("Values.ini"));
    }

    void writeIni(const QByteArray& content) {
        QFile file(ini_.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray readIni() {
        QFile file(ini_.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    OrvoIni ini_;
};

QByteArray numberedKeys(int count) {
    QByteArray section;
    for (int key = 0; key < count; ++key) section += QByteArray::number(key) + "=Entry\r\n";
    return section;
}

}  // namespace

TEST_F(OrvoIniTest, StartsWithTheFileNameOnly) { EXPECT_EQ(OrvoIni().path(), "Values.ini"); }

TEST_F(OrvoIniTest, ReadStringGivesEmptyTextForAnythingMissing) {
    EXPECT_EQ(ini_.readString("Setup", "Version"), "");
    writeIni("[Setup]\r\nVersion = \"2.1\"\r\n");
    EXPECT_EQ(ini_.readString("setup", "VERSION"), "2.1");
    EXPECT_EQ(ini_.readString("Setup", "ConfigDirectory"), "");
    EXPECT_EQ(ini_.readString("Print", "Version"), "");
    EXPECT_FALSE(ini_.hasSection("Print"));
    EXPECT_TRUE(ini_.hasSection("SETUP"));
}

TEST_F(OrvoIniTest, WriteStringCreatesOrChangesOneLine) {
    ASSERT_TRUE(ini_.writeString("Setup", "ConfigDirectory", "/data/Orvo"));
    EXPECT_EQ(readIni(), "[Setup]\r\nConfigDirectory=/data/Orvo\r\n");

    writeIni("; shipped list\r\n[Sequence]\r\n0=Aus\r\n\r\n[Setup]\r\nConfigDirectory=/old\r\n");
    ASSERT_TRUE(ini_.writeString("setup", "configdirectory", "/new"));
    EXPECT_EQ(readIni(),
              "; shipped list\r\n[Sequence]\r\n0=Aus\r\n\r\n[Setup]\r\nConfigDirectory=/new\r\n");
    EXPECT_EQ(ini_.readString("Setup", "ConfigDirectory"), "/new");
}

TEST_F(OrvoIniTest, WriteStringFailsWithoutTouchingAFileItCannotRead) {
    ini_.setPath(dir_.path());  // a directory: exists, but cannot be read as a file
    EXPECT_FALSE(ini_.writeString("Setup", "Version", "1"));
    ini_.setPath(dir_.filePath("no-such-dir/Values.ini"));
    EXPECT_FALSE(ini_.writeString("Setup", "Version", "1"));
}

TEST_F(OrvoIniTest, FillListFollowsTheNumberedKeys) {
    struct Case {
        const char* name;
        QByteArray section;
        int bound;
        QStringList entries;
        std::vector<int32_t> codes;  // with the end mark
    };
    const Case cases[] = {
        {"ends at <END>", "0=Aus\r\n1=Ein\r\n2=<END>\r\n3=Nie\r\n", 10, {"Aus", "Ein"},
         {0, 1, 999}},
        {"gaps between keys", "0=A\r\n3=B\r\n7=C\r\n8=<END>\r\n", 10, {"A", "B", "C"},
         {0, 3, 7, 999}},
        {"<EMPTY> passed over", "0=A\r\n1=<EMPTY>\r\n2=C\r\n3=<END>\r\n", 10, {"A", "C"},
         {0, 2, 999}},
        {"stops at the bound", numberedKeys(15), 12, QStringList(12, "Entry"),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 999}},
        // No <END>: key 998 is the last one read, 999 being the end mark.
        {"stops at the key limit", "5=a\r\n998=b\r\n999=c\r\n1000=d\r\n", 10, {"a", "b"},
         {5, 998, 999}},
        {"texts trimmed and unquoted", " 0 = \" Aus \" \r\n1=<end>\r\n2=<END>\r\n", 10,
         {" Aus ", "<end>"}, {0, 1, 999}},
        {"no entries", "0=<EMPTY>\r\n1=<END>\r\n", 10, {}, {999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni("[Other]\r\n0=X\r\n[Sequence]\r\n" + c.section + "[Protocol]\r\n0=Y\r\n");
        PlainChoiceList list;
        list.addEntry("stale");
        CodeMap codes(12);

        EXPECT_EQ(ini_.fillList(list, "SEQUENCE", codes, c.bound), c.entries.size());
        EXPECT_EQ(list.entries(), c.entries);
        EXPECT_EQ(codes.withEndMark(), c.codes);
        EXPECT_EQ(list.selectedPosition(), c.entries.isEmpty() ? -1 : 0);
    }
}

TEST_F(OrvoIniTest, FillListWithoutSectionLeavesTheListEmptyAndTheMapAlone) {
    PlainChoiceList list;
    CodeMap codes(10);
    ASSERT_EQ(OrvoIni::addEntry(list, "Minuten", codes, 4), 0);
    for (const QByteArray& file : {QByteArray(), QByteArray("[AlarmType]\r\n0=Notruf\r\n")}) {
        if (!file.isEmpty()) writeIni(file);
        EXPECT_EQ(ini_.fillList(list, "Protocol", codes, 10), 0);
        EXPECT_EQ(list.entryCount(), 0);
        EXPECT_EQ(list.selectedPosition(), -1);
        EXPECT_EQ(codes.withEndMark(), (std::vector<int32_t>{4, 999}));
    }
}

TEST_F(OrvoIniTest, FillListNeverOverrunsTheCodeMap) {
    writeIni("[AlarmType]\r\n" + numberedKeys(20));
    PlainChoiceList list;
    CodeMap codes(5);
    EXPECT_EQ(ini_.fillList(list, "AlarmType", codes, 256), 5);
    EXPECT_EQ(list.entryCount(), 5);
}

TEST_F(OrvoIniTest, CodesAndPositionsOfASparseList) {
    writeIni("[Protocol]\r\n0=Sprache\r\n3=SMS\r\n7=Daten\r\n8=<END>\r\n");
    PlainChoiceList list;
    CodeMap codes(10);
    ASSERT_EQ(ini_.fillList(list, "Protocol", codes, 10), 3);

    // Apply: a stored code selects its entry, an unknown one selects nothing.
    list.selectPosition(OrvoIni::codeToPosition(codes, 7));
    EXPECT_EQ(list.selectedPosition(), 2);
    list.selectPosition(OrvoIni::codeToPosition(codes, 5));
    EXPECT_EQ(list.selectedPosition(), -1);
    EXPECT_EQ(OrvoIni::codeToPosition(codes, CodeMap::kEndMark), -1);

    // Collect: a list without selection, or a position past the entries, stores 0.
    const std::pair<int, int32_t> positions[] = {{-1, 0}, {0, 0}, {1, 3}, {2, 7}, {3, 0}, {50, 0}};
    for (const auto& [position, code] : positions)
        EXPECT_EQ(OrvoIni::positionToCode(codes, position), code) << "position " << position;
}

TEST_F(OrvoIniTest, AddEntryRefusesCodesItCannotHold) {
    PlainChoiceList list;
    CodeMap codes(2);
    list.addEntry("stale");
    EXPECT_EQ(OrvoIni::addEntry(list, "Minuten", codes, 0), -1);  // list and map out of step
    OrvoIni::clearList(list, codes);
    EXPECT_EQ(list.entryCount(), 0);

    EXPECT_EQ(OrvoIni::addEntry(list, "Minuten", codes, 0), 0);
    EXPECT_EQ(OrvoIni::addEntry(list, "Doppelt", codes, 0), -1);
    EXPECT_EQ(OrvoIni::addEntry(list, "Endmarke", codes, CodeMap::kEndMark), -1);
    EXPECT_EQ(OrvoIni::addEntry(list, "Stunden", codes, 1), 1);
    EXPECT_EQ(OrvoIni::addEntry(list, "Voll", codes, 2), -1);
    EXPECT_EQ(list.entries(), (QStringList{"Minuten", "Stunden"}));
    EXPECT_EQ(codes.withEndMark(), (std::vector<int32_t>{0, 1, 999}));

    OrvoIni::clearList(list, codes);
    EXPECT_EQ(codes.withEndMark(), (std::vector<int32_t>{999}));
}

TEST(ValueListSections, NamesEveryListOfAFamily) {
    const auto& sequence = kValueListSections[1];
    ASSERT_STREQ(sequence.section, "Sequence");
    const QStringList groups = valueListNames(sequence);
    ASSERT_EQ(groups.size(), 12);
    EXPECT_EQ(groups.front(), "cbbxAlarmTypeGroup_0");
    EXPECT_EQ(groups.back(), "cbbxAlarmTypeGroup_B");
    EXPECT_EQ(valueListNames(kValueListSections.back()), QStringList{"cbbxMdAlertsWhen"});
}

TEST_F(OrvoIniTest, ReadsSeeTheFileAsItIsNowThoughItIsReadOnce) {
    writeIni("[Setup]\r\nKey=1\r\n");
    EXPECT_EQ(ini_.readString("Setup", "Key"), "1");
    // Changed by another program: same size, a later modification time.
    writeIni("[Setup]\r\nKey=2\r\n");
    QFile file(ini_.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(ini_.readString("Setup", "Key"), "2");
    writeIni("[Setup]\r\nKey=three\r\n");  // another size
    EXPECT_EQ(ini_.readString("Setup", "Key"), "three");
    ASSERT_TRUE(ini_.writeString("Setup", "Key", "4"));
    EXPECT_EQ(ini_.readString("Setup", "Key"), "4");
    ASSERT_TRUE(QFile::remove(ini_.path()));
    EXPECT_EQ(ini_.readString("Setup", "Key"), "");
    EXPECT_FALSE(ini_.hasSection("Setup"));
}
