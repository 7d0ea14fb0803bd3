#pragma once
// The print dialog and the print preview of the editor, behind one small interface so tests can
// choose a printer and look at a preview without a person at the screen.

#include <functional>

class QPrinter;
class QWidget;

namespace orvo {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Lets the user choose the printer and the number of copies; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Shows the pages that `paint` draws on the printer it is given, until the user closes it.
    virtual void showPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
};

// The platform's print dialog (pdlgPrint) and preview window (ppdlgPreview).
class QtPrintDialogs : public PrintDialogs {
public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void showPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
};

}  // namespace orvo
