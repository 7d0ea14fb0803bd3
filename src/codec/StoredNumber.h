#pragma once
// Reading the little-endian numbers of stored records, which in damaged files may be short.

#include <QByteArrayView>
#include <cstdint>

namespace orvo {

// The number in the first `width` bytes (at most 4); missing bytes count as 0.
inline uint32_t storedNumber(QByteArrayView data, int width) {
    uint32_t value = 0;
    for (qsizetype i = 0; i < data.size() && i < width && i < 4; ++i) value |= uint32_t(uint8_t(data[i])) << (8 * i);
    return value;
}

}  // namespace orvo
