#include "ConfigCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <map>
#include <utility>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "InputFiles.h"
#include "Usage.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "model/ParameterTable.h"
#include "form/Prompts.h"
#include "report/ReportPdf.h"
#include "settings/SettingsFile.h"

namespace orvo::cli {
namespace {

struct Arguments {
    QString input;
    QString output;
};

// FILE, and for the writing commands -o OUT.
bool parseArguments(CommandContext& context, const char* command, bool needsOutput, Arguments& parsed) {
    QStringList args = context.args;
    if (needsOutput) {
        const qsizetype option = args.indexOf(QStringLiteral("-o"));
        if (option >= 0 && option + 1 < args.size()) {
            parsed.output = args.takeAt(option + 1);
            args.removeAt(option);
        }
    }
    if (args.size() != 1 || args.first().startsWith('-') || (needsOutput && parsed.output.isEmpty())) {
        usageError(context, command, needsOutput ? "expected FILE -o OUT" : "expected one configuration file");
        return false;
    }
    parsed.input = args.first();
    return true;
}

QString resultWord(ApplyResult result) {
    switch (result) {
    case ApplyResult::Complete:
        return QStringLiteral("complete");
    case ApplyResult::Incomplete:
        return QStringLiteral("incomplete");
    case ApplyResult::UnknownVersion:
        return QStringLiteral("unknown-version");
    }
    return QStringLiteral("unknown-version");
}

using RecordKey = std::pair<uint16_t, uint8_t>;  // parameter id, element index

// The data of every record of the stream; of a record given twice the later copy, as apply
// keeps it.
std::map<RecordKey, QByteArray> storedValues(ConfigBuffer& buffer) {
    std::map<RecordKey, QByteArray> values;
    buffer.rewind();
    QByteArray record;
    while (buffer.nextRecord(record) > 0) {
        if (record.size() < 3) continue;
        values[{uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8), uint8_t(record[2])}] = record.mid(3);
    }
    return values;
}

// The window shows a value it cannot keep (a code that its value lists lack shows as an empty
// list); here nobody would see it, so every stored value that is written differently is named.
void warnAboutChangedValues(CommandContext& context, const char* command, const QString& input,
                            const std::map<RecordKey, QByteArray>& before, ConfigBuffer& after) {
    const std::map<RecordKey, QByteArray> written = storedValues(after);
    for (const auto& [key, data] : written) {
        const auto stored = before.find(key);
        if (key.first == kVersionRecordId || stored == before.end() || stored->second == data) continue;
        context.err << "orvo " << command << ": " << input << ": warning: parameter 0x"
                    << QString::number(key.first, 16).rightJustified(4, u'0').toUpper();
        if (key.second > 0) context.err << " element " << key.second;
        context.err << " is written as " << data.toHex(' ') << " instead of " << stored->second.toHex(' ')
                    << "; the value lists have no entry for the stored code, or the editor does not keep "
                       "the stored value\n";
    }
}

// Applies and collects on `form`; on success the buffer holds the stream and the device image.
int convertInput(CommandContext& context, const char* command, Arguments& args, ConfigBuffer& buffer,
                 HeadlessForm& form) {
    StderrPrompts prompts(context.err);
    ConfigurationEditor editor(form, prompts);
    const Loaded loaded = loadInput(context, command, args.input, editor, buffer);
    if (loaded.status != kExitDone) return loaded.status;
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, command, args.input, loaded);
        context.err << "; nothing written\n";
        return kExitRejected;
    }
    const std::map<RecordKey, QByteArray> before = storedValues(buffer);
    std::vector<EncodingFailure> failures;
    if (editor.collect(buffer, &failures)) {
        warnAboutChangedValues(context, command, args.input, before, buffer);
        return kExitDone;
    }
    for (const EncodingFailure& failure : failures) {
        context.err << "orvo " << command << ": " << args.input << ": cannot encode parameter 0x"
                    << QString::number(failure.parameterId, 16).rightJustified(4, u'0').toUpper();
        if (!failure.control.isEmpty()) context.err << " (" << failure.control << ")";
        context.err << ": " << failure.reason << "\n";
    }
    context.err << "orvo " << command << ": nothing written to " << args.output << "\n";
    return kExitRejected;
}

