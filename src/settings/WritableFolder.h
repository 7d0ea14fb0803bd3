#pragma once
// Folders the program writes into: made with their missing parents, and tried before use, so a
// folder that cannot serve is named at once instead of failing a save or a log line later.

#include <QString>

namespace orvo {

// Creates `path` with every missing parent and checks that a file can be made in it. Empty when
// the folder is ready; otherwise the system's reason ("Permission denied", "Not a directory",
// "Read-only file system", ...).
QString makeWritableFolder(const QString& path);

}  // namespace orvo
