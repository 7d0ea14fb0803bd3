// The names and the list of the backups kept before each write.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "unit/UnitBackup.h"

using namespace orvo;

namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList namesOf(const QList<BackupEntry>& backups) {
    QStringList names;
    for (const BackupEntry& backup : backups) names << QFileInfo(backup.path).fileName();
    return names;
}

}  // namespace

// A serial number becomes one folder name, whatever the unit sent.
TEST(UnitBackup, SerialNumbersMakeSafeFolderNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"ORV01624001234", "ORV01624001234"},
        {"AB/CD 12\\x", "AB_CD_12_x"},
        {"", "unbekannt"},
        {"..", "unbekannt"},
        {" R24-S.1 ", "R24-S.1"},
    };
    for (const auto& [serial, name] : cases) EXPECT_EQ(serialForFileName(serial), QString(name)) << serial;
}

// The name carries the unit and the local time; a second backup of the same second is kept
// beside the first, never over it.
TEST(UnitBackup, NewNamesNeverReplaceABackup) {
    QTemporaryDir root;
    const QDateTime time(QDate(2026, 12, 13), QTime(7, 5, 9));
    QString error;
    // Each name is taken as it is given: the next call, as another program's would, gets the next.
    const QString first = newBackupPath(root.path(), "ORV01624001234", time, error);
    EXPECT_EQ(first, root.filePath("ORV01624001234/ORV01624001234_2026-12-13_070509.Orvo"));
    EXPECT_TRUE(QFileInfo::exists(first));
    const QString second = newBackupPath(root.path(), "ORV01624001234", time, error);
    EXPECT_EQ(second, root.filePath("ORV01624001234/ORV01624001234_2026-12-13_070509-2.Orvo"));
    EXPECT_EQ(QFileInfo(newBackupPath(root.path(), "ORV01624001234", time, error)).fileName(),
              "ORV01624001234_2026-12-13_070509-3.Orvo");
    // A folder that cannot be made gives no name and says why.
    touch(root.filePath("file"));
    EXPECT_TRUE(newBackupPath(root.filePath("file"), "ORV01624001234", time, error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// One unit's backups newest first; every unit's grouped by serial number; files that are no
// backup of the folder's unit are left out.
TEST(UnitBackup, ListsNewestFirstByUnit) {
    QTemporaryDir dir;
    const QString root = dir.filePath("Sicherungen");
    touch(root + "/B2/B2_2026-01-02_080000.Orvo");
    touch(root + "/B2/B2_2026-03-01_120000.Orvo");
    touch(root + "/B2/B2_2026-03-01_120000-2.Orvo");
    touch(root + "/B2/B2_2025-12-31_235959.Orvo");
    touch(root + "/A1/A1_2026-02-01_000000.Orvo");
    touch(root + "/A1/notes.txt");
    touch(root + "/A1/B2_2026-02-02_000000.Orvo");  // another unit's name in A1's folder
    touch(root + "/A1/A1_2026-13-01_000000.Orvo");  // no such month
    touch(root + "/A1/A1_2026-02-01.Orvo");

    const QList<BackupEntry> b2 = listBackups(root, "B2");
    EXPECT_EQ(namesOf(b2), (QStringList{"B2_2026-03-01_120000-2.Orvo", "B2_2026-03-01_120000.Orvo",
                                       "B2_2026-01-02_080000.Orvo", "B2_2025-12-31_235959.Orvo"}));
    ASSERT_EQ(b2.size(), 4);
    EXPECT_EQ(b2[2].serial, "B2");
    EXPECT_EQ(b2[2].time, QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    EXPECT_EQ(b2[2].path, root + "/B2/B2_2026-01-02_080000.Orvo");

    EXPECT_EQ(namesOf(listBackups(root)),
              (QStringList{"A1_2026-02-01_000000.Orvo", "B2_2026-03-01_120000-2.Orvo", "B2_2026-03-01_120000.Orvo",
                           "B2_2026-01-02_080000.Orvo", "B2_2025-12-31_235959.Orvo"}));
    EXPECT_TRUE(listBackups(root, "C3").isEmpty());
    EXPECT_TRUE(listBackups(dir.filePath("none")).isEmpty());
}