int convertInput(CommandContext& context, const char* command, Arguments& args, ConfigBuffer& buffer) {
    HeadlessForm form;
    return convertInput(context, command, args, buffer, form);
}

// The shipped templates and the report's logo: beside an installed program in
// ../share/orvo-programmer, in the build tree next to the executable.
QString templateDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath("../share/orvo-programmer"), program.path()}) {
        if (QFileInfo(QDir(candidate).filePath("Values.i")).isFile()) return QDir(candidate).absolutePath();
    }
    return program.path();
}

int writeOutput(CommandContext& context, const char* command, const QString& path, const uint8_t* data, int length) {
    QString reason;
    if (writeFile(path, data, length, &reason)) return kExitDone;
    context.err << "orvo " << command << ": " << path << ": cannot be written (" << reason << ")\n";
    return kExitOutputFailed;
}

}  // namespace

int runCheck(CommandContext& context) {
    Arguments args;
    if (!parseArguments(context, "check", false, args)) return kExitUsage;
    HeadlessForm form;
    StderrPrompts prompts(context.err);
    ConfigurationEditor editor(form, prompts);
    ConfigBuffer buffer;
    const Loaded loaded = loadInput(context, "check", args.input, editor, buffer);
    if (loaded.status != kExitDone) return loaded.status;
    context.out << resultWord(loaded.result) << "\n";
    if (loaded.result == ApplyResult::Complete) return kExitDone;
    explainRejection(context, "check", args.input, loaded);
    context.err << "\n";
    return kExitRejected;
}

int runConvert(CommandContext& context) {
    Arguments args;
    if (!parseArguments(context, "convert", true, args)) return kExitUsage;
    ConfigBuffer buffer;
    if (const int status = convertInput(context, "convert", args, buffer); status != kExitDone) return status;
    return writeOutput(context, "convert", args.output, buffer.streamBytes(), buffer.usedLength());
}

int runImage(CommandContext& context) {
    Arguments args;
    if (!parseArguments(context, "image", true, args)) return kExitUsage;
    ConfigBuffer buffer;
    if (const int status = convertInput(context, "image", args, buffer); status != kExitDone) return status;
    return writeOutput(context, "image", args.output, buffer.image().data(), kImageSize);
}

int runReport(CommandContext& context) {
    const bool restricted = context.args.removeAll(QStringLiteral("--restricted")) > 0;
    Arguments args;
    if (!parseArguments(context, "report", true, args)) return kExitUsage;
    ConfigBuffer buffer;
    HeadlessForm form;
    if (const int status = convertInput(context, "report", args, buffer, form); status != kExitDone) return status;
    QString lists;
    valueListsPath(context, "report", lists);

    OrvoPrint report(templateDirectory(), lists);
    // As the editor prints a file it has just opened.
    report.header = headerForFileState(FileState::FromFile, args.input, false);
    report.header.identification = form.text(QStringLiteral("edtIdentification"));
    const ReportView view{!restricted, !restricted};
    switch (writeReportPdf(report, args.output, view, buffer)) {
    case PdfResult::Written:
        return kExitDone;
    case PdfResult::LogoUnreadable:
        context.err << "orvo report: " << report.logoFile()
                    << ": the report's logo cannot be read as a picture; replace it or correct [Print] LogoName "
                       "in the value lists; nothing written\n";
        return kExitInputMissing;
    case PdfResult::WriteFailed:
        break;
    }
    context.err << "orvo report: " << args.output << ": cannot be written; check that its directory exists and is writable\n";
    return kExitOutputFailed;
}

}  // namespace orvo::cli
