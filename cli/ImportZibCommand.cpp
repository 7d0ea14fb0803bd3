#include "ImportZibCommand.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "FileBatch.h"
#include "form/ConfigurationEditor.h"
#include "form/BatchEditor.h"
#include "import/ZibImport.h"
#include "import/ZibValueLists.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "settings/OrvoIni.h"
#include "texts/StringTable.h"

namespace orvo::cli {
namespace {

constexpr char kCommand[] = "import-zib";
// The ZIB template shipped inside the program, for runs without an application directory.
const QString kBuiltInTemplate = QStringLiteral(":/orvo/DefaultZibImport.N");

// Reads the ZIB file into the foreign-file area as the editor does.
int readZib(CommandContext& context, const QString& input, ConfigBuffer& buffer) {
    const QFileInfo info(input);
    if (!info.isFile()) {
        context.err << "orvo " << kCommand << ": " << input << (info.exists() ? ": not a file\n" : ": no such file\n");
        return kExitInputMissing;
    }
    const int count = info.size() == 0 ? 0 : readFile(input, buffer.foreignArea.data(), ConfigBuffer::kForeignAreaSize);
    if (info.size() > 0 && count == 0) {
        context.err << "orvo " << kCommand << ": " << input << ": cannot be read\n";
        return kExitInputMissing;
    }
    if (!isZibFileSize(count)) {
        context.err << "orvo " << kCommand << ": " << input << ": not a ZIB configuration file: it has " << info.size()
                    << " bytes, a ZIB file has " << kZibSettingsSize << " bytes or at least " << kZibLongSize
                    << "; nothing written\n";
        return kExitRejected;
    }
    return kExitDone;
}

// What every file of a run shares, made once: the value lists, the template applied on the
// editor that every file starts from, and the alarm types that have a text.
class ZibRun {
public:
    explicit ZibRun(const CommandContext& context)
        : templatePath_(context.appDir.isEmpty() ? kBuiltInTemplate : QDir(context.appDir).filePath(kZibTemplateName)) {}

    // kExitDone once the lists and the template are read; otherwise says why, once.
    int prepare(CommandContext& context) {
        if (status_) return *status_;
        status_ = load(context);
        return *status_;
    }

    FileOutcome importFile(CommandContext& context, const QString& input, const QString& output) {
        ConfigBuffer zib;
        if (const int status = readZib(context, input, zib); status != kExitDone) return {status, {}, {}};
        if (const int status = prepare(context); status != kExitDone) return {status, {}, {}};
        // Each file starts on the template as applied once, on the editor as that apply left it.
        StderrPrompts prompts(context.err);
        ConfigurationEditor& editor = batch_->startFile(prompts);
        ConfigBuffer buffer = template_;
        buffer.foreignArea = zib.foreignArea;
        const ZibImportResult imported =
            importZib(editor, buffer, QByteArrayView(buffer.foreignArea.data(), kZibSettingsSize), alarmTypes_);
        for (const QString& message : imported.messages)
            context.err << "orvo " << kCommand << ": " << input << ": " << message << "\n";
        warnAboutKeptValues(context, kCommand, input, editor.keptValues());
        if (!imported.accepted) {
            context.err << "orvo " << kCommand << ": " << input << ": " << lookupText(15502) << "\n";
            for (const QString& line : imported.notKept)
                context.err << "orvo " << kCommand << ": " << input << ": " << line << "\n";
            context.err << "orvo " << kCommand << ": nothing written to " << output << "\n";
            return {kExitRejected, {}, {}};
        }
        return {kExitDone, {}, QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), buffer.usedLength())};
    }

private:
    int load(CommandContext& context) {
        if (!valueListsPath(context, kCommand, lists_)) return kExitInputMissing;
        batch_.emplace(lists_);
        StderrPrompts prompts(context.err);
        ConfigBuffer read;
        const bool readable = readConfigFile(templatePath_, read) > 0;
        if (readable) template_ = read;
        if (!readable || !applyZibTemplate(batch_->startFile(prompts), template_)) {
            context.err << "orvo " << kCommand << ": " << templatePath_ << ": " << lookupText(15501)
                        << " (missing, empty, incomplete or of an unknown format version); nothing written\n";
            return kExitRejected;
        }
        batch_->markStart();
        OrvoIni ini;
        ini.setPath(lists_);
        alarmTypes_ = alarmTypesWithText(ini);
        return kExitDone;
    }

    QString templatePath_;
    QString lists_;
    std::optional<BatchEditor> batch_;
    ConfigBuffer template_;  // read, applied, collected and snapshot: as each file starts on it
    ZibAlarmTypes alarmTypes_;
    std::optional<int> status_;
};

}  // namespace

int runImportZib(CommandContext& context) {
    FileArguments files;
    if (!parseFileArguments(context, kCommand, true, files)) return kExitUsage;
    ZibRun run(context);
    const FileStep step = [&run](CommandContext& fileContext, const QString& input, const QString& output) {
        return run.importFile(fileContext, input, output);
    };
    if (!files.batch()) return runOneFile(context, kCommand, files.inputs.first(), files.output, step).status;
    // A batch reads the lists and the template before the first file, and stops when it cannot.
    if (const int status = run.prepare(context); status != kExitDone) return status;
    return runFileBatch(context, kCommand, files, QStringLiteral(".Orvo"), step);
}

}  // namespace orvo::cli
