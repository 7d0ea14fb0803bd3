#pragma once
// Bits of a stored value that no control stands for: the top of the alarm-type activation word
// (no alarm type has them), the high bits of a white-list entry's action code (the list shows
// the code's two low bits). A unit may hold them set; changing a box beside them must not clear
// them, so apply remembers them and collect puts them back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace orvo {

struct SpareBits {
    QByteArray mask;  // per byte, the bits no control stands for
    QByteArray bits;  // the stored bytes, masked
    // The list whose code the bits belong to, and the code apply left it at: the bits go back
    // only while the list shows that code (a code the user picks is written as picked).
    QString tiedList;
    int32_t tiedCode = -1;
};

// The spare bits of element `element` (0 for a single value) of parameter `id` as stored; an
// empty mask when its controls show every bit. `tiedCode` is left for the caller to note.
SpareBits spareBitsOf(uint16_t id, int element, QByteArrayView stored);

// `collected` with the spare bits put back, in each byte whose spare bits the controls left
// clear (a list code wider than apply reads speaks for those bits itself).
QByteArray withSpareBits(QByteArrayView collected, const SpareBits& spare);

}  // namespace orvo
