#pragma once
// The report as a PDF file on A4 without margins, written in one step: a failed run leaves any
// previous file at that path as it was.

#include <QString>

#include "report/OrvoPrint.h"

namespace orvo {

enum class PdfResult { Written, LogoUnreadable, WriteFailed };

// On WriteFailed, `error` (when given) receives the system's reason.
PdfResult writeReportPdf(OrvoPrint& report, const QString& path, const ReportView& view,
                         const ConfigBuffer& configuration, QString* error = nullptr);

}  // namespace orvo
