#pragma once
// Quick programming: puts one of the prepared configuration files of the configuration
// directory onto a unit, with a new SIM PIN if one is given and the unit's learned radio
// transmitters kept as chosen; or reads a unit and prints its report. The hidden editor window
// converts the file (apply, then collect), so its encodings and rules shape what is written;
// transfers run on the editor's link, the PIN read and the reboot on the window's own.
//
// Series programming writes the same file to one unit after another: after each verified write
// the window waits for the unit to be unplugged and the next one to appear, watching the
// attached devices without opening any.

#include <QDialog>
#include <functional>
#include <optional>

#include "device/DeviceLink.h"
#include "device/ProgrammingLog.h"
#include "device/RadioCodeChoice.h"
#include "unitwindows/TransferRunner.h"
#include "form/UnitTable.h"
#include "model/ConfigBuffer.h"
#include "quick/SeriesPrompts.h"
#include "quick/SeriesState.h"

class QButtonGroup;
class QHBoxLayout;
class QCheckBox;
class QLabel;
class QTimer;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace orvo {

class ElidedLabel;
class FileDialogs;
class PrintDialogs;
class Prompts;
class TfrmMain;
struct UnitAccess;
struct WritePolicy;

class TfrmBasicProgramming : public QDialog {
    Q_OBJECT

public:
    // `editor` is the hidden editor window and `unit` its access to the unit; the report's logo
    // lies in `programDir`.
    TfrmBasicProgramming(TfrmMain& editor, UnitAccess& unit, Prompts& prompts, PrintDialogs& printDialogs,
                         QString programDir, QWidget* parent = nullptr);

    // Set by the start window before each show.
    void setConfigDirectory(const QString& directory) { configDirectory_ = directory; }
    // Where the backups before each write go; the configuration directory when not set.
    void setRecordsDirectory(const QString& directory) { recordsDirectory_ = directory; }
    // Receives the record of every write that reached the point of sending.
    void setWriteLog(std::function<void(const WriteRecord&)> log) { writeLog_ = std::move(log); }

    void cbbxConfigurationChange();
    void btnWriteToOrvoClick();
    void btnReadFromOrvoAndPrintClick();
    void btnExitClick();

    // Where "Tabelle..." asks for the table; set by the program's windows.
    void setFileDialogs(FileDialogs* dialogs) { fileDialogs_ = dialogs; }
    // "Tabelle...": a table of per-unit values; every unit written from now on gets its next row,
    // or the row of its serial number.
    void btnChooseTableClick();
    // "Tabelle entfernen": the units written from now on get the file alone.
    void btnDropTableClick();
    // The table chosen, or nullptr.
    const UnitTable* table() const { return table_ ? &*table_ : nullptr; }

    // How a series stands (its count, last serial number and result).
    const SeriesState& series() const { return series_; }

    RadioCodeChoice radioChoice() const;
    void setRadioChoice(RadioCodeChoice choice);
    QString statusText() const;
    ConfigBuffer& buffer() { return buffer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formCreate();
    void formShow();
    void noConfigurationFound();
    QString selectedPath() const;
    // Write, step by step; each false ends the command (its message already shown).
    // OtherUnit: the unit on the link is not the one the series asked about (swapped in that
    // instant); nothing was sent.
    enum class WriteEnd { NotSent, Failed, Written, OtherUnit };
    // One Write of the selected file to the unit attached. `laterUnit`: a unit of a series after
    // the first, which gets the first unit's clock choice and no success message; it must be the
    // unit of serial number `expected` when that is given.
    WriteEnd writeOnce(WriteRecord& record, bool laterUnit, const QString& expected = {});
    // The selected file applied to the editor's controls.
    bool loadSelectedFile();
    // A PIN entry is empty or four digits long; before the unit is touched.
    bool pinLengthAccepted();
    // Whose PIN goes to the unit attached, its table row applied.
    void choosePin(WritePolicy& policy) const;
    // The first unit's clock, asked in the clock window (its choice kept for the series); later
    // units get the same. False when the unit did not take it.
    bool askForClock();
    bool setClockLikeFirstUnit();
    // Series programming.
    void startSeries();
    void seriesTick();
    void writeSeriesUnit(const QString& serial);
    void waitForRemoval();
    void endSeries();
    void cbSeriesProgrammingClick(bool checked);
    void showSeriesState();
    void lockChoices(bool locked);
    // Table of per-unit values: the row of the unit attached set on the editor's controls after the
    // file, with the editor's checks. False, with the message shown, when there is no row left or
    // for this unit, or a value is refused: nothing is written to the unit then. `serial` is the
    // unit's, from the link's identity exchange.
    bool applyTableRow(const QString& serial);
    bool tableStops(const QString& message);
    // Every row of a table taken by order has been written.
    bool tableUsedUp() const { return table_ && !table_->bindsBySerial() && nextRow_ > table_->rowCount(); }
    void tableRowWritten();
    // The row of the unit gives it a SIM PIN; with the PIN box empty that PIN is written when it
    // differs from the unit's, without a question: the table is the answer for each unit.
    bool rowSetsPin() const;
    void showNextTableRow();
    void growToFit();
    void forgetTable();
    QHBoxLayout* createSeriesRow();
    // The configuration as the programming log names it: the file, and the table's row.
    QString configurationLogName() const;
    void printReport(const QString& serialNumber);
    void failure(int textId, const QString& detail = {});
    void setStatusText(const QString& text);
    void logWrite(const WriteRecord& record);

    TfrmMain& editor_;
    UnitAccess& unit_;
    Prompts& prompts_;
    SeriesPrompts questions_;  // the write's questions, remembered over a series
    PrintDialogs& printDialogs_;
    QString programDir_;
    QString configDirectory_;
    QString recordsDirectory_;
    ConfigBuffer buffer_;
    DeviceLink link_;
    TransferRunner runner_;
    std::function<void(const WriteRecord&)> writeLog_;
    SeriesState series_;
    // The first unit's clock: set or not, to the PC's time or at this distance from it.
    struct ClockChoice {
        bool set = false;
        bool fromPc = true;
        qint64 offsetMs = 0;
    } clockChoice_;

    QComboBox* configuration_ = nullptr;
    QLineEdit* newPinCode_ = nullptr;
    QButtonGroup* radioCodes_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    ElidedLabel* statusText_ = nullptr;
    QCheckBox* seriesBox_ = nullptr;
    QLabel* seriesState_ = nullptr;
    QTimer* watch_ = nullptr;
    FileDialogs* fileDialogs_ = nullptr;
    std::optional<UnitTable> table_;
    int nextRow_ = 1;              // the row of the next unit, when rows go by order
    const UnitRow* rowInUse_ = nullptr;  // the row of the unit being written
    QLabel* tableRow_ = nullptr;
    QPushButton* dropTable_ = nullptr;
};

}  // namespace orvo
