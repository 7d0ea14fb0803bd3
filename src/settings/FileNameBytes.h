#pragma once
// File names are bytes to the system and text to Qt, which reads them as UTF-8. A name in
// another encoding (a file copied from an old Windows disk, a folder of another locale) does
// not come back from text as the same bytes: such a name is refused, never replaced by a
// look-alike that would open, create or overwrite another file.

#include <QByteArrayView>
#include <QString>

namespace orvo {

// True when the bytes survive the way to text and back unchanged.
bool isLosslessFileName(QByteArrayView bytes);

// The bytes for a message: text as it is, each byte that is not UTF-8 as \xHH.
QString printableFileName(QByteArrayView bytes);

// A name that Qt has already turned into text (a dropped file, a dialog's choice): its bytes
// that were not UTF-8 became U+FFFD, so such a name that names no file has lost its bytes.
bool lostItsBytes(const QString& path);

}  // namespace orvo
