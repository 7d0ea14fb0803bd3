/*
 * Turns a read image into the configuration the editor would save, using a headless form and
 * prompts that nobody sees.
 */
#include "unit/UnitReadFile.h"

#include "form/HeadlessForm.h"
#include "form/Prompts.h"
#include "model/ConfigBuffer.h"

namespace orvo {
ReadFileResult configurationOfRead(const QString& valuesIniPath, ConfigBuffer& buffer,
                                   std::vector<EncodingFailure>* failures, std::vector<KeptValue>* kept) {
    HeadlessForm form;
    UnwatchedPrompts prompts;
    ConfigurationEditor editor(form, prompts);
    editor.fillLists(valuesIniPath);
    // An image the editor cannot take over stops here, before kept values are handed out or
    // anything is collected.
    if (!editor.applyImage(buffer)) return ReadFileResult::NotTakenOver;
    if (kept) *kept = editor.keptValues();
    return editor.collect(buffer, failures) ? ReadFileResult::Done : ReadFileResult::NotEncoded;
}

}  // namespace orvo
