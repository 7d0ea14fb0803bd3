#include "device/UnitReadFile.h"

#include "form/HeadlessForm.h"
#include "form/Prompts.h"
#include "model/ConfigBuffer.h"

namespace orvo {
namespace {

// Nobody watches the conversion: a box would have no one to answer it.
class NoPrompts : public Prompts {
public:
    PromptAnswer ask(PromptKind, const QString&, PromptButtons buttons) override {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    }
};

}  // namespace

ReadFileResult configurationOfRead(const QString& valuesIniPath, ConfigBuffer& buffer,
                                   std::vector<EncodingFailure>* failures) {
    HeadlessForm form;
    NoPrompts prompts;
    ConfigurationEditor editor(form, prompts);
    editor.fillLists(valuesIniPath);
    if (!editor.applyImage(buffer)) return ReadFileResult::NotTakenOver;
    return editor.collect(buffer, failures) ? ReadFileResult::Done : ReadFileResult::NotEncoded;
}

}  // namespace orvo
