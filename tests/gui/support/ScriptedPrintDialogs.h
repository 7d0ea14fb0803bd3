#pragma once
// Print dialogs answered from a script: the print dialog sends the job to a PDF file (or is
// cancelled), and the preview draws its pages into a PDF file that the test reads back.

#include <QPrinter>
#include <QString>

#include "editor/PrintDialogs.h"

namespace orvo::testing {

class ScriptedPrintDialogs : public PrintDialogs {
public:
    // Where the next print or preview goes; an empty path cancels the print dialog.
    void setOutput(const QString& pdfPath, int copies = 1) {
        output_ = pdfPath;
        copies_ = copies;
    }
    int printDialogs() const { return printDialogs_; }
    int previews() const { return previews_; }

    bool choosePrinter(QWidget*, QPrinter& printer) override {
        ++printDialogs_;
        if (output_.isEmpty()) return false;
        toPdf(printer);
        printer.setCopyCount(copies_);
        return true;
    }

    void showPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        ++previews_;
        toPdf(printer);
        paint(printer);
    }

private:
    void toPdf(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output_);
    }

    QString output_;
    int copies_ = 1;
    int printDialogs_ = 0;
    int previews_ = 0;
};

}  // namespace orvo::testing
