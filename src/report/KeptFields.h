#pragma once
// The fields of a device image that the editor cannot show, named as the editor names them, so
// the report prints them as the editor's message does.

#include <QString>
#include <map>

#include "form/RecordNames.h"

namespace orvo {

class DeviceImage;

// Each kept record's text ("Wert 20 (nicht in der Werteliste)"), found by showing the image on
// a form filled from the value lists file at `valuesIniPath`.
std::map<RecordKey, QString> keptFieldTexts(const DeviceImage& image, const QString& valuesIniPath);

}  // namespace orvo
