#include "device/ReadAheadBuffer.h"

#include "device/RawPorts.h"

namespace orvo {

bool ReadAheadBuffer::take(SerialBytes* port, uint8_t& byte, int waitMs) {
    if (index_ >= fill_) {
        if (!port) return false;
        const int read = port->read(data_.data(), kSize, waitMs);
        if (read <= 0) return false;
        index_ = 0;
        fill_ = uint16_t(read > kSize ? kSize : read);
    }
    byte = data_[index_++];
    return true;
}

int ReadAheadBuffer::discard() {
    const int left = index_ < fill_ ? fill_ - index_ : 0;
    index_ = fill_ = 0;
    return left;
}

ReadAheadBuffer& processReadAhead() {
    static ReadAheadBuffer buffer;
    return buffer;
}

}  // namespace orvo
