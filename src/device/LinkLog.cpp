#include "device/LinkLog.h"

Q_LOGGING_CATEGORY(orvoLinkLog, "orvo.link", QtInfoMsg)
Q_LOGGING_CATEGORY(orvoTransferLog, "orvo.transfer", QtInfoMsg)

namespace orvo {

void setDeviceTraceEnabled(bool enabled) {
    const char* state = enabled ? "true" : "false";
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.link.debug=%1\norvo.transfer.debug=%1")
                                         .arg(QLatin1String(state)));
}

}  // namespace orvo
