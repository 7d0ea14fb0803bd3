#pragma once
// One headless form and its editor for a run over many files. The value lists are read and
// filled once; every file then starts from a copy of the run's start taken whole: every control's
// text, check state, entries and selection, enabled and visible flags, and everything the editor
// holds beside its controls (code maps with the entries named after stored codes, kept and
// remembered values, the radio test values, the format version, the access view). So nothing
// one file leaves in the editor reaches the next, and each file gives what it gives alone.

#include <QString>

#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/Prompts.h"

namespace orvo {

class BatchEditor {
public:
    // Fills the lists from the value lists file at `valuesIniPath`; that is the start.
    explicit BatchEditor(const QString& valuesIniPath);
    BatchEditor(const BatchEditor&) = delete;
    BatchEditor& operator=(const BatchEditor&) = delete;

    // Brings the form and the editor back to the start for the next file; the questions of its
    // rules go to `prompts` until the next file.
    ConfigurationEditor& startFile(Prompts& prompts);
    // Makes the editor as it stands now the start of every following file (a template that each
    // file is put on, applied once).
    void markStart();

    HeadlessForm& form() { return form_; }
    ConfigurationEditor& editor() { return editor_; }

private:
    // The questions of the file at hand go to that file's prompts.
    class RoutedPrompts : public Prompts {
    public:
        PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons,
                         QuestionId question = QuestionId::None) override {
            return target_->ask(kind, text, buttons, question);
        }
        void routeTo(Prompts& target) { target_ = &target; }

    private:
        UnwatchedPrompts unwatched_;
        Prompts* target_ = &unwatched_;
    };

    RoutedPrompts prompts_;
    HeadlessForm startForm_;
    ConfigurationEditor start_{startForm_, prompts_};
    HeadlessForm form_;
    ConfigurationEditor editor_{form_, prompts_};
};

}  // namespace orvo
