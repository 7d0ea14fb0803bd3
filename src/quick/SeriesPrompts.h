#pragma once
// The questions of series programming: while the first unit is written its answers are kept;
// for every later unit a question asked before gets the same answer without being shown, and a
// question the first unit did not ask is shown and ends the series after this unit. Messages
// with OK alone always reach the user.

#include <QHash>
#include <QPair>

#include "form/Prompts.h"

namespace orvo {

class SeriesPrompts : public Prompts {
public:
    enum class Mode { PassThrough, Record, Replay };

    explicit SeriesPrompts(Prompts& user) : user_(user) {}

    // Record starts a series afresh; PassThrough ends it.
    void setMode(Mode mode);
    // In Replay: a question came that the first unit had not asked.
    bool newQuestionAsked() const { return newQuestion_; }

    PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons,
                     QuestionId question = QuestionId::None) override;

private:
    Prompts& user_;
    Mode mode_ = Mode::PassThrough;
    // By what is asked and its wording: the same question about other values (another unit's
    // PIN) is a new question.
    QHash<QPair<int, QString>, PromptAnswer> answers_;
    bool newQuestion_ = false;
};

}  // namespace orvo
