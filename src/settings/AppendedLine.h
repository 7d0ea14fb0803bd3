#pragma once
// Adds one line to a file that is only ever appended to (a log), whole or not at all.

#include <QByteArrayView>
#include <QString>

namespace orvo {

// Appends `line` to the file at `path`, creating it as needed; a file that is new or empty gets
// `header` first. The file is locked (an advisory lock that every program appending this way
// takes) from the moment it is opened until the line is in, so two programs appending to a new
// file at once write the header once. A file whose last line lacks its line break (cut off by
// an earlier crash) gets the break first, so the new line stands alone.
//
// On any failure the file is cut back to its previous length and `error` holds the system's
// reason ("No space left on device", ...).
bool appendWholeLine(const QString& path, QByteArrayView header, QByteArrayView line, QString* error = nullptr);

}  // namespace orvo
