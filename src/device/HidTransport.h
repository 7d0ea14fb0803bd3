#pragma once
// Frames over HID reports: a frame of up to 64 bytes goes in one report, a longer one in two,
// the second sent 50 ms after the first.

#include <memory>

#include "device/Frame.h"
#include "device/LinkClock.h"
#include "device/RawPorts.h"
#include "device/Transport.h"

namespace orvo {

class HidTransport : public Transport {
public:
    static constexpr int kReportBytes = 64;
    // Two reports carry 128 frame bytes, so 124 payload bytes at most.
    static constexpr int kMaxSendPayload = 2 * kReportBytes - 4;
    static constexpr int kMaxReceivePayload = frame::kMaxReplyPayload;
    static constexpr int kSecondReportGapMs = 50;
    static constexpr int kStaleDrainMs = 5;
    static constexpr int kReplyTimeoutMs = 1000;
    // The second report of a frame follows the first within this; waiting a whole time-out
    // for it would let a unit that sends stray reports hold the receiver twice as long.
    static constexpr int kSecondReportTimeoutMs = 250;
    // Stale reports thrown away before one request at most.
    static constexpr int kMaxStaleReports = 16;

    HidTransport(std::unique_ptr<HidReports> reports, LinkClock& clock);

    LinkResult putFrame(const uint8_t* payload, int length) override;
    LinkResult getFrame(uint8_t* out, int capacity, int& length) override;

private:
    void discardStale();

    std::unique_ptr<HidReports> reports_;
    LinkClock& clock_;
};

}  // namespace orvo
