#include "ConfigurationInput.h"

#include <QDir>
#include <QFileInfo>

#include "ExitStatus.h"
#include "InputFiles.h"
#include "form/ConfigurationEditor.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "settings/OrvoIni.h"
#include "settings/SettingsFile.h"

namespace orvo::cli {

namespace {

// The value lists shipped inside the program, for runs without an application directory.
const QString kBuiltInValueLists = QStringLiteral(":/orvo/Values.i");

}  // namespace

PromptAnswer StderrPrompts::ask(PromptKind, const QString& text, PromptButtons buttons, QuestionId) {
    err_ << "orvo: " << text << "\n";
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    return buttons == PromptButtons::YesNoCancel ? PromptAnswer::Cancel : PromptAnswer::No;
}

bool valueListsPath(CommandContext& context, const char* command, QString& path) {
    if (context.appDir.isEmpty()) {
        path = kBuiltInValueLists;
        return true;
    }
    path = QDir(context.appDir).filePath(QStringLiteral("Values.ini"));
    // Loaded once here so an unreadable file is refused instead of leaving every list empty.
    SettingsFile probe;
    if (!QFileInfo(path).isFile() || probe.load(path) != SettingsFile::LoadResult::Loaded) {
        context.err << "orvo " << command << ": " << path
                    << ": no readable value lists file; give the application directory that holds Values.ini, "
                       "or leave out --app-dir to use the program's own\n";
        return false;
    }
    // A list read as empty would show every stored code as unknown: such lists are refused.
    if (const QString missing = OrvoIni::firstMissingList(&probe); !missing.isEmpty()) {
        context.err << "orvo " << command << ": " << path << ": the value list [" << missing
                    << "] is missing or has no entry; replace the file with a complete one, or leave out --app-dir "
                       "to use the program's own\n";
        return false;
    }
    return true;
}

Loaded loadInput(CommandContext& context, const char* command, const QString& input, ConfigurationEditor& editor,
                 ConfigBuffer& buffer) {
    Loaded loaded;
    QString lists;
    if (!valueListsPath(context, command, lists)) {
        loaded.status = kExitInputMissing;
        return loaded;
    }
    loaded.status = readConfigurationInput(context, command, input, buffer);
    if (loaded.status != kExitDone) return loaded;
    editor.fillLists(lists);
    loaded.result = editor.apply(buffer);
    loaded.formatVersion = editor.formatVersion();
    return loaded;
}

Loaded applyInput(CommandContext& context, const char* command, const QString& input, ConfigurationEditor& editor,
                  ConfigBuffer& buffer) {
    Loaded loaded;
    loaded.status = readConfigurationInput(context, command, input, buffer);
    if (loaded.status != kExitDone) return loaded;
    loaded.result = editor.apply(buffer);
    loaded.formatVersion = editor.formatVersion();
    return loaded;
}

int EditorRun::prepare(CommandContext& context, const char* command) {
    if (batch_) return kExitDone;
    QString lists;
    if (!valueListsPath(context, command, lists)) return kExitInputMissing;
    batch_.emplace(lists);
    return kExitDone;
}

ConfigurationEditor& EditorRun::startFile(CommandContext& context) {
    prompts_ = std::make_unique<StderrPrompts>(context.err);
    return batch_->startFile(*prompts_);
}

void warnAboutKeptValues(CommandContext& context, const char* command, const QString& input,
                         const std::vector<KeptValue>& kept) {
    const QStringList refused = refusedValueLines(kept);
    for (const QString& line : keptValueLines(kept))
        context.err << "orvo " << command << ": " << input << ": warning: " << line
                    << (refused.contains(line) ? ": out of range; kept in this file, refused for a unit until corrected\n"
                                               : ": the editor cannot show this value; it is kept as stored\n");
}

void explainRejection(CommandContext& context, const char* command, const QString& input, const Loaded& loaded) {
    context.err << "orvo " << command << ": " << input << ": ";
    if (loaded.result == ApplyResult::Incomplete)
        context.err << "incomplete configuration (records missing or damaged for format version "
                    << loaded.formatVersion << ")";
    else
        context.err << "unknown format version " << loaded.formatVersion
                    << "; this program reads versions 1 to 5";
}


}  // namespace orvo::cli
