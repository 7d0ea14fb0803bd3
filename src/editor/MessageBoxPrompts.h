#pragma once
// The program's message boxes: the one place that shows a QMessageBox.

#include "form/Prompts.h"

class QWidget;

namespace orvo {

class MessageBoxPrompts : public Prompts {
public:
    // Boxes are shown over `parent`; when it is null or hidden, over the window in front of the
    // program (a modal dialog first), never as a window of their own.
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons,
                     QuestionId question = QuestionId::None) override;

private:
    QWidget* parent_;
};

}  // namespace orvo
