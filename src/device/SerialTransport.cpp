#include "device/SerialTransport.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "device/LinkResult.h"

namespace orvo {

SerialTransport::SerialTransport(std::unique_ptr<SerialBytes> port, LinkClock& clock,
                                 ReadAheadBuffer& readAhead)
    : port_(std::move(port)), clock_(clock), readAhead_(readAhead) {}

int SerialTransport::putFrame(const uint8_t* payload, int length) {
    if (length < 1 || length > kMaxSendPayload) return kBadFrame;
    const QByteArray bytes = frame::encode(QByteArrayView(payload, length));
    discardStale();
    const int written = port_->write(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
    return written == bytes.size() ? kLinkOk : kWriteFailed;
}

void SerialTransport::discardStale() {
    // Bytes still waiting belong to earlier replies (a repeated frame, an answer that came
    // too late); taken now they would pass for the answer to this request.
    stale_ = readAhead_.discard();
    std::array<uint8_t, ReadAheadBuffer::kSize> scratch;
    for (int reads = 0; reads < kMaxStaleReads; ++reads) {
        const int read = port_->read(scratch.data(), int(scratch.size()), 0);
        if (read <= 0) break;
        stale_ += read;
    }
    port_->purge();
    skipped_ = 0;
    silent_ = false;
}

int SerialTransport::getFrame(uint8_t* out, int capacity, int& length) {
    const int result = assemble(out, capacity, length);
    silent_ = taken_ == 0 && result == kNoReply;
    // Everything taken that did not end in a whole, intact frame was skipped.
    skipped_ += result == kLinkOk ? taken_ - (length + frame::kOverhead) : taken_;
    return result;
}

int SerialTransport::assemble(uint8_t* out, int capacity, int& length) {
    assembler_.reset();
    qint64 deadline = clock_.nowMs() + kFirstByteTimeoutMs;
    qint64 frameDeadline = 0;  // set by the first byte taken
    int& taken = taken_;
    taken = 0;
    for (;;) {
        const int waitMs = int(std::clamp<qint64>(deadline - clock_.nowMs(), 0, kFirstByteTimeoutMs));
        uint8_t byte = 0;
        if (!readAhead_.take(port_.get(), byte, waitMs)) {
            if (clock_.nowMs() >= deadline) {
                length = 0;
                return kNoReply;
            }
            continue;  // the port woke early; it waits again for the rest of the time
        }
        // Bytes that keep coming do not keep the frame alive beyond its own deadline.
        const qint64 now = clock_.nowMs();
        if (taken++ == 0) frameDeadline = now + kWholeFrameMs;
        if (now > frameDeadline) {
            length = 0;
            return kNoReply;
        }
        deadline = std::min(now + kNextByteTimeoutMs, frameDeadline);
        switch (assembler_.push(byte)) {
        case FrameAssembler::Step::NeedMore:
            if (taken >= kMaxBytesPerReply) {
                length = 0;
                return kNoReply;
            }
            break;
        case FrameAssembler::Step::BadChecksum:
            return kNoReply;
        case FrameAssembler::Step::Complete: {
            const QByteArrayView payload = assembler_.payload();
            // A frame longer than the caller's buffer is consumed and refused, never cut.
            if (payload.size() > capacity) {
                length = 0;
                return kBadFrame;
            }
            std::memcpy(out, payload.data(), size_t(payload.size()));
            length = int(payload.size());
            return kLinkOk;
        }
        }
    }
}

}  // namespace orvo
