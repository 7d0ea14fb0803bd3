/*
 * Turns the command line's backup options into the write job's backup policy, and lists the
 * backups kept on disk. takeBackupOptions strips --no-backup and --backup-dir DIR out of the
 * arguments, so it has to run before a command reads its own positional arguments. setBackupPolicy
 * then copies the options into a WritePolicy. runBackups reuses the same parsing for its listing.
 */
#include "BackupSupport.h"

#include <QDir>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "Usage.h"
#include "device/ProgrammingLog.h"
#include "unit/UnitBackup.h"
#include "unit/WriteJob.h"
#include "settings/UserFolders.h"

namespace orvo::cli {
namespace {

// The value lists are --app-dir's Values.ini, else the one in this user's data root under the
// program's subfolder. chosenConfigDirectory picks the configuration folder from them, with the
// documents root's configuration subfolder as the proposal, and backupRoot derives the backups
// folder from that.
QString defaultBackupRoot(const CommandContext& context) {
    const QString appDir =
        context.appDir.isEmpty() ? QDir(userDataRoot()).filePath(QString::fromLatin1(kAppSubFolder)) : context.appDir;
    const QString proposed = QDir(userDocumentsRoot()).filePath(QString::fromLatin1(kConfigSubFolder));
    return backupRoot(chosenConfigDirectory(QDir(appDir).filePath(QStringLiteral("Values.ini")), proposed));
}

}  // namespace

QString takeBackupOptions(const CommandContext& context, QStringList& args, BackupOptions& options) {
    // removeAll returns how many it took out, so one or several --no-backup turn backups off, and
    // none of them is left in args.
    options.enabled = args.removeAll(QStringLiteral("--no-backup")) == 0;
    const qsizetype at = args.indexOf(QStringLiteral("--backup-dir"));
    if (at < 0) {
        options.root = defaultBackupRoot(context);
        return {};
    }
    // A --backup-dir at the end of the arguments, or followed by an empty string, is a usage
    // problem, and the option is left in args.
    if (at + 1 >= args.size() || args[at + 1].isEmpty())
        return QStringLiteral("--backup-dir takes the folder of the backups");
    options.root = args[at + 1];
    // The option and its value go first, so a second --backup-dir shows up in the contains check.
    args.remove(at, 2);
    if (args.contains(QStringLiteral("--backup-dir"))) return QStringLiteral("--backup-dir is given once");
    return {};
}

bool setBackupPolicy(CommandContext& context, const BackupOptions& options, WritePolicy& policy) {
    policy.backup = options.enabled;
    policy.backupRoot = options.root;
    // With backups off, no value-lists path is needed and this succeeds without looking.
    return !options.enabled || valueListsPath(context, "write", policy.valuesIniPath);
}

void printBackup(CommandContext& context, const WriteRecord& record) {
    if (!record.backupFile.isEmpty())
        context.out << "Backup of the unit's configuration before the write: " << record.backupFile << "\n";
}

int runBackups(CommandContext& context) {
    QStringList args = context.args;
    BackupOptions options;
    const QString problem = takeBackupOptions(context, args, options);
    // After the options are taken out, at most one argument may remain, the serial number, and it
    // must not look like an option; "backups 1234 --backup-dir /b" leaves ["1234"], while
    // --no-backup makes the listing a usage error.
    if (!problem.isEmpty() || !options.enabled || args.size() > 1 || (args.size() == 1 && args[0].startsWith('-')))
        return usageError(context, "backups",
                          problem.isEmpty() ? QStringLiteral("give backups [SERIAL] [--backup-dir DIR]") : problem);
    // value(0) is empty when no serial was given, and listBackups gets the empty serial.
    const QString serial = args.value(0);
    const QList<BackupEntry> backups = listBackups(options.root, serial);
    // None is said, and is a status of its own, so a script never takes silence for a list.
    if (backups.isEmpty()) {
        context.err << "orvo backups: there is no backup"
                    << (serial.isEmpty() ? QString() : QStringLiteral(" of the unit %1").arg(serial)) << " in "
                    << QDir::toNativeSeparators(options.root) << "\n";
        return kExitUnitFailed;
    }
    // Tab-separated, newest first: path, serial number, local time.
    for (const BackupEntry& backup : backups)
        context.out << QDir::toNativeSeparators(backup.path) << '\t' << backup.serial << '\t'
                    << backup.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\n';
    return kExitDone;
}

}  // namespace orvo::cli
