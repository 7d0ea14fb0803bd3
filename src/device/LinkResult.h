#pragma once
// Results of every link and transfer operation; the numbers are part of the program's
// behaviour (callers and messages rely on them).

namespace orvo {

enum LinkResult : int {
    kLinkOk = 0,
    kNoLink = 1,           // not open, or no unit answered the handshake
    kBadFrame = 2,         // length out of range when sending; malformed or oversized reply
    kWriteFailed = 3,      // the port refused the bytes (or no valid identity reply came)
    kReadIncomplete = 4,   // a configuration read did not bring the whole configuration
    kWriteIncomplete = 5,  // a configuration write was not acknowledged in full
    kNoReply = 6,          // no complete frame before the time-out, or a checksum mismatch
};

}  // namespace orvo
