#pragma once
// The trace of the link ("orvo.link") and of the configuration transfer ("orvo.transfer"):
// one English line per event, off unless turned on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orvoLinkLog)
Q_DECLARE_LOGGING_CATEGORY(orvoTransferLog)

namespace orvo {

// Turns the debug lines of both categories on or off for the whole process.
void setDeviceTraceEnabled(bool enabled);

}  // namespace orvo
