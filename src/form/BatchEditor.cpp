#include "form/BatchEditor.h"

namespace orvo {

BatchEditor::BatchEditor(const QString& valuesIniPath) {
    editor_.fillLists(valuesIniPath);
    markStart();
}

ConfigurationEditor& BatchEditor::startFile(Prompts& prompts) {
    prompts_.routeTo(prompts);
    form_ = startForm_;
    editor_.takeStateOf(start_);
    return editor_;
}

void BatchEditor::markStart() {
    startForm_ = form_;
    start_.takeStateOf(editor_);
}

}  // namespace orvo
