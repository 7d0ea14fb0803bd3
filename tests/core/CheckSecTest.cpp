#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "startup/CheckSec.h"
#include "startup/PasswordFile.h"

using namespace orvo;

namespace {

class CheckSecTest : public ::testing::Test {
protected:
    void SetUp() override { store.open(dir.filePath("OrvoLng.tbl")); }

    QByteArray fileBytes() const {
        QFile file(store.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void replaceFileBytes(const QByteArray& bytes) {
        QFile file(store.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    CheckSec store;
};

}  // namespace

TEST_F(CheckSecTest, LoginLevelsFollowTheHighestMatchingSlot) {
    EXPECT_EQ(store.check("7049"), 0) << "no file: every slot is empty";
    for (int slot = 2; slot <= 5; ++slot) EXPECT_TRUE(store.isEmpty(slot));
    ASSERT_TRUE(store.writePassword("7049", 2));
    ASSERT_TRUE(store.writePassword("tekno", 5));
    EXPECT_EQ(store.check("7049"), 2);
    EXPECT_EQ(store.check("tekno"), 5);
    EXPECT_EQ(store.check("TEKNO"), 0) << "case counts";
    EXPECT_EQ(store.check(""), 0);
    ASSERT_TRUE(store.writePassword("same", 4));
    ASSERT_TRUE(store.writePassword("same", 2));
    EXPECT_EQ(store.check("same"), 4);
    ASSERT_TRUE(store.writePassword("same", 5));
    EXPECT_EQ(store.check("same"), 5);
}

TEST_F(CheckSecTest, StoresSaltedHashesOnlyForItsOwnerToRead) {
    ASSERT_TRUE(store.writePassword("tekno", 2));
    EXPECT_EQ(QFile::permissions(store.path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "created for the owner alone, whatever the umask";
    ASSERT_TRUE(store.writePassword("tekno", 5));
    const QByteArray file = fileBytes();
    EXPECT_TRUE(file.startsWith("Language Table\r\n"));
    EXPECT_FALSE(file.contains("tekno"));
    const auto record = [&](int slot) { return file.mid(passwordfile::slotOffset(slot), passwordfile::kRecordSize); };
    EXPECT_NE(record(2), record(5)) << "each hash has its own salt";
}

TEST_F(CheckSecTest, AnEmptyPasswordIsAPasswordOfItsOwn) {
    ASSERT_TRUE(store.writePassword("", 2));
    EXPECT_FALSE(store.isEmpty(2));
    EXPECT_EQ(store.check(""), 2);
    EXPECT_EQ(store.check("x"), 0);
}

TEST_F(CheckSecTest, DamagedOrForeignFilesReadAsEmptySlots) {
    ASSERT_TRUE(store.writePassword("7049", 2));
    ASSERT_TRUE(store.writePassword("tekno", 5));
    QByteArray file = fileBytes();
    file[passwordfile::slotOffset(2) + 20] = char(file[passwordfile::slotOffset(2) + 20] ^ 0x01);
    replaceFileBytes(file);
    EXPECT_TRUE(store.isEmpty(2));
    EXPECT_EQ(store.check("7049"), 0);
    EXPECT_EQ(store.check("tekno"), 5) << "the other slots stay usable";

    replaceFileBytes(QByteArray("Language Table\r\n") + QByteArray(693, 'x'));  // the old 709-byte layout
    for (int slot = 2; slot <= 5; ++slot) EXPECT_TRUE(store.isEmpty(slot));
    ASSERT_TRUE(store.writePassword("7049", 2)) << "a foreign file is started afresh";
    EXPECT_EQ(store.check("7049"), 2);
}

TEST_F(CheckSecTest, OnlySlotsTwoToFiveExist) {
    for (int slot : {0, 1, 6, -1}) {
        EXPECT_FALSE(store.writePassword("abcd", slot)) << slot;
        EXPECT_TRUE(store.isEmpty(slot)) << slot;
        EXPECT_FALSE(store.slotMatches("abcd", slot)) << slot;
    }
    EXPECT_FALSE(QFile::exists(store.path()));
}

TEST_F(CheckSecTest, DuplicateTestLooksAtTheOtherUserSlots) {
    ASSERT_TRUE(store.writePassword("7049", 2));
    ASSERT_TRUE(store.writePassword("x123", 3));
    ASSERT_TRUE(store.writePassword("four", 4));
    EXPECT_TRUE(store.isUsedElsewhere("7049", 5));
    EXPECT_TRUE(store.isUsedElsewhere("x123", 2));
    EXPECT_FALSE(store.isUsedElsewhere("7049", 2)) << "its own slot does not count";
    EXPECT_FALSE(store.isUsedElsewhere("four", 5)) << "slot 4 is not a user slot";
    EXPECT_FALSE(store.isUsedElsewhere("7049", 4));
}

TEST_F(CheckSecTest, MasterPasswordsComeFromTheirSettingOnly) {
    EXPECT_EQ(store.check("master"), 0);
    store.setMasterHashes(QString::fromLatin1(passwordfile::hashPassword("m4")),
                          QString::fromLatin1(passwordfile::hashPassword("m5")));
    EXPECT_EQ(store.check("m4"), 4);
    EXPECT_EQ(store.check("m5"), 5);
    store.setMasterHashes("not a hash", "");
    EXPECT_EQ(store.check("not a hash"), 0) << "a setting that is no hash matches nothing";
    EXPECT_EQ(store.check(""), 0);
}

TEST(PasswordFile, Crc8OfTheStoredRecordsUsesPolynomialA6) {
    EXPECT_EQ(passwordfile::crc8(QByteArray()), 0);
    EXPECT_EQ(passwordfile::crc8(QByteArray(1, '\x01')), 0xA6);
    // A changed byte changes the check byte.
    EXPECT_NE(passwordfile::crc8("tekno"), passwordfile::crc8("tekn0"));
}
