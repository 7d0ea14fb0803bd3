#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "settings/SettingsFile.h"

using namespace orvo;

namespace {

// Windows-1252 bytes: 0xC4 'Ä', 0xF6 'ö', 0xDF 'ß', 0x80 '€'.
const QByteArray kReadFixture(
    "; value lists\n"
    "[AlarmType]\n"
    "0=Notruf\n"
    "  1 =  Taste  \n"
    "KEY2=\"  quoted  \"\n"
    "3='single'\n"
    "4=\"mismatched'\n"
    "5=a;b,c\\d %1\n"
    "6=\n"
    "7=\xC4rger \xF6\xDF \x80\n"
    "0=later duplicate\n"
    "no equals sign\n"
    "[ alarmtype ]\n"
    "8=second section of the same name\n"
    "[Print]\n"
    "LogoName = logo.bmp\n"
    "#Hidden=1\n"
    ";Hidden2=1\n");

QByteArray utf8Bom() { return QByteArray("\xEF\xBB\xBF"); }

}  // namespace

TEST(SettingsFile, ReadsWithWindowsConventions) {
    const SettingsFile file = SettingsFile::fromBytes(kReadFixture);
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"AlarmType", "0", "Notruf"},
        {"alarmtype", "1", "Taste"},
        {"ALARMTYPE", "key2", "  quoted  "},
        {"AlarmType", "3", "single"},
        {"AlarmType", "4", "\"mismatched'"},
        {"AlarmType", "5", "a;b,c\\d %1"},
        {"AlarmType", "6", ""},
        {"AlarmType", "7", QString::fromUtf8("Ärger öß €")},
        {"AlarmType", "8", std::nullopt},  // only the first section of a name counts
        {"AlarmType", "no equals sign", std::nullopt},
        {"print", "LOGONAME", "logo.bmp"},
        {"Print", "#Hidden", std::nullopt},
        {"Print", ";Hidden2", std::nullopt},
        {"Missing", "0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(file.value(c.section, c.key), c.expected);
    }
    EXPECT_TRUE(file.hasSection("PRINT"));
    EXPECT_FALSE(file.hasSection("Setup"));
    EXPECT_EQ(file.toBytes(), kReadFixture);
}

TEST(SettingsFile, SectionValuesKeepTheFirstOfEachKey) {
    const auto values = SettingsFile::fromBytes(kReadFixture).sectionValues("alarmTYPE");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->value("0"), "Notruf");
    EXPECT_EQ(values->value("key2"), "  quoted  ");
    EXPECT_FALSE(values->contains("8"));
    EXPECT_FALSE(SettingsFile::fromBytes(kReadFixture).sectionValues("Setup").has_value());
}

