#pragma once
// What the ZIB conversion needs of the value lists file.

#include "import/ZibConversion.h"

namespace orvo {

class OrvoIni;

// Every code 0..255 whose [AlarmType] key has a text; any text counts, the marks too.
ZibAlarmTypes alarmTypesWithText(const OrvoIni& ini);

}  // namespace orvo
