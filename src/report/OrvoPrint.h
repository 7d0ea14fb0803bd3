#pragma once
// The report printer: draws a configuration as the four-page report on a printer, a print
// preview or a PDF, with page header, frame, footer and logo on every page. The editor owns one;
// quick programming makes one per run. Callers fill `header` before a run.

#include <QImage>
#include <QString>

#include "report/PrintSettings.h"
#include "report/ReportHeader.h"
#include "report/ReportPages.h"
#include "settings/SettingsCache.h"

class QPagedPaintDevice;

namespace orvo {

class ConfigBuffer;
class ReportCanvas;

class OrvoPrint {
public:
    enum class Result { Printed, LogoUnreadable, DeviceFailed };

    // The logo lies in `programDir`; the layout settings and the list texts come from the value
    // lists file `settingsPath` (Values.ini of the application directory).
    OrvoPrint(QString programDir, QString settingsPath);

    ReportHeader header;

    // Reads the [Print] settings and the logo. False when the logo file exists but cannot be read:
    // the run must then print nothing (logoFile() names the file).
    bool prepareRun();
    // Draws the whole report on `device`, reading only the configuration's device image. The
    // device gets the document title, the copy count (printers) and portrait orientation.
    Result print(QPagedPaintDevice& device, const ReportView& view, const ConfigBuffer& configuration);
    // The same run with the header texts given, for callers that make a fresh printer per run.
    Result print(QPagedPaintDevice& device, const ReportHeader& texts, const ReportView& view,
                 const ConfigBuffer& configuration) {
        header = texts;
        return print(device, view, configuration);
    }

    const QString& logoFile() const { return logoFile_; }
    const QString& printDate() const { return printDate_; }

private:
    void setUpDevice(QPagedPaintDevice& device) const;
    void pageHeader(ReportCanvas& canvas, int page, int pageCount) const;
    void headerLines(ReportCanvas& canvas) const;

    QString programDir_;
    QString settingsPath_;
    std::shared_ptr<const SettingsFile> values_;  // the value lists of the run: [Print] and the list texts
    PrintSettings settings_;
    QString printDate_;
    QString logoFile_;
    QImage logo_;
};

}  // namespace orvo
