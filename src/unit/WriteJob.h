#pragma once
// A write to a unit, start to end, on one link held from the first question to the read-back:
// hold the link, take the unit's backup, put the questions before the write, collect the
// configuration for the unit, write it, read it back, log it, then set the unit's clock and
// restart it. The editor's Write, quick and series programming and `orvo write` all run it; they
// differ only in the policy they hand it, in how they run a step that talks to the unit (the
// window in its transfer worker behind the progress dialog, orvo directly) and in how they tell
// the user what came of it.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "device/ProgrammingLog.h"
#include "device/RadioCodeChoice.h"
#include "device/TransferControl.h"
#include "form/RecordSink.h"
#include "history/HistoryPlaces.h"
#include "unit/UnitBackup.h"
#include "unit/UnitBeforeWrite.h"

namespace orvo {

class ConfigBuffer;
class ConfigurationEditor;
class Controls;
class DeviceLink;
class Prompts;

// The parts of a write that talk to the unit.
enum class WriteStep { Open, Question, BackingUp, RadioCodes, Writing, Verifying, Release, Record, Clock, Restart };

// Runs the steps that talk to the unit, as the caller runs them.
class WriteSteps {
public:
    virtual ~WriteSteps() = default;
    // Runs `work` (blocking calls on the link) and returns its result (a LinkResult, or a yes
    // or no as 1 or 0).
    virtual int run(WriteStep step, const std::function<int(const TransferControl&)>& work) = 0;
    // Cancel was pressed during the last step.
    virtual bool cancelled() const { return false; }
};

// Whose PIN goes to the unit.
enum class PinSource {
    Configuration,  // the configuration's own, as the editor asks about it
    Replacement,    // WritePolicy::pin instead of the configuration's
    UnitKeeps,      // none: the unit keeps its PIN
};

// What the caller wants of the write.
struct WritePolicy {
    // The backup before the write, under `backupRoot`, saved as a file made with `valuesIniPath`.
    bool backup = true;
    QString backupRoot;
    QString valuesIniPath;

    PinSource pinSource = PinSource::Configuration;
    QString pin;                 // for Replacement
    bool askBeforeReplacingPin = false;  // Replacement: ask when the unit holds another PIN
    // Replacement and UnitKeeps: couple the man-down boxes before the questions, as the editor's
    // Write does (quick programming takes the file's boxes as they are).
    bool coupleManDown = false;

    std::optional<RadioCodeChoice> radio;  // unset: the configuration's own radio codes
    bool verify = true;

    // Series programming: the unit must be this one; another is left untouched.
    QString expectedSerial;
    // Called with the unit's serial number before the backup: a table row set on the form, the
    // log's name of the configuration set in the record, the policy settled for this unit (a
    // row's PIN). False ends the write, the caller having told why; nothing has been sent then.
    std::function<bool(const QString& serial, WriteRecord& record, WritePolicy& policy)> prepareForUnit;

    // The programming log, told of every attempt that reached the unit or found none (`sent`:
    // blocks went to the unit). False with the reason when the line could not be added.
    std::function<bool(const WriteRecord& record, bool sent, QString* error)> log;

    // The programming history every write that reached a unit is recorded in (none: unset),
    // its configuration named by file and table row. It is opened, kept and closed within one
    // step, so its connections live in the thread that runs the steps.
    std::optional<HistoryPlaces> history;
    QString historyFile;
    std::optional<int> tableRow;

    // Ends the hold before the clock: the window's clock dialog opens links of its own.
    bool releaseBeforeClock = false;
    // After a write that went through: sets the unit's clock (the window's dialog, orvo on the
    // held link). False when the unit did not take it. Unset: the clock is left as it is.
    std::function<bool(DeviceLink& link, WriteSteps& steps)> setClock;
    bool restart = true;
};

// How a write ended.
enum class WriteEnd {
    NoUnit,         // no unit answered, or it stopped answering before a block was sent
    OtherUnit,      // not the unit the series expected; nothing was sent
    Refused,        // refused before sending (see WriteRefusal); nothing was sent
    PartlyWritten,  // not every block was acknowledged (or Cancel, or the unit was unplugged)
    NotVerified,    // every block acknowledged, but the read-back differs or did not complete
    Written,        // every block acknowledged, and read back unchanged when the policy verifies
};

enum class WriteRefusal {
    None,
    Preparation,  // prepareForUnit said no
    Cancelled,    // Cancel during the backup's read
    Backup,       // no backup and no Yes to writing without one
    Question,     // a question before the write was not answered Yes
    Values,       // a value cannot be encoded for the unit
    RadioCodes,   // the unit's radio codes could not be read whole
};

struct WriteOutcome {
    WriteEnd end = WriteEnd::NoUnit;
    WriteRefusal refusal = WriteRefusal::None;
    WriteRecord record;  // serial number, backup, results of the write and the read-back

    bool unanswered = false;  // NoUnit: the unit stopped answering the questions before the write
    bool unitLost = false;    // the unit went away in the middle of the write
    BackupFailure backupFailure = BackupFailure::None;
    QString backupError;   // the reason of a backup that was not kept
    std::vector<EncodingFailure> encodingFailures;

    bool logged = false;  // the programming log took its line (or there is no log)
    QString logError;
    // The history's one line when the entry could not be uploaded or kept; empty when all went well.
    QString historyNote;
    std::optional<bool> clockSet;  // unset: not tried
    bool restarted = false;        // the unit acknowledged its restart

    bool sent() const {
        return end == WriteEnd::PartlyWritten || end == WriteEnd::NotVerified || end == WriteEnd::Written;
    }
};

class WriteJob {
public:
    WriteJob(DeviceLink& link, WriteSteps& steps, Prompts& prompts) : link_(link), steps_(steps), prompts_(prompts) {}

    // The editor's configuration (`editor` on `controls`), collected into `buffer` for the unit
    // once the questions are answered.
    WriteOutcome write(ConfigurationEditor& editor, Controls& controls, ConfigBuffer& buffer, const WritePolicy& policy);
    // A device image as it is: no questions, no collect. Its PIN block goes along with
    // PinSource::Configuration, not with UnitKeeps.
    WriteOutcome writeImage(const ConfigBuffer& buffer, const WritePolicy& policy);

private:
    class Hold;
    struct Configuration {
        ConfigurationEditor* editor = nullptr;  // none for an image
        Controls* controls = nullptr;
        ConfigBuffer& buffer;
    };
    WriteOutcome run(Configuration configuration, WritePolicy policy);
    bool backUp(const WritePolicy& policy, UnitReading& reading, WriteOutcome& outcome);
    bool askBeforeWrite(Configuration configuration, const UnitReading& reading, const WritePolicy& policy,
                        WriteOutcome& outcome);
    bool takeRadioCodes(ConfigBuffer& buffer, RadioCodeChoice choice, const WritePolicy& policy, WriteOutcome& outcome);
    void sendAndVerify(const ConfigBuffer& buffer, const WritePolicy& policy, WriteOutcome& outcome);
    void finish(const WritePolicy& policy, WriteOutcome& outcome, Hold& hold);
    // Sets how the write ended and logs every end that reached the unit or found none.
    void end(WriteOutcome& outcome, WriteEnd end, const WritePolicy& policy);
    void refuse(WriteOutcome& outcome, WriteRefusal refusal);
    void recordInHistory(const WritePolicy& policy, WriteOutcome& outcome);

    DeviceLink& link_;
    WriteSteps& steps_;
    Prompts& prompts_;
    const Configuration* configuration_ = nullptr;  // of the write under way
    bool collected_ = false;                         // its buffer holds what goes to the unit
};

}  // namespace orvo
