#pragma once
// A path that exists but that this process may not open for reading and writing, as a unit's
// device node is without the udev rule. Empty when the machine offers none.

#include <QString>

namespace orvo::testing {

// `scratchDir` is a folder the test owns (used when the process is not root).
QString inaccessibleDevicePath(const QString& scratchDir);

}  // namespace orvo::testing
