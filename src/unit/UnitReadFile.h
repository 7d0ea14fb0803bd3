#pragma once
// A read of the unit turned into a configuration file as the editor's Read and Save make it:
// the image applied to the controls with the value lists, then collected. `orvo read -o` and
// the backup before a write both store a unit this way, so a backup equals that file.

#include <QString>
#include <vector>

#include "form/ConfigurationEditor.h"

namespace orvo {

class ConfigBuffer;

enum class ReadFileResult {
    Done,
    NotTakenOver,  // the editor could not take the image over whole
    NotEncoded,    // a value could not be stored (`failures` says which)
};

// `buffer` holds the image as read; afterwards its record stream and image are the
// configuration as the editor would save it. `kept` receives the values the editor cannot show,
// which the file holds as the unit does.
ReadFileResult configurationOfRead(const QString& valuesIniPath, ConfigBuffer& buffer,
                                   std::vector<EncodingFailure>* failures = nullptr,
                                   std::vector<KeptValue>* kept = nullptr);

}  // namespace orvo
