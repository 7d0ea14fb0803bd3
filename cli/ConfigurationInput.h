#pragma once
// What the commands that read a configuration file share: the value lists to use, the file read
// and applied on a headless editor, and the words for a file the editor would not take.

#include <QString>
#include <QTextStream>
#include <vector>

#include "CommandContext.h"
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
// One warning per field whose stored value the editor cannot show; it is written as stored.
void warnAboutKeptValues(CommandContext& context, const char* command, const QString& input,
                         const std::vector<KeptValue>& kept);

// "orvo COMMAND: FILE: incomplete ..." without the line's end.
void explainRejection(CommandContext& context, const char* command, const QString& input, const Loaded& loaded);

}  // namespace orvo::cli
