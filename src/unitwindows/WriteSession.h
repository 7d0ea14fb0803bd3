#pragma once
// What a write from a window does before it sends a block, on one link held open from the
// first question to the read-back: it reads the whole unit and keeps that as the backup (asking
// before a write without one), and answers the questions before the write from that read where
// it can. The editor's Write, quick and series programming share it.

#include <QString>
#include <functional>
#include <memory>

#include "unit/UnitBeforeWrite.h"
#include "unitwindows/VerifiedWrite.h"

namespace orvo {

class DeviceLink;
class Prompts;
class TransferRunner;
struct WriteRecord;

struct BackupPlace {
    bool enabled = true;
    QString root;           // the folder of the backups
    QString valuesIniPath;  // the value lists the backup file is made with, as the editor saves
};

// [Setup] BackupBeforeWrite=0 in the value lists turns the backup off; the backups lie under
// the configuration folder.
BackupPlace backupPlace(const QString& valuesIniPath, const QString& configDirectory);

// A message of the write with the backup named at its end (when there is one).
QString withBackupNamed(const QString& text, const QString& backupFile);
// After a write that failed or was cut off: `detail` (may be empty), then where the unit's former
// configuration is kept and how to put it back; `detail` alone without a backup.
QString withRestoreAdvice(const QString& detail, const QString& backupFile);

class WriteSession {
public:
    WriteSession(TransferRunner& runner, DeviceLink& link, Prompts& prompts);
    ~WriteSession();
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;

    // The window's status bar, told each step as it begins.
    void setStatusShown(std::function<void(const QString&)> show) { showStatus_ = std::move(show); }
    // Opens the link and holds it; false when no unit answers.
    bool open();
    // The serial number the unit gave when the link opened.
    QString serialNumber() const;
    // Reads the unit and saves the backup (when the place has it on), naming it in `record`.
    // A unit that cannot be read or saved is written only when the user answers Yes to the
    // question; false when the write must not go on.
    bool backUp(const BackupPlace& place, WriteRecord& record);
    // The questions before the write: from the backup's read where it holds the answer, the
    // rest asked on the held link.
    UnitQuestions& questions() { return fromReading_; }
    // Ends the hold (also done when the session ends); the clock window and the reboot open
    // links of their own.
    void close();

private:
    TransferRunner& runner_;
    DeviceLink& link_;
    Prompts& prompts_;
    UnitReading reading_;
    RunnerQuestions onLink_;
    AnswersFromReading fromReading_;
    bool held_ = false;
    std::function<void(const QString&)> showStatus_;
};

}  // namespace orvo
