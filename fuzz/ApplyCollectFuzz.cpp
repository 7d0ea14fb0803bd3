// Any bytes as a configuration applied to the editor, then collected: what collect writes is
// a complete version-5 stream that applies cleanly and collects to the very same bytes.

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "FuzzTarget.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "model/ConfigBuffer.h"
#include "support/ScriptedPrompts.h"

using namespace orvo;

namespace {

QByteArray streamOf(const ConfigBuffer& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.streamBytes()), buffer.usedLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HeadlessForm form;
    ScriptedPrompts prompts;
    ConfigurationEditor editor(form, prompts);
    editor.fillLists(QStringLiteral(ORVO_DATA_DIR "/Values.i"));

    ConfigBuffer input;
    const int length = int(std::min<size_t>(size, size_t(ConfigBuffer::capacity())));
    if (length > 0) std::memcpy(input.streamBytes(), data, size_t(length));
    input.setUsedLength(length);
    editor.apply(input);

    ConfigBuffer first;
    if (!editor.collect(first)) return 0;  // a value the unit cannot hold: refused, as it must be
    fuzz::require(editor.apply(first) == ApplyResult::Complete, "a collected stream applies as complete");
    ConfigBuffer second;
    fuzz::require(editor.collect(second), "a collected stream collects again");
    fuzz::require(streamOf(first) == streamOf(second), "apply and collect give back the collected stream");
    fuzz::require(first.image().bytes() == second.image().bytes(), "and the same device image");
    return 0;
}
