#pragma once
// Prompts answered from a script, for tests: records every message shown and answers them in
// turn. A message beyond the script is answered with the safe choice (OK for a single button,
// otherwise Cancel, or No when there is no Cancel), so a test never hangs on a missing answer.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "form/Prompts.h"

namespace orvo {

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        PromptKind kind;
        QString text;
        PromptButtons buttons;
        QuestionId question;
    };

    void queueAnswer(PromptAnswer answer) { answers_.append(answer); }
    // Called with each message before it is answered (a test that acts while a question is up).
    void onAsk(std::function<void(const QString& text)> action) { onAsk_ = std::move(action); }
    PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons,
                     QuestionId question = QuestionId::None) override;

    const QList<Shown>& shown() const { return shown_; }
    QStringList shownTexts() const {
        QStringList texts;
        for (const Shown& message : shown_) texts << message.text;
        return texts;
    }
    void clearShown() { shown_.clear(); }

private:
    QList<PromptAnswer> answers_;
    QList<Shown> shown_;
    std::function<void(const QString&)> onAsk_;
};

}  // namespace orvo
