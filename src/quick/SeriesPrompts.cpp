#include "quick/SeriesPrompts.h"

namespace orvo {

void SeriesPrompts::setMode(Mode mode) {
    if (mode != Mode::Replay) answers_.clear();
    mode_ = mode;
    newQuestion_ = false;
}

PromptAnswer SeriesPrompts::ask(PromptKind kind, const QString& text, PromptButtons buttons, QuestionId question) {
    if (buttons == PromptButtons::Ok || mode_ == Mode::PassThrough) return user_.ask(kind, text, buttons, question);
    const QPair<int, QString> key(int(question), text);
    if (mode_ == Mode::Replay) {
        const auto known = answers_.constFind(key);
        if (known != answers_.constEnd()) return *known;
        newQuestion_ = true;
        return user_.ask(kind, text, buttons, question);
    }
    const PromptAnswer answer = user_.ask(kind, text, buttons, question);
    answers_.insert(key, answer);
    return answer;
}

}  // namespace orvo
