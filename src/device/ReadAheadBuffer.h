#pragma once
// Bytes fetched from the serial converter but not yet taken by the frame reader. One buffer
// serves the whole process and survives open, close and the port's purge (only one link is
// open at a time); the serial link empties it itself before each request, so that bytes left
// over from an earlier exchange never pass for the next reply.

#include <array>
#include <cstdint>

namespace orvo {

class SerialBytes;

class ReadAheadBuffer {
public:
    static constexpr int kSize = 592;

    // The next byte: a buffered one, else a fresh read from the port that waits up to
    // `waitMs`. False when no byte came (or there is no port).
    bool take(SerialBytes* port, uint8_t& byte, int waitMs);
    // Drops the buffered bytes; how many there were.
    int discard();

private:
    std::array<uint8_t, kSize> data_{};
    uint16_t index_ = 0;
    uint16_t fill_ = 0;
};

ReadAheadBuffer& processReadAhead();

}  // namespace orvo
