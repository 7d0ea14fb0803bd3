#pragma once
// Bits of a stored value that no control stands for: the high bits of a white-list entry's
// options byte, the top of the alarm-type activation word, all but bit 0 of the simple-tracking
// switch. A unit may hold them set; changing a box beside them must not clear them, so apply
// remembers them and collect puts them back.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace orvo {

struct SpareBits {
    QByteArray mask;  // per byte, the bits no control stands for
    QByteArray bits;  // the stored bytes, masked
};

// The spare bits of a stored value of parameter `id`; an empty mask when its controls show
// every bit.
SpareBits spareBitsOf(uint16_t id, QByteArrayView stored);

// `collected` with the spare bits put back, in each byte whose spare bits the controls left
// clear (a list code wider than apply reads speaks for those bits itself).
QByteArray withSpareBits(QByteArrayView collected, const SpareBits& spare);

}  // namespace orvo
