#include "support/ScriptedPrompts.h"

namespace orvo {

PromptAnswer ScriptedPrompts::ask(PromptKind kind, const QString& text, PromptButtons buttons, QuestionId question) {
    shown_.append({kind, text, buttons, question});
    if (onAsk_) onAsk_(text);
    if (!answers_.isEmpty()) return answers_.takeFirst();
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoDefaultNo:
        return PromptAnswer::No;
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Cancel;
    }
    return PromptAnswer::Cancel;
}

}  // namespace orvo
