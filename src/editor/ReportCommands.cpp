#include "editor/ReportCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "editor/FileDialogs.h"
#include "editor/PrintDialogs.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "form/Controls.h"
#include "form/Prompts.h"
#include "model/ConfigBuffer.h"
#include "report/ReportPdf.h"
#include "settings/SystemErrors.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kPdfFilterId = 20302;
constexpr int kSaveAsPdfId = 20301;
constexpr int kLogoUnreadableId = 20303;
constexpr int kPdfNotWrittenId = 20304;
constexpr int kPrinterFailedId = 20305;
constexpr int kPdfWrittenId = 20306;
constexpr int kPdfExistsId = 20307;

bool isFromFile(FileState state) { return state == FileState::FromFile || state == FileState::SavedAs; }

}  // namespace

ReportCommands::ReportCommands(TfrmMain& window, const QString& programDir, const QString& configDirectory,
                               PrintDialogs& printDialogs, FileDialogs& fileDialogs)
    : window_(window),
      configDirectory_(configDirectory),
      printDialogs_(printDialogs),
      fileDialogs_(fileDialogs),
      report_(programDir, window.valuesIniPath()) {
    window_.setMenuCommand("mnuFilePrint", [this] { mnuFilePrintClick(); });
    window_.setMenuCommand("mnuFilePrintPreview", [this] { mnuFilePrintPreviewClick(); });
    window_.setMenuCommand("mnuFileSaveAsPdf", [this] { mnuFileSaveAsPdfClick(); });
}

bool ReportCommands::inputAccepted() const { return !inputCheck_ || inputCheck_(); }

void ReportCommands::mnuFilePrintClick() {
    if (!inputAccepted()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!printDialogs_.choosePrinter(&window_, printer)) return;
    ConfigBuffer copy;
    if (!collectForReport(copy)) return;
    report_.header.copies = printer.copyCount();
    switch (report_.print(printer, view(), copy)) {
    case OrvoPrint::Result::Printed:
        break;
    case OrvoPrint::Result::LogoUnreadable:
        showLogoProblem();
        break;
    case OrvoPrint::Result::DeviceFailed:
        window_.prompts().ask(PromptKind::Error, lookupText(kPrinterFailedId), PromptButtons::Ok);
        break;
    }
}

void ReportCommands::mnuFilePrintPreviewClick() {
    ConfigBuffer copy;
    if (!readyForWindow(copy)) return;
    report_.header.copies = 1;
    QPrinter printer(QPrinter::HighResolution);
    printDialogs_.showPreview(&window_, printer, [this, &copy](QPrinter& target) { report_.print(target, view(), copy); });
}

void ReportCommands::mnuFileSaveAsPdfClick() {
    ConfigBuffer copy;
    if (!readyForWindow(copy)) return;
    const QString title = QString(lookupText(kSaveAsPdfId)).remove(QStringLiteral("..."));
    QString path = fileDialogs_.chooseFileToSave(&window_, title, lookupText(kPdfFilterId) + " (*.pdf)", proposedPdfPath());
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) path += QStringLiteral(".pdf");
    if (QFileInfo::exists(path) &&
        window_.prompts().ask(PromptKind::Information, formatText(kPdfExistsId, {path}), PromptButtons::YesNoDefaultNo,
                              QuestionId::ReplaceFile) !=
            PromptAnswer::Yes) {
        return;
    }
    report_.header.copies = 1;
    QString reason;
    switch (writeReportPdf(report_, path, view(), copy, &reason)) {
    case PdfResult::Written:
        window_.setStatusText(lookupText(kPdfWrittenId));
        break;
    case PdfResult::LogoUnreadable:
        showLogoProblem();
        break;
    case PdfResult::WriteFailed:
        window_.prompts().ask(PromptKind::Error, formatText(kPdfNotWrittenId, {QDir::toNativeSeparators(path), reasonForMessage(reason)}),
                              PromptButtons::Ok);
        break;
    }
}

bool ReportCommands::readyForWindow(ConfigBuffer& copy) {
    if (!inputAccepted() || !collectForReport(copy)) return false;
    // Checked before a window opens, so an unreadable logo is one message, not an empty preview.
    if (report_.prepareRun()) return true;
    showLogoProblem();
    return false;
}

bool ReportCommands::collectForReport(ConfigBuffer& copy) {
    ConfigBuffer& buffer = window_.buffer();
    // A value that cannot be encoded ends the command without a message of its own.
    if (!window_.editor().collect(buffer)) return false;
    const bool changed = !buffer.image().isUnchanged();
    report_.header = headerForFileState(buffer.fileState, buffer.fileName, changed, report_.header);
    report_.header.identification = window_.controls().text(QStringLiteral("edtIdentification"));
    // The unit's serial number belongs to a configuration read from it and not replaced since.
    report_.header.serialNumber = buffer.unitSerial;
    copy = buffer;
    return true;
}

ReportView ReportCommands::view() const {
    const ConfigurationEditor& editor = window_.editor();
    return ReportView{editor.mptpHeaderShown(), editor.gprsShown()};
}

QString ReportCommands::proposedPdfPath() const {
    const ConfigBuffer& buffer = window_.buffer();
    QString name;
    if (isFromFile(buffer.fileState)) {
        name = QFileInfo(buffer.fileName).completeBaseName();
    } else {
        name = lookupText(buffer.fileState == FileState::ReadFromUnit ? 13908 : 15016);
    }
    return QDir(configDirectory_).filePath(name + ".pdf");
}

void ReportCommands::showLogoProblem() {
    window_.prompts().ask(PromptKind::Error, formatText(kLogoUnreadableId, {report_.logoFile()}), PromptButtons::Ok);
}

}  // namespace orvo
