#include "sim/FaultInjector.h"

#include "device/Frame.h"

namespace orvo::sim {
namespace {

// A first byte that names no block and no end code.
constexpr char kWrongSymbol = 0x5A;
// Noise on the line before a frame: no start byte.
constexpr char kStrayByte = 0x0D;

// The middle payload byte of a frame (payload starts at byte 2).
int middlePayloadByte(const QByteArray& frame) {
    const int length = frame.size() > 1 ? uint8_t(frame[1]) : 0;
    return 2 + length / 2;
}

}  // namespace

QList<QByteArray> FaultInjector::apply(const QByteArray& frameBytes) {
    ++seen_;
    if (silent_) return {};
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::SilentAfter && fault.frame < seen_) {
            silent_ = true;
            return {};
        }
    }
    QByteArray bytes = frameBytes;
    int copies = 1;
    for (const ReplyFault& fault : faults_) {
        if (fault.frame != seen_ || bytes.size() < 5) continue;
        switch (fault.kind) {
        case ReplyFault::Kind::DropFrame:
            copies = 0;
            break;
        case ReplyFault::Kind::DropByte:
            bytes.remove(middlePayloadByte(bytes), 1);
            break;
        case ReplyFault::Kind::CorruptByte:
            bytes[middlePayloadByte(bytes)] = char(bytes[middlePayloadByte(bytes)] ^ 0x55);
            break;
        case ReplyFault::Kind::CorruptFrame:
            bytes[0] = 0;
            break;
        case ReplyFault::Kind::WrongSymbol: {
            // The checksum is made to fit again: the frame arrives whole, only its code is wrong.
            QByteArray payload = bytes.mid(2, uint8_t(bytes[1]));
            payload[0] = kWrongSymbol;
            bytes = frame::encode(payload);
            break;
        }
        case ReplyFault::Kind::DuplicateFrame:
            copies = 2;
            break;
        case ReplyFault::Kind::SilentAfter:
        case ReplyFault::Kind::StrayByte:    // below, on every frame that it hits
        case ReplyFault::Kind::ByteGap:      // the timing of the wire (SimUnit)
        case ReplyFault::Kind::CutReply:     // counted over requests (RequestFaults)
        case ReplyFault::Kind::ForgetWrite:  // the unit's memory, not the wire
        case ReplyFault::Kind::NoReplyTo:    // counted over requests (RequestFaults)
        case ReplyFault::Kind::LoseBlock:
        case ReplyFault::Kind::BabbleAfter:
            break;
        }
    }
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::StrayByte && (fault.frame == 0 || fault.frame == seen_))
            bytes.prepend(kStrayByte);
    }
    QList<QByteArray> out;
    for (int i = 0; i < copies; ++i) out.append(bytes);
    return out;
}

}  // namespace orvo::sim
