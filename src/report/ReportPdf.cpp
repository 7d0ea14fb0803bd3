/*
 * Writes the report into a QSaveFile through a QPdfWriter and commits only when OrvoPrint has
 * printed every page, so any other outcome discards the temporary file.
 */
#include "report/ReportPdf.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "texts/StringTable.h"

namespace orvo {

PdfResult writeReportPdf(OrvoPrint& report, const QString& path, const ReportView& view,
                         const ConfigBuffer& configuration, QString* error) {
    // Checked before the file is touched: a run without its logo writes nothing.
    if (!report.prepareRun()) return PdfResult::LogoUnreadable;
    QSaveFile file(path);
    const auto failed = [&file, error] {
        if (error) *error = file.errorString();
        return PdfResult::WriteFailed;
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setCreator(lookupText(10001));
        switch (report.print(pdf, view, configuration)) {
        case OrvoPrint::Result::Printed:
            break;
        case OrvoPrint::Result::LogoUnreadable:
            // Returning without commit lets QSaveFile drop its temporary file, leaving the file at
            // path untouched.
            return PdfResult::LogoUnreadable;
        case OrvoPrint::Result::DeviceFailed:
            return failed();
        }
    }
    return file.commit() ? PdfResult::Written : failed();
}

}  // namespace orvo
