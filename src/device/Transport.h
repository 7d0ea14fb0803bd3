#pragma once
// One open way to the unit that carries whole frames. DeviceLink picks the transport of the
// mode it opened (HID or serial) and speaks frames through it.

#include <cstdint>

#include "device/LinkResult.h"

namespace orvo {

class Transport {
public:
    virtual ~Transport() = default;
    // Throws away what is left of earlier replies, then sends a frame with the payload; a
    // LinkResult (0, 2 or 3).
    virtual LinkResult putFrame(const uint8_t* payload, int length) = 0;
    // Receives one frame; its payload goes to `out` (never more than `capacity` bytes) and its
    // length to `length`. A LinkResult (0, 2 or 6).
    virtual LinkResult getFrame(uint8_t* out, int capacity, int& length) = 0;

    // Bytes of earlier replies thrown away before the last request.
    int staleDiscarded() const { return stale_; }
    // Bytes received since the last request that may have been a lost frame (damaged or cut
    // frames, and runs of stray bytes long enough to be a frame whose start byte was lost): a
    // reply that needed them skipped is a damaged reply.
    int skippedSinceRequest() const { return skipped_; }
    // Stray bytes before the start byte of the last frame received (for the trace).
    int strayBeforeFrame() const { return stray_; }
    // The last receive ended without a single byte from the unit.
    bool lastReceiveSilent() const { return silent_; }

protected:
    int stale_ = 0;
    int skipped_ = 0;
    int stray_ = 0;
    bool silent_ = false;
};

}  // namespace orvo
