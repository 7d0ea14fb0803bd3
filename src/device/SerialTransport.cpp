#include "device/SerialTransport.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "device/LinkResult.h"

namespace orvo {

SerialTransport::SerialTransport(std::unique_ptr<SerialBytes> port, LinkClock& clock,
                                 ReadAheadBuffer& readAhead)
    : port_(std::move(port)), clock_(clock), readAhead_(readAhead) {}

LinkResult SerialTransport::putFrame(const uint8_t* payload, int length) {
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

LinkResult SerialTransport::getFrame(uint8_t* out, int capacity, int& length) {
    const LinkResult result = assemble(out, capacity, length);
    silent_ = taken_ == 0 && result == kNoReply;
    return result;
}

LinkResult SerialTransport::assemble(uint8_t* out, int capacity, int& length) {
    assembler_ = FrameAssembler(frame::kMaxReplyPayload);
    const qint64 startDeadline = clock_.nowMs() + kFirstByteTimeoutMs;
    qint64 deadline = startDeadline;
    qint64 frameDeadline = 0;  // set by the length byte of a frame
    taken_ = 0;
    stray_ = 0;
    strayRun_ = 0;
    // Bytes of a frame that started and then broke off, or runs of stray bytes as long as a
    // frame: what a lost frame leaves behind.
    const auto lostSoFar = [this] {
        const int run = strayRun_ >= kStrayRunOfLostFrame ? strayRun_ : 0;
        return (assembler_.started() ? 1 + (assembler_.announcedLength() > 0 ? 1 : 0) : 0) + run;
    };
    const auto fail = [&](LinkResult result) {
        skipped_ += lostSoFar();
        length = 0;
        return result;
    };
    for (;;) {
        const int waitMs = int(std::clamp<qint64>(deadline - clock_.nowMs(), 0, kFirstByteTimeoutMs));
        uint8_t byte = 0;
        if (!readAhead_.take(port_.get(), byte, waitMs)) {
            if (clock_.nowMs() >= deadline) return fail(kNoReply);
            continue;  // the port woke early; it waits again for the rest of the time
        }
        const qint64 now = clock_.nowMs();
        ++taken_;
        const int announcedBefore = assembler_.announcedLength();
        const FrameAssembler::Step step = assembler_.push(byte);
        if (assembler_.dropped() > 0) {
            // A stray byte (or a start byte whose length byte fits no reply) before the frame.
            stray_ += assembler_.dropped();
            strayRun_ += assembler_.dropped();
            if (taken_ >= kMaxBytesPerReply) return fail(kNoReply);
        }
        if (step == FrameAssembler::Step::BadChecksum) {
            // The whole frame came but is damaged: its bytes are consumed.
            skipped_ += announcedBefore + frame::kOverhead;
            length = 0;
            return kNoReply;
        }
        if (step == FrameAssembler::Step::Complete) {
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
        if (!assembler_.started()) {
            // Still hunting: stray bytes do not extend the time the unit has to start its reply.
            deadline = startDeadline;
            if (now >= deadline) return fail(kNoReply);
            continue;
        }
        if (assembler_.announcedLength() > 0 && announcedBefore == 0) {
            // A well-formed start: the stray bytes before it end here, and the frame may take
            // one gap per byte still to come.
            if (strayRun_ >= kStrayRunOfLostFrame) skipped_ += strayRun_;
            strayRun_ = 0;
            frameDeadline = now + (assembler_.announcedLength() + frame::kOverhead - 2) * kNextByteTimeoutMs;
        }
        if (assembler_.announcedLength() == 0) {
            // A start byte: the length byte follows within one gap, but a start byte is not yet
            // a frame, and one that keeps coming back (a unit sending nothing but start bytes)
            // does not hold the receive beyond one gap after the time to start a reply.
            deadline = std::min(now, startDeadline) + kNextByteTimeoutMs;
        } else {
            deadline = std::min(now + kNextByteTimeoutMs, frameDeadline);
        }
    }
}

}  // namespace orvo
