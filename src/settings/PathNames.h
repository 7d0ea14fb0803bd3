#pragma once
// Folder names with and without their trailing separator, whichever the caller needs.

#include <QString>

namespace orvo {

// "/" stays "/"; both separators count, as settings written on Windows may hold "\".
inline QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\'))) path.chop(1);
    return path;
}

inline QString withTrailingSlash(const QString& path) { return path.endsWith('/') ? path : path + '/'; }

}  // namespace orvo
