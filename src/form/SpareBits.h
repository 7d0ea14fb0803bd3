#pragma once
// Bits of a stored value that no control stands for: the top of the alarm-type activation word
// (no alarm type has them), the high bits of a white-list entry's action code (the list shows
// the code's two low bits). A unit may hold them set; changing a box beside them must not clear
// them, so collect puts back what apply met.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace orvo {

struct SpareBits {
    QByteArray mask;  // per byte, the bits no control stands for
    QByteArray bits;  // the stored bytes, masked
    // The list the bits belong with: they go back only while it is as apply left it (a code the
    // user picks is written as picked).
    QString tiedList;
};

// The spare bits of element `element` (0 for a single value) of parameter `id` as stored; an
// empty mask when its controls show every bit.
SpareBits spareBitsOf(uint16_t id, int element, QByteArrayView stored);

// `collected` with the spare bits put back, in each byte whose spare bits the controls left
// clear (a list code wider than apply reads speaks for those bits itself).
QByteArray withSpareBits(QByteArrayView collected, const SpareBits& spare);

}  // namespace orvo
