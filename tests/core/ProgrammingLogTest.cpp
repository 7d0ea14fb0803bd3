#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "device/ProgrammingLog.h"
#include "texts/StringTable.h"

using namespace orvo;

// Names that hold the separator, quotes or a line break stay one field each.
TEST(ProgrammingLog, FieldsAreQuotedAsCsvWants) {
    WriteRecord record;
    record.serialNumber = "ORV01624001234";
    record.configuration = QString::fromUtf8("Heim \"Nord\", Stock 2.Orvo");
    record.verified = true;
    record.verifyResult = 5;
    record.differences = {"Ruftypen: Telefonnummer A", "Parameter: Name"};
    record.pinWritten = true;
    record.backupFile = "/home/a/Sicherungen/ORV01624001234/ORV01624001234_2026-03-01_003000.Orvo";
    const QDateTime time(QDate(2026, 3, 1), QTime(0, 30, 5), QTimeZone(3600));
    EXPECT_EQ(QString::fromUtf8(programmingLogLine(record, time)),
              QString::fromUtf8("2026-03-01T00:30:05+01:00,ORV01624001234,\"Heim \"\"Nord\"\", Stock 2.Orvo\","
                                "Fehler 5: beim Zurücklesen abweichend: Ruftypen: Telefonnummer A; Parameter: Name,"
                                "ja,/home/a/Sicherungen/ORV01624001234/ORV01624001234_2026-03-01_003000.Orvo\n"));
}

TEST(ProgrammingLog, EachResultHasItsWords) {
    struct Case {
        int writeResult;
        bool cancelled;
        bool verified;
        int verifyResult;
        const char* text;
    };
    const Case cases[] = {
        {0, false, true, 0, "geschrieben und überprüft"},
        {0, false, false, 0, "geschrieben, nicht überprüft"},
        {1, false, false, 0, "Fehler 1: keine Verbindung mit ORVO"},
        {5, false, false, 0, "Fehler 5: nicht vollständig geschrieben"},
        {5, true, false, 0, "Fehler 5: abgebrochen, nicht vollständig geschrieben"},
        {0, false, true, 4, "Fehler 4: zur Überprüfung nicht vollständig zurückgelesen"},
    };
    for (const Case& c : cases) {
        WriteRecord record;
        record.writeResult = c.writeResult;
        record.cancelled = c.cancelled;
        record.verified = c.verified;
        record.verifyResult = c.verifyResult;
        EXPECT_EQ(writeResultText(record), QString::fromUtf8(c.text));
    }
}

// The header goes into a new file only; what was there stays byte for byte.
TEST(ProgrammingLog, LinesAreAppendedBehindWhatIsThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Schreibprotokoll.csv");
    WriteRecord record;
    record.configuration = "A.Orvo";
    ASSERT_TRUE(appendProgrammingLog(path, record));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    ASSERT_TRUE(appendProgrammingLog(path, record));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray both = file.readAll();
    EXPECT_TRUE(first.startsWith(lookupText(20600).toUtf8() + "," + lookupText(20700).toUtf8() + "\n"));
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_EQ(both.count('\n'), 3);
    EXPECT_FALSE(appendProgrammingLog(dir.path(), record));  // a folder cannot take a line
}
