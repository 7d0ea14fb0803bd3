#pragma once
// Frames over a serial converter: the request is written after a purge; the reply is built
// byte by byte. Its start byte must come within 1000 ms (stray bytes before it are skipped and
// do not move that deadline, so a unit that sends stray bytes without end cannot keep the
// receiver waiting); each further byte must come within 100 ms of the one before, and so a
// frame of L payload bytes within (L + 3) x 100 ms of its start byte, however slowly a unit
// sends it.

#include <memory>

#include "device/Frame.h"
#include "device/LinkClock.h"
#include "device/RawPorts.h"
#include "device/ReadAheadBuffer.h"
#include "device/Transport.h"

namespace orvo {

class SerialTransport : public Transport {
public:
    static constexpr int kMaxSendPayload = 98;
    static constexpr int kFirstByteTimeoutMs = 1000;
    static constexpr int kNextByteTimeoutMs = 100;
    // A run of stray bytes this long could be a data frame whose start byte was lost (the
    // shortest has five bytes after it); shorter runs are noise on the line.
    static constexpr int kStrayRunOfLostFrame = 5;
    // A reply frame has at most 259 bytes and stale bytes fill at most one read-ahead
    // buffer; a converter that streams this many bytes without a frame is no unit, and
    // waiting for a pause in its stream could take for ever.
    static constexpr int kMaxBytesPerReply = 4 * ReadAheadBuffer::kSize;
    // Reads that empty the port of stale bytes before a request; a port that never runs
    // dry is purged after them.
    static constexpr int kMaxStaleReads = 8;

    SerialTransport(std::unique_ptr<SerialBytes> port, LinkClock& clock, ReadAheadBuffer& readAhead);

    LinkResult putFrame(const uint8_t* payload, int length) override;
    LinkResult getFrame(uint8_t* out, int capacity, int& length) override;

private:
    void discardStale();
    LinkResult assemble(uint8_t* out, int capacity, int& length);

    std::unique_ptr<SerialBytes> port_;
    LinkClock& clock_;
    ReadAheadBuffer& readAhead_;
    FrameAssembler assembler_;
    int taken_ = 0;  // bytes taken by the current receive
    int strayRun_ = 0;  // stray bytes since the last start byte
};

}  // namespace orvo
