#pragma once
// Prompts of the command line: the text goes to stderr and the safe answer is taken.

#include <QTextStream>

#include "form/Prompts.h"

namespace orvo::cli {

// No command clicks a control, so no rule asks anything; should one ever, the question is
// printed and answered with its safe choice.
class StderrPrompts : public Prompts {
public:
    explicit StderrPrompts(QTextStream& err) : err_(err) {}
    PromptAnswer ask(PromptKind, const QString& text, PromptButtons buttons) override {
        err_ << "orvo: " << text << "\n";
        if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }

private:
    QTextStream& err_;
};

}  // namespace orvo::cli
