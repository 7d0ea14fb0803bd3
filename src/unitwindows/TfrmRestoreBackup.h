#pragma once
// Datei > "Sicherung wiederherstellen...": the backups kept before the writes, of the unit
// attached (or of every unit, by serial number, when none answers), newest first. The one
// chosen opens in the editor as Open opens a file, ready to be written back.

#include <QDialog>
#include <QList>
#include <functional>

#include "unit/UnitBackup.h"

class QTreeWidget;

namespace orvo {

class FileCommands;
class TfrmMain;
struct UnitAccess;

class TfrmRestoreBackup : public QDialog {
    Q_OBJECT

public:
    // `serial` empty: no unit answered, and `backups` are every unit's.
    TfrmRestoreBackup(const QList<BackupEntry>& backups, const QString& serial, QWidget* parent = nullptr);

    // The backup chosen; empty when none is selected.
    QString chosenPath() const;

private:
    QTreeWidget* list_ = nullptr;
};

class RestoreBackupCommand {
public:
    // `configDirectory` gives the configuration folder at the time of the command.
    RestoreBackupCommand(TfrmMain& window, UnitAccess& unit, FileCommands& files,
                         std::function<QString()> configDirectory);

    void mnuFileRestoreBackupClick();

private:
    TfrmMain& window_;
    UnitAccess& unit_;
    FileCommands& files_;
    std::function<QString()> configDirectory_;
};

}  // namespace orvo
