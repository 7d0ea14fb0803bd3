#pragma once
// Quick programming: puts one of the prepared configuration files of the configuration
// directory onto a unit, with a new SIM PIN if one is given and the unit's learned radio
// transmitters kept as chosen; or reads a unit and prints its report. The hidden editor window
// converts the file (apply, then collect), so its encodings and rules shape what is written;
// transfers run on the editor's link, the PIN read and the reboot on the window's own.

#include <QDialog>
#include <functional>

#include "device/DeviceLink.h"
#include "device/ProgrammingLog.h"
#include "device/RadioCodeChoice.h"
#include "editor/TransferRunner.h"
#include "model/ConfigBuffer.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QStatusBar;

namespace orvo {

class PrintDialogs;
class Prompts;
class TfrmMain;
struct UnitAccess;

class TfrmBasicProgramming : public QDialog {
    Q_OBJECT

public:
    // `editor` is the hidden editor window and `unit` its access to the unit; the report's logo
    // lies in `programDir`.
    TfrmBasicProgramming(TfrmMain& editor, UnitAccess& unit, Prompts& prompts, PrintDialogs& printDialogs,
                         QString programDir, QWidget* parent = nullptr);

    // Set by the start window before each show.
    void setConfigDirectory(const QString& directory) { configDirectory_ = directory; }
    // Receives the record of every write that reached the point of sending.
    void setWriteLog(std::function<void(const WriteRecord&)> log) { writeLog_ = std::move(log); }

    void cbbxConfigurationChange();
    void btnWriteToOrvoClick();
    void btnReadFromOrvoAndPrintClick();
    void btnExitClick();

    RadioCodeChoice radioChoice() const;
    void setRadioChoice(RadioCodeChoice choice);
    QString statusText() const;
    ConfigBuffer& buffer() { return buffer_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formCreate();
    void formShow();
    void noConfigurationFound();
    QString selectedPath() const;
    // Write, step by step; each false ends the command (its message already shown).
    bool loadSelectedFile();
    bool unitSupportsConfiguration();
    bool settlePin(bool& writePin);
    bool readRadioCodes();
    void writeToUnit(bool writePin);
    bool verifyWritten(bool writePin, WriteRecord& record);
    void finishWrite();
    void printReport(const QString& serialNumber);
    bool verifyEnabled() const;
    void failure(int textId, const QString& detail = {});
    void setStatusText(const QString& text);
    void logWrite(const WriteRecord& record);

    TfrmMain& editor_;
    UnitAccess& unit_;
    Prompts& prompts_;
    PrintDialogs& printDialogs_;
    QString programDir_;
    QString configDirectory_;
    ConfigBuffer buffer_;
    DeviceLink link_;
    TransferRunner runner_;
    std::function<void(const WriteRecord&)> writeLog_;

    QComboBox* configuration_ = nullptr;
    QLineEdit* newPinCode_ = nullptr;
    QButtonGroup* radioCodes_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
};

}  // namespace orvo
