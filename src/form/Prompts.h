#pragma once
// Every message box of the program goes through this seam: the window shows a real box, the
// tests script the answers, the command line prints the text and answers from its flags.

#include <QString>

namespace orvo {

enum class PromptKind { Error, Warning, Information, Confirmation };
// YesNoDefaultNo: a question whose Yes destroys or risks something (a factory reset, a write the
// unit cannot carry out); Enter and Escape answer No.
enum class PromptButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class PromptAnswer { Ok, Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows the text modally and returns the button pressed.
    virtual PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons) = 0;
};

// For work nobody watches (a conversion without a window): a box would have no one to answer
// it, so each gets its safe answer, OK or No.
class UnwatchedPrompts : public Prompts {
public:
    PromptAnswer ask(PromptKind, const QString&, PromptButtons buttons) override {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    }
};

}  // namespace orvo
