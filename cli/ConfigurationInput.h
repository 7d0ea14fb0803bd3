#pragma once
// What the commands that read a configuration file share: the value lists to use, the file read
// and applied on a headless editor, and the words for a file the editor would not take.

#include <QString>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>

#include "CommandContext.h"
#include "form/BatchEditor.h"
#include "form/ConfigurationEditor.h"
#include "form/Prompts.h"

namespace orvo {
class ConfigBuffer;
}

namespace orvo::cli {

// No file command clicks a control, so no rule asks anything; should one ever, the question is
// printed and answered with its safe choice.
class StderrPrompts : public Prompts {
public:
    explicit StderrPrompts(QTextStream& err) : err_(err) {}
    PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons,
                     QuestionId question = QuestionId::None) override;

private:
    QTextStream& err_;
};

// The value lists file: the application directory's, or the program's own.
bool valueListsPath(CommandContext& context, const char* command, QString& path);

// What the headless editor made of one input file.
struct Loaded {
    int status = 0;  // an exit status: not 0 when the file or the value lists could not be read,
                     // or the file is no configuration
    ApplyResult result = ApplyResult::UnknownVersion;
    int formatVersion = 0;
};

// Reads and applies the input on `editor`.
Loaded loadInput(CommandContext& context, const char* command, const QString& input, ConfigurationEditor& editor,
                 ConfigBuffer& buffer);
// Reads and applies the input on an editor whose lists are filled already (a run's).
Loaded applyInput(CommandContext& context, const char* command, const QString& input, ConfigurationEditor& editor,
                  ConfigBuffer& buffer);

// The headless editor of a file command's run: the value lists are checked and filled for the
// first file, and every file starts from exactly that state (BatchEditor), so a batch gives each
// file what the file gives alone.
class EditorRun {
public:
    // kExitDone once the value lists serve; otherwise says why and returns the exit status.
    int prepare(CommandContext& context, const char* command);
    // After prepare: the editor for the next file, its questions printed on `context.err`.
    ConfigurationEditor& startFile(CommandContext& context);
    BatchEditor& batch() { return *batch_; }

private:
    std::optional<BatchEditor> batch_;
    std::unique_ptr<StderrPrompts> prompts_;
};

// One warning per field whose stored value the editor cannot show; it is written as stored.
void warnAboutKeptValues(CommandContext& context, const char* command, const QString& input,
                         const std::vector<KeptValue>& kept);

// "orvo COMMAND: FILE: incomplete ..." without the line's end.
void explainRejection(CommandContext& context, const char* command, const QString& input, const Loaded& loaded);

}  // namespace orvo::cli
