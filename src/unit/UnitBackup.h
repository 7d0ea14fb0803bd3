#pragma once
// The backups of a unit's configuration, taken before every write: where they lie, how they
// are named, and the list of them. The windows and the command line share these rules, so
// either finds what the other kept:
//   <configuration folder>/Sicherungen/<serial>/<serial>_<YYYY-MM-DD_HHMMSS>.Orvo (local time)

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvo {

class ConfigBuffer;

inline constexpr const char* kBackupFolderName = "Sicherungen";

// The folder of all backups under a configuration folder.
QString backupRoot(const QString& configDirectory);

// The serial number as a folder and file name takes it: anything but letters, digits, "-" and
// "." becomes "_", and a unit that gave none is "unbekannt".
QString serialForFileName(const QString& serial);

// Takes a name in root/<serial>/ that no file has yet: <serial>_<YYYY-MM-DD_HHMMSS>.Orvo, with
// "-2", "-3", ... before the extension when a backup of the same second exists already. The
// file is created empty and exclusively (with its folders), so that programs backing up at the
// same moment each keep a name of their own. The path, or empty with the system's reason in
// `error`.
QString newBackupPath(const QString& root, const QString& serial, const QDateTime& localTime, QString& error);

struct BackupEntry {
    QString path;
    QString serial;
    QDateTime time;  // local time, from the name
};

// The backups under `root`, newest first; with `serial` only that unit's, otherwise every
// unit's, grouped by serial number (in the order of the numbers). Files whose names do not
// follow the rule are left out.
QList<BackupEntry> listBackups(const QString& root, const QString& serial = {});

enum class BackupFailure {
    None,
    NotConverted,  // the read could not be made into a configuration file (`error`: why)
    NotSaved,      // the file or its folder under `root` could not be written (`error`: the system's reason)
};

// Saves the unit's configuration as read (image in `read`) as the editor saves a read, in a new
// backup under `root`. The path, or empty with `error` and `failure` set.
QString saveBackup(const QString& valuesIniPath, const ConfigBuffer& read, const QString& root,
                   const QString& serial, QString& error, BackupFailure& failure);

}  // namespace orvo
