#pragma once
// How the system reports a failed file operation, in the system's own words.

#include <QString>

namespace orvo {

// The system's text for an error number ("No space left on device", in the user's language
// where the system has it).
QString systemErrorText(int errorNumber);

// The system's reason as it stands in a German message: as the system gave it when that is in
// the user's language; the system's English text (where it offers no German) is quoted and
// named as the system's own words, so it does not read as a broken sentence of ours.
QString reasonForMessage(const QString& reason);

// A write beyond the file-size limit (ulimit -f) fails with its error instead of ending the
// program by a signal, so a save or a log line can report it and leave the file whole.
void reportFileSizeLimitAsError();

}  // namespace orvo
