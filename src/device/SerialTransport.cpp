#include "device/SerialTransport.h"

#include <algorithm>
#include <cstring>

#include "device/LinkResult.h"

namespace orvo {

SerialTransport::SerialTransport(std::unique_ptr<SerialBytes> port, LinkClock& clock,
                                 ReadAheadBuffer& readAhead)
    : port_(std::move(port)), clock_(clock), readAhead_(readAhead) {}

int SerialTransport::putFrame(const uint8_t* payload, int length) {
    if (length < 1 || length > kMaxSendPayload) return kBadFrame;
    const QByteArray bytes = frame::encode(QByteArrayView(payload, length));
    port_->purge();
    const int written = port_->write(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
    return written == bytes.size() ? kLinkOk : kWriteFailed;
}

int SerialTransport::getFrame(uint8_t* out, int capacity, int& length) {
    assembler_.reset();
    qint64 deadline = clock_.nowMs() + kFirstByteTimeoutMs;
    int taken = 0;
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
        deadline = clock_.nowMs() + kNextByteTimeoutMs;
        ++taken;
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
            if (payload.size() > capacity) return kBadFrame;
            std::memcpy(out, payload.data(), size_t(payload.size()));
            length = int(payload.size());
            return kLinkOk;
        }
        }
    }
}

}  // namespace orvo
