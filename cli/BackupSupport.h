#pragma once
// The backup before every write from the command line (--no-backup, --backup-dir DIR) and the
// list of the kept backups (orvo backups [SERIAL]).

#include <QString>
#include <QStringList>

#include "CommandContext.h"

namespace orvo {
struct WritePolicy;
struct WriteRecord;
}

namespace orvo::cli {

struct BackupOptions {
    bool enabled = true;
    QString root;  // the folder of the backups
};

// Takes --no-backup and --backup-dir DIR out of `args`; a usage problem in words, or empty.
// Without --backup-dir the backups go where the desktop program keeps them: Sicherungen in the
// configuration folder of --app-dir's value lists, else of this user's program folders.
QString takeBackupOptions(const CommandContext& context, QStringList& args, BackupOptions& options);

// The write job's backup as the options ask. False, said on standard error, when the value
// lists the backup file is made with are missing.
bool setBackupPolicy(CommandContext& context, const BackupOptions& options, WritePolicy& policy);

// "Backup of the unit before the write: PATH" on standard output, when a backup was taken.
void printBackup(CommandContext& context, const WriteRecord& record);

// orvo backups [SERIAL] [--backup-dir DIR]
int runBackups(CommandContext& context);

}  // namespace orvo::cli
