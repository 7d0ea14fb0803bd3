#pragma once
// A configuration file applied and collected on a headless editor, as the editor opens and
// saves it: what convert, image and report share.

#include <QString>

#include "CommandContext.h"

namespace orvo {
class ConfigBuffer;
class HeadlessForm;
}  // namespace orvo

namespace orvo::cli {

class EditorRun;

// Reads, applies and collects `input` on `form`: kExitDone with the stream and the device image in
// `buffer`; otherwise prints why (naming `output`, where nothing will be written) and returns
// the exit status. Every stored value that is written differently is named on standard error.
int convertFile(CommandContext& context, const char* command, const QString& input, const QString& output,
                ConfigBuffer& buffer, HeadlessForm& form);
// The same on the run's editor, started afresh for this file.
int convertFile(CommandContext& context, const char* command, const QString& input, const QString& output,
                ConfigBuffer& buffer, EditorRun& run);

}  // namespace orvo::cli
