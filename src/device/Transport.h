#pragma once
// One open way to the unit that carries whole frames. DeviceLink picks the transport of the
// mode it opened (HID or serial) and speaks frames through it.

#include <cstdint>

namespace orvo {

class Transport {
public:
    virtual ~Transport() = default;
    // Sends a frame with the payload; a LinkResult (0, 2 or 3).
    virtual int putFrame(const uint8_t* payload, int length) = 0;
    // Receives one frame; its payload goes to `out` (never more than `capacity` bytes) and its
    // length to `length`. A LinkResult (0, 2 or 6).
    virtual int getFrame(uint8_t* out, int capacity, int& length) = 0;
};

}  // namespace orvo
