#pragma once
// The backup before every write from the command line (--no-backup, --backup-dir DIR) and the
// list of the kept backups (orvo backups [SERIAL]).

#include <QString>
#include <QStringList>

#include "CommandContext.h"

namespace orvo {
struct UnitReading;
struct WriteRecord;
}

namespace orvo::cli {

class UnitConnection;

struct BackupOptions {
    bool enabled = true;
    QString root;  // the folder of the backups
};

// Takes --no-backup and --backup-dir DIR out of `args`; a usage problem in words, or empty.
// Without --backup-dir the backups go where the desktop program keeps them: Sicherungen in the
// configuration folder of --app-dir's value lists, else of this user's program folders.
QString takeBackupOptions(const CommandContext& context, QStringList& args, BackupOptions& options);

// Reads the whole unit on its held link into `reading` and, with the backup on, saves it;
// `record` gets the backup's path. kExitDone, or the status of a failure already explained
// (nothing was sent to the unit then).
int backUpBeforeWrite(CommandContext& context, UnitConnection& unit, const BackupOptions& options,
                      UnitReading& reading, WriteRecord& record);

// "Backup of the unit before the write: PATH" on standard output, when a backup was taken.
void printBackup(CommandContext& context, const WriteRecord& record);

// orvo backups [SERIAL] [--backup-dir DIR]
int runBackups(CommandContext& context);

}  // namespace orvo::cli
