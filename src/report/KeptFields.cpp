#include "report/KeptFields.h"

#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/KeptValues.h"
#include "form/Prompts.h"
#include "model/ConfigBuffer.h"

namespace orvo {
namespace {

// Showing an image asks nothing; should a rule ever ask, the safe answer is given.
class NoQuestions : public Prompts {
public:
    PromptAnswer ask(PromptKind, const QString&, PromptButtons buttons) override {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
};

}  // namespace

std::map<RecordKey, QString> keptFieldTexts(const DeviceImage& image, const QString& valuesIniPath) {
    HeadlessForm form;
    NoQuestions prompts;
    ConfigurationEditor editor(form, prompts);
    editor.fillLists(valuesIniPath);
    auto buffer = std::make_unique<ConfigBuffer>();
    buffer->reset();
    buffer->image().write(0, image.bytes());
    editor.applyImage(*buffer);
    return keptValueTexts(editor.keptValues());
}

}  // namespace orvo