TEST(SettingsFile, WritingOneKeyKeepsEveryOtherByte) {
    const QByteArray crlf("; head\r\n[A]\r\n0 = alt ; no comment\r\n# note\r\n\r\n[B]\r\n0=x\r\n");
    struct Case {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        QString value;
        QByteArray after;
    };
    const Case cases[] = {
        {"existing key, spacing kept", crlf, "a", "0", "neu",
         "; head\r\n[A]\r\n0 = neu\r\n# note\r\n\r\n[B]\r\n0=x\r\n"},
        {"new key after the section's last key", crlf, "A", "1", "neu",
         "; head\r\n[A]\r\n0 = alt ; no comment\r\n1=neu\r\n# note\r\n\r\n[B]\r\n0=x\r\n"},
        {"new section at the end", crlf, "C", "k", "v",
         "; head\r\n[A]\r\n0 = alt ; no comment\r\n# note\r\n\r\n[B]\r\n0=x\r\n\r\n[C]\r\nk=v\r\n"},
        {"section without keys", "[A]\n[B]\n", "A", "0", "v", "[A]\n0=v\n[B]\n"},
        {"last line without ending", "[A]\n0=x", "A", "1", "y", "[A]\n0=x\n1=y\n"},
        {"key spelling of the file kept", "[Setup]\r\nConfigDirectory=/old\r\n", "SETUP",
         "configdirectory", "/new", "[Setup]\r\nConfigDirectory=/new\r\n"},
        {"empty file", "", "Setup", "Version", "1.0", "[Setup]\r\nVersion=1.0\r\n"},
        {"Windows-1252", "[A]\r\n0=\xE4\r\n", "A", "1", QString::fromUtf8("Größe €"),
         "[A]\r\n0=\xE4\r\n1=Gr\xF6\xDF" "e \x80\r\n"},
        {"UTF-8 with BOM", utf8Bom() + "[A]\n0=\xC3\xA4\n", "A", "1", QString::fromUtf8("ü"),
         utf8Bom() + "[A]\n0=\xC3\xA4\n1=\xC3\xBC\n"},
        {"UTF-8 without BOM stays so", "[A]\n0=\xC3\xA4\n", "A", "1", QString::fromUtf8("日本"),
         "[A]\n0=\xC3\xA4\n1=\xE6\x97\xA5\xE6\x9C\xAC\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile file = SettingsFile::fromBytes(c.before);
        ASSERT_TRUE(file.setValue(c.section, c.key, c.value));
        EXPECT_EQ(file.toBytes(), c.after);
        EXPECT_EQ(SettingsFile::fromBytes(file.toBytes()).value(c.section, c.key), c.value);
    }
}

// A file without a byte order mark is UTF-8 when its bytes are valid UTF-8 and not all ASCII (as
// an editor on Linux writes it); anything else is the Windows code page.
TEST(SettingsFile, EncodingWithoutMarkFollowsTheBytes) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString value;
    } cases[] = {
        {"UTF-8", "[A]\n0=R\xC3\xBC" "ckruf\n", QString::fromUtf8("Rückruf")},
        {"Windows-1252", "[A]\n0=R\xFC" "ckruf\n", QString::fromUtf8("Rückruf")},
        {"UTF-8 but for one byte", "[A]\n0=R\xC3\xBC" "ckruf\n1=\xE4\n", QString::fromUtf8("RÃ¼ckruf")},
        {"ASCII", "[A]\n0=Rueckruf\n", "Rueckruf"},
        {"BOM", utf8Bom() + "[A]\n0=R\xC3\xBC" "ckruf\n", QString::fromUtf8("Rückruf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsFile::fromBytes(c.bytes).value("A", "0"), c.value);
        EXPECT_EQ(SettingsFile::fromBytes(c.bytes).toBytes(), c.bytes);
    }
}

TEST(SettingsFile, ValuesReadBackAsWritten) {
    const QString values[] = {
        " padded ", "\"quoted\"", "'single'", "\"", "' and \"", "a;b,c\\d", "", "   ",
        QString::fromUtf8("Prüfung €"),
    };
    for (const QByteArray& start : {QByteArray("[A]\r\n0=old\r\n"), QByteArray()}) {
        for (const QString& value : values) {
            SCOPED_TRACE(value.toStdString());
            SettingsFile file = SettingsFile::fromBytes(start);
            ASSERT_TRUE(file.setValue("A", "0", value));
            EXPECT_EQ(SettingsFile::fromBytes(file.toBytes()).value("A", "0"), value);
        }
    }
}

TEST(SettingsFile, RefusesWritesThatWouldCorruptTheFile) {
    const QByteArray before("[A]\r\n0=x\r\n");
    struct Case {
        const char* name;
        QString section;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"value with line feed", "A", "0", "a\nb"},
        {"value with carriage return", "A", "0", "a\rb"},
        {"value with NUL", "A", "0", QString("a") + QChar(0)},
        {"value outside Windows-1252", "A", "0", QString::fromUtf8("日本")},
        {"empty section", "", "0", "v"},
        {"section with bracket", "A]x", "0", "v"},
        {"empty key", "A", "  ", "v"},
        {"key with equals sign", "A", "a=b", "v"},
        {"key like a section", "A", "[B", "v"},
        {"key like a comment", "A", ";k", "v"},
        {"key with line break", "A", "k\nl", "v"},
        // Its Windows-1252 bytes C3 A4 are UTF-8 for "ä": the file would read as UTF-8 after.
        {"value whose code-page bytes read as UTF-8", "A", "0", QString::fromUtf8("Ã¤")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile file = SettingsFile::fromBytes(before);
        EXPECT_FALSE(file.setValue(c.section, c.key, c.value));
        EXPECT_EQ(file.toBytes(), before);
    }
    SettingsFile utf8 = SettingsFile::fromBytes(utf8Bom() + "[A]\n");
    EXPECT_TRUE(utf8.setValue("A", "0", QString::fromUtf8("日本")));
}

TEST(SettingsFile, LoadsAndSavesFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Values.ini");

    SettingsFile file;
    EXPECT_EQ(file.load(path), SettingsFile::LoadResult::Missing);
    ASSERT_TRUE(file.setValue("Setup", "Version", "1"));
    ASSERT_TRUE(file.save(path));

    SettingsFile reread;
    ASSERT_EQ(reread.load(path), SettingsFile::LoadResult::Loaded);
    EXPECT_EQ(reread.value("setup", "version"), "1");

    EXPECT_EQ(reread.load(dir.path()), SettingsFile::LoadResult::Unreadable);
    EXPECT_FALSE(reread.hasSection("Setup"));
    EXPECT_FALSE(file.save(dir.filePath("missing/Values.ini")));
}
