#pragma once
// The programming log: one line for every write to a unit (time, serial number, the
// configuration, the result, whether the PIN went along, the backup taken before), so a service can tell later which
// unit got which configuration. The file is only ever appended to, one whole line at a time.
//
// It is made for the spreadsheets its readers open it with: UTF-8 with a byte order mark,
// fields separated by ';' (the German default), the time in local time with its offset, and
// no field that a spreadsheet would take for a formula.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include "device/LinkResult.h"

namespace orvo {

// What one write did, as far as it got.
struct WriteRecord {
    QString serialNumber;    // empty when the unit did not tell it
    QString configuration;   // the file's name, or the words the report uses for it
    LinkResult writeResult = kLinkOk;  // WriteAll's: kLinkOk, kNoLink or kWriteIncomplete
    bool cancelled = false;  // the user stopped the write
    bool verified = false;   // the read-back ran
    LinkResult verifyResult = kLinkOk;  // VerifyWrite's: kLinkOk, kReadIncomplete or kWriteIncomplete (differences)
    QStringList differences; // the fields the unit does not hold as sent
    bool pinWritten = false;
    QString backupFile;      // the unit's configuration as it was before; empty without a backup
};

// The file name in the configuration directory.
inline constexpr const char* kProgrammingLogName = "Schreibprotokoll.csv";

// "written and verified", "written", or the failure with its code.
QString writeResultText(const WriteRecord& record);
// The header line of a new log (byte order mark, column names, line feed).
QByteArray programmingLogHeader();
// The CSV line (UTF-8, ended by a line feed) for a write at `localTime`.
QByteArray programmingLogLine(const WriteRecord& record, const QDateTime& localTime);
// Appends the line for a write now; a new or empty file gets the header line first.
// False, with the system's reason in `error` and the file as it was, when the line could not
// be added whole.
bool appendProgrammingLog(const QString& path, const WriteRecord& record, QString* error = nullptr);
// Whether a line could be added to the log at `path` now, tried without changing the file: a
// folder, or a file that cannot be opened to append to, cannot take one (`error`: why). A file
// that does not exist yet can take one when its folder is writable, which the caller sees to.
bool programmingLogTakesLines(const QString& path, QString* error = nullptr);

}  // namespace orvo
