/*
 * Tests whether name bytes survive Qt's conversion to text and back, and prints bytes for
 * messages: each sequence that survives on its own is decoded, and any other byte becomes \xHH.
 */
#include "settings/FileNameBytes.h"

#include <QFile>
#include <QFileInfo>

namespace orvo {

bool isLosslessFileName(QByteArrayView bytes) {
    return QFile::encodeName(QFile::decodeName(bytes.toByteArray())) == bytes;
}

namespace {

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that starts none.
qsizetype sequenceLength(uchar lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

QString printableFileName(QByteArrayView bytes) {
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = sequenceLength(uchar(bytes[at]));
        // A lead byte whose sequence runs past the end, such as a lone 0xE2 as the last byte,
        // prints as \xE2 and the loop moves on by one byte.
        const bool valid = length > 0 && at + length <= bytes.size() && isLosslessFileName(bytes.sliced(at, length));
        if (valid) {
            text += QFile::decodeName(bytes.sliced(at, length).toByteArray());
            at += length;
        } else {
            text += QString::asprintf("\\x%02X", uchar(bytes[at]));
            ++at;
        }
    }
    return text;
}

bool lostItsBytes(const QString& path) {
    // A real file may have U+FFFD in its name, so only a name that also names nothing counts as
    // lost.
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

}  // namespace orvo
