/*
 * Finds the texts of an image's kept fields by showing the image in a configuration editor on a
 * headless form, with prompts nobody answers, and reading back the editor's kept values.
 */
#include "report/KeptFields.h"

#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/KeptValues.h"
#include "form/Prompts.h"
#include "model/ConfigBuffer.h"

#include <memory>

namespace orvo {
std::map<RecordKey, QString> keptFieldTexts(const DeviceImage& image, const QString& valuesIniPath) {
    HeadlessForm form;
    UnwatchedPrompts prompts;
    ConfigurationEditor editor(form, prompts);
    editor.fillLists(valuesIniPath);
    auto buffer = std::make_unique<ConfigBuffer>();
    buffer->reset();
    buffer->image().write(0, image.bytes());
    editor.applyImage(*buffer);
    return keptValueTexts(editor.keptValues());
}

}  // namespace orvo
