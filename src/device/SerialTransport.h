#pragma once
// Frames over a serial converter: the request is written after a purge; the reply is built
// byte by byte. Its first byte must come within 1000 ms, each further one within 100 ms of the
// one before, and the whole frame within 250 ms of its first byte: no byte restarts that last
// deadline, so a unit that sends stray bytes without end cannot keep the receiver waiting.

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
    // A whole frame of 259 bytes crosses the line in 23 ms at 115200 baud; the rest is room
    // for the converter's own latency.
    static constexpr int kWholeFrameMs = 250;
    // A reply frame has at most 259 bytes and stale bytes fill at most one read-ahead
    // buffer; a converter that streams this many bytes without a frame is no unit, and
    // waiting for a pause in its stream could take for ever.
    static constexpr int kMaxBytesPerReply = 4 * ReadAheadBuffer::kSize;
    // Reads that empty the port of stale bytes before a request; a port that never runs
    // dry is purged after them.
    static constexpr int kMaxStaleReads = 8;

    SerialTransport(std::unique_ptr<SerialBytes> port, LinkClock& clock, ReadAheadBuffer& readAhead);

    int putFrame(const uint8_t* payload, int length) override;
    int getFrame(uint8_t* out, int capacity, int& length) override;

private:
    void discardStale();
    int assemble(uint8_t* out, int capacity, int& length);

    std::unique_ptr<SerialBytes> port_;
    LinkClock& clock_;
    ReadAheadBuffer& readAhead_;
    FrameAssembler assembler_;
    int taken_ = 0;  // bytes taken by the current receive
};

}  // namespace orvo
