#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "device/ProgrammingLog.h"
#include "support/FileSizeLimit.h"

using namespace orvo;
using orvo::testing::FileSizeLimit;

namespace {

const QDateTime kTime(QDate(2026, 3, 1), QTime(0, 30, 5), QTimeZone(3600));

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A log file in a fresh folder, and the record of a write of A.Orvo.
class ProgrammingLogFile : public ::testing::Test {
protected:
    ProgrammingLogFile() { record.configuration = "A.Orvo"; }

    QTemporaryDir dir;
    const QString path = dir.filePath("Schreibprotokoll.csv");
    WriteRecord record;
};

}  // namespace

// Separated by ';' (the German spreadsheet default); names that hold the separator, quotes or
// a line break stay one field each.
TEST(ProgrammingLog, FieldsAreSeparatedAndQuotedForASpreadsheet) {
    WriteRecord record;
    record.serialNumber = "ORV01624001234";
    record.configuration = QString::fromUtf8("Heim \"Nord\"; Stock 2.Orvo");
    record.verified = true;
    record.verifyResult = kWriteIncomplete;
    record.differences = {"Ruftypen: Telefonnummer A", "Parameter: Name"};
    record.pinWritten = true;
    record.backupFile = "/home/a/Sicherungen/ORV01624001234/ORV01624001234_2026-03-01_003000.Orvo";
    EXPECT_EQ(QString::fromUtf8(programmingLogLine(record, kTime)),
              QString::fromUtf8("2026-03-01T00:30:05+01:00;ORV01624001234;\"Heim \"\"Nord\"\"; Stock 2.Orvo\";"
                                "\"Fehler 5: beim Zurücklesen abweichend: Ruftypen: Telefonnummer A; Parameter: Name\";"
                                "ja;/home/a/Sicherungen/ORV01624001234/ORV01624001234_2026-03-01_003000.Orvo\n"));
    EXPECT_EQ(programmingLogHeader(),
              QByteArray("\xEF\xBB\xBFZeit;Seriennummer;Konfiguration;Ergebnis;PIN geschrieben;Sicherung\n"));
}

// A serial number comes from the unit and a file name from anyone: nothing may reach a
// spreadsheet as a formula.
TEST(ProgrammingLog, FieldsThatWouldReadAsFormulasBecomeText) {
    const struct {
        const char* given;
        const char* written;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+49 30 1234", "'+49 30 1234"},
        {"-1.Orvo", "'-1.Orvo"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"\tTab.Orvo", "'\tTab.Orvo"},
        {"\rCR.Orvo", "\"'\rCR.Orvo\""},
        {"Heim-1+2=3.Orvo", "Heim-1+2=3.Orvo"},
    };
    for (const auto& c : cases) {
        WriteRecord record;
        record.serialNumber = c.given;
        record.configuration = c.given;
        const QList<QByteArray> fields = programmingLogLine(record, kTime).chopped(1).split(';');
        ASSERT_GE(fields.size(), 3) << c.given;
        EXPECT_EQ(fields[1], c.written) << c.given;
        EXPECT_EQ(fields[2], c.written) << c.given;
    }
}

TEST(ProgrammingLog, EachResultHasItsWords) {
    struct Case {
        LinkResult writeResult;
        bool cancelled;
        bool verified;
        LinkResult verifyResult;
        const char* text;
    };
    const Case cases[] = {
        {kLinkOk, false, true, kLinkOk, "geschrieben und überprüft"},
        {kLinkOk, false, false, kLinkOk, "geschrieben, nicht überprüft"},
        {kNoLink, false, false, kLinkOk, "Fehler 1: keine Verbindung mit ORVO"},
        {kWriteIncomplete, false, false, kLinkOk, "Fehler 5: nicht vollständig geschrieben"},
        {kWriteIncomplete, true, false, kLinkOk, "Fehler 5: abgebrochen, nicht vollständig geschrieben"},
        {kLinkOk, false, true, kReadIncomplete, "Fehler 4: zur Überprüfung nicht vollständig zurückgelesen"},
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

// The header goes into a new file only; what was there stays byte for byte, and a last line
// cut off by an earlier crash does not swallow the new one.
TEST_F(ProgrammingLogFile, LinesAreAppendedBehindWhatIsThere) {
    ASSERT_TRUE(appendProgrammingLog(path, record));
    const QByteArray first = fileBytes(path);
    EXPECT_TRUE(first.startsWith(programmingLogHeader()));
    ASSERT_TRUE(appendProgrammingLog(path, record));
    const QByteArray both = fileBytes(path);
    EXPECT_TRUE(both.startsWith(first));
    const QByteArray added = both.mid(first.size());
    EXPECT_TRUE(added.endsWith(";A.Orvo;geschrieben, nicht überprüft;nein;\n")) << added.constData();
    EXPECT_EQ(added.count('\n'), 1) << "one line, no second header";

    writeBytes(path, "earlier;cut off");
    ASSERT_TRUE(appendProgrammingLog(path, record));
    const QList<QByteArray> lines = fileBytes(path).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "earlier;cut off");
    EXPECT_TRUE(lines[1].endsWith(";A.Orvo;geschrieben, nicht überprüft;nein;"));

    QString error;
    EXPECT_FALSE(appendProgrammingLog(dir.path(), record, &error));  // a folder cannot take a line
    EXPECT_EQ(error, QString::fromLocal8Bit(strerror(EISDIR)));
}

// On a full disk the line goes in whole or not at all, and the reason is the system's.
TEST_F(ProgrammingLogFile, AFullDiskLeavesTheLogAsItWas) {
    ASSERT_TRUE(appendProgrammingLog(path, record));
    const QByteArray before = fileBytes(path);
    QString error;
    {
        const FileSizeLimit limit(rlim_t(before.size() + 20));  // room for part of a line only
        EXPECT_FALSE(appendProgrammingLog(path, record, &error));
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(fileBytes(path), before);
    ASSERT_TRUE(appendProgrammingLog(path, record)) << "room again: the next line goes in whole";
    EXPECT_EQ(fileBytes(path).count('\n'), 3);
}

// Two programs starting a new log at once: each waits for the other's lock, and the header is
// written once.
TEST_F(ProgrammingLogFile, TwoProgramsStartingANewLogWriteTheHeaderOnce) {
    // This process takes the lock first, as a third program starting the log would.
    const int held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    pid_t writers[2];
    for (pid_t& writer : writers) {
        writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(held);  // the lock belongs to the open file, which the copy would share
            _exit(appendProgrammingLog(path, record) ? 0 : 1);
        }
    }
    usleep(300 * 1000);
    EXPECT_EQ(fileBytes(path), QByteArray()) << "nobody wrote while the lock was held";
    ::close(held);
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QByteArray log = fileBytes(path);
    EXPECT_TRUE(log.startsWith(programmingLogHeader()));
    EXPECT_EQ(log.count(programmingLogHeader()), 1);
    EXPECT_EQ(log.count('\n'), 3);
}
