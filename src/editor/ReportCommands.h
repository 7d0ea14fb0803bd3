#pragma once
// The editor's report commands: File > Print, the print preview and Save as PDF. Each collects
// the window, takes the header texts from where the configuration came from and runs the
// report printer on a copy of the configuration.

#include <QString>
#include <functional>

#include "report/OrvoPrint.h"

namespace orvo {

class ConfigBuffer;
class FileDialogs;
class PrintDialogs;
class TfrmMain;

class ReportCommands {
public:
    // The logo lies in `programDir`; the PDF is proposed in `configDirectory`, which belongs to
    // the start window and may change while the program runs.
    ReportCommands(TfrmMain& window, const QString& programDir, const QString& configDirectory,
                   PrintDialogs& printDialogs, FileDialogs& fileDialogs);

    // The check of every control's input that must pass before a report is made (false stops
    // the command); without one, every report command goes ahead.
    void setInputCheck(std::function<bool()> check) { inputCheck_ = std::move(check); }

    void mnuFilePrintClick();
    void mnuFilePrintPreviewClick();
    void mnuFileSaveAsPdfClick();

    OrvoPrint& orvoPrint() { return report_; }

private:
    // The one place where the commands ask whether the controls hold valid input.
    bool inputAccepted() const;
    // Collects the window into `copy` and fills the header texts; false when collect fails.
    bool collectForReport(ConfigBuffer& copy);
    // The input check, the collect and the logo, before the preview or the PDF dialog opens.
    bool readyForWindow(ConfigBuffer& copy);
    ReportView view() const;
    QString proposedPdfPath() const;
    void showLogoProblem();

    TfrmMain& window_;
    const QString& configDirectory_;
    PrintDialogs& printDialogs_;
    FileDialogs& fileDialogs_;
    OrvoPrint report_;
    std::function<bool()> inputCheck_;
};

}  // namespace orvo
