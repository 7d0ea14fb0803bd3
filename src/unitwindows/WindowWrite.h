#pragma once
// What the editor's Write and quick programming share around the write job: its steps run in
// the transfer runner's worker behind the progress dialog with the status bar told, where the
// backups lie, and how the end of a write is told to the user.

#include <QString>
#include <functional>

#include "unit/WriteJob.h"

namespace orvo {

class Prompts;
class TransferRunner;
class UnitPorts;

// The job's steps in the runner's worker; `showStatus` is told each step that the status bar
// names as it begins.
class RunnerSteps : public WriteSteps {
public:
    RunnerSteps(TransferRunner& runner, std::function<void(const QString&)> showStatus)
        : runner_(runner), showStatus_(std::move(showStatus)) {}
    int run(WriteStep step, const std::function<int(const TransferControl&)>& work) override;
    bool cancelled() const override;

private:
    TransferRunner& runner_;
    std::function<void(const QString&)> showStatus_;
};

// [Setup] BackupBeforeWrite=0 in the value lists turns the backup off, [Setup] VerifyAfterWrite=0
// the read-back; the backups lie under the configuration folder.
void setBackupAndVerify(WritePolicy& policy, const QString& valuesIniPath, const QString& configDirectory);

// A message of the write with the backup named at its end (when there is one).
QString withBackupNamed(const QString& text, const QString& backupFile);
// After a write that failed or was cut off: `detail` (may be empty), then where the unit's former
// configuration is kept and how to put it back; `detail` alone without a backup.
QString withRestoreAdvice(const QString& detail, const QString& backupFile);

// The status bar's text while the clock is set after a write: the write is done.
QString writeDoneText();

// Tells how the write ended: the status bar, and a box wherever the user must act or know.
// A write that went through gets its box only with `boxOnSuccess` (a series' later unit is told
// by its count). Refusals the job's caller or the user decided (a table row, a question, Cancel)
// are not told again.
void tellWriteOutcome(const WriteOutcome& outcome, Prompts& prompts, const UnitPorts& ports,
                      const std::function<void(const QString&)>& showStatus, bool boxOnSuccess = true);

}  // namespace orvo
