#pragma once
// The texts of the report's page header and the print job's name, filled by whoever starts a run.

#include <QDate>
#include <QString>

#include "model/ConfigBuffer.h"
#include "texts/ProgramLocale.h"

namespace orvo {

struct ReportHeader {
    QString documentTitle;  // the print job's name, the PDF's title
    QString fileName;       // name part only
    QString fileDate;
    QString identification;
    QString serialNumber;
    int copies = 1;
};

// The title, file name and file date for a configuration of this file state; `changed` marks
// unsaved changes ("+)" in the title, "*" after the file name). Identification, serial number
// and copies are left as `previous` has them, and so is everything for an unknown state.
ReportHeader headerForFileState(FileState state, const QString& filePath, bool changed,
                                const ReportHeader& previous = {});

}  // namespace orvo
