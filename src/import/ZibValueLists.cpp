#include "import/ZibValueLists.h"

#include "settings/OrvoIni.h"

namespace orvo {

ZibAlarmTypes alarmTypesWithText(const OrvoIni& ini) {
    ZibAlarmTypes codes;
    // A ZIB alarm type is one byte.
    for (int code = 0; code <= 0xFF; ++code) {
        if (!ini.readString(QStringLiteral("AlarmType"), QString::number(code)).isEmpty()) codes.insert(code);
    }
    return codes;
}

}  // namespace orvo
