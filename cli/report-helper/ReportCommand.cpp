#include "ReportCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "FileBatch.h"
#include "FileConversion.h"
#include "form/HeadlessForm.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "report/ReportPdf.h"

namespace orvo::cli {
namespace {

constexpr char kCommand[] = "report";

// The shipped templates and the report's logo: in the package in share/orvo-programmer (this
// helper lies in libexec/orvo-programmer), in the build tree next to the executable.
QString templateDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("../../share/orvo-programmer"),
                                     program.filePath("../share/orvo-programmer"), program.path()}) {
        if (QFileInfo(QDir(candidate).filePath("Values.i")).isFile()) return QDir(candidate).absolutePath();
    }
    return program.path();
}

FileOutcome reportOne(CommandContext& context, OrvoPrint& report, const ReportView& view, const QString& input,
                      const QString& output) {
    ConfigBuffer buffer;
    HeadlessForm form;
    if (const int status = convertFile(context, kCommand, input, output, buffer, form); status != kExitDone)
        return {status, {}, {}};
    // As the editor prints a file it has just opened.
    report.header = headerForFileState(FileState::FromFile, input, false);
    report.header.identification = form.text(QStringLiteral("edtIdentification"));
    QString reason;
    switch (writeReportPdf(report, output, view, buffer, &reason)) {
    case PdfResult::Written:
        return {kExitDone, {}, {}};
    case PdfResult::LogoUnreadable:
        context.err << "orvo report: " << report.logoFile()
                    << ": the report's logo cannot be read as a picture; replace it or correct [Print] LogoName "
                       "in the value lists; nothing written\n";
        return {kExitInputMissing, {}, {}};
    case PdfResult::WriteFailed:
        break;
    }
    context.err << "orvo report: " << output << ": cannot be written (" << reason << ")\n";
    return {kExitOutputFailed, {}, {}};
}

}  // namespace

int runReportFiles(CommandContext& context) {
    const bool restricted = context.args.removeAll(QStringLiteral("--restricted")) > 0;
    FileArguments files;
    if (!parseFileArguments(context, kCommand, true, files)) return kExitUsage;
    QString lists;
    if (!valueListsPath(context, kCommand, lists)) return kExitInputMissing;
    // One report for the run: its settings, logo and fonts serve every file.
    OrvoPrint report(templateDirectory(), lists);
    const ReportView view{!restricted, !restricted};
    const FileStep step = [&](CommandContext& fileContext, const QString& input, const QString& output) {
        return reportOne(fileContext, report, view, input, output);
    };
    if (files.batch()) return runFileBatch(context, kCommand, files, QStringLiteral(".pdf"), step);
    const int status = runOneFile(context, kCommand, files.inputs.first(), files.output, step).status;
    // As read and write do, the command says which file it made.
    if (status == kExitDone)
        context.out << "Wrote the report of " << files.inputs.first() << " into " << files.output << ".\n";
    return status;
}

}  // namespace orvo::cli
