#pragma once
// The program's message boxes: the one place that shows a QMessageBox.

#include "form/Prompts.h"

class QWidget;

namespace orvo {

class MessageBoxPrompts : public Prompts {
public:
    // Boxes are shown over `parent` (may be null: over the active window).
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons) override;

private:
    QWidget* parent_;
};

}  // namespace orvo
