#pragma once
// Every message box of the program goes through this seam: the window shows a real box, the
// tests script the answers, the command line prints the text and answers from its flags.

#include <QString>

namespace orvo {

enum class PromptKind { Error, Warning, Information, Confirmation };
// YesNoDefaultNo: Yes and No where the safe answer, No, is the default button.
enum class PromptButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class PromptAnswer { Ok, Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows the text modally and returns the button pressed.
    virtual PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons) = 0;
};

}  // namespace orvo
