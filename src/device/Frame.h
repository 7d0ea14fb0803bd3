#pragma once
// The frame spoken with the unit in both directions: 0xBE, payload length L, L payload bytes,
// then the 15-bit checksum of the payload, high byte first.

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace orvo::frame {

constexpr uint8_t kStartByte = 0xBE;
constexpr int kOverhead = 4;        // start byte, length, two checksum bytes
constexpr int kMaxPayload = 255;    // what the length byte can say
// The longest reply of the protocol (a symbol, an index and an 85-byte element); also all that
// two HID reports carry.
constexpr int kMaxReplyPayload = 87;
constexpr uint8_t kEndCode = 0xFF;  // ends a reply, or acknowledges a write on its own
constexpr uint8_t kEndCodeAlt = 0xFE;
// No answer of a unit has more frames than this (the largest block has 16 elements); a unit
// that keeps sending beyond it is treated as one that never finished its answer.
constexpr int kMaxReplyFrames = 64;

// Sum of the payload bytes, masked to 15 bits.
uint16_t checksum(QByteArrayView payload);

// The frame bytes of a payload of 1..255 bytes; empty for any other length.
QByteArray encode(QByteArrayView payload);

inline bool isEndCode(uint8_t code) { return code == kEndCode || code == kEndCodeAlt; }

}  // namespace orvo::frame

namespace orvo {

// Builds frames from a byte stream one byte at a time: bytes before a start byte are dropped,
// a zero length byte restarts the hunt, and a finished frame is checked against its checksum.
// A length byte above `maxLength` starts no frame either: its start byte was a stray byte, and
// the length byte is taken up as a start byte when it is one.
class FrameAssembler {
public:
    enum class Step { NeedMore, Complete, BadChecksum };

    explicit FrameAssembler(int maxLength = frame::kMaxPayload) : maxLength_(maxLength) {}
    Step push(uint8_t byte);
    void reset() { count_ = 0; }
    // The payload of the frame that has just completed.
    QByteArrayView payload() const;
    // Bytes the last push dropped as belonging to no frame (0, 1 or 2).
    int dropped() const { return dropped_; }
    // A start byte has been taken; the frame is under way.
    bool started() const { return count_ > 0; }
    // The payload length of the frame under way, once its length byte has come; else 0.
    int announcedLength() const { return count_ >= 2 ? area_[1] : 0; }

private:
    std::array<uint8_t, frame::kMaxPayload + frame::kOverhead> area_{};
    int count_ = 0;
    int maxLength_;
    int dropped_ = 0;
};

}  // namespace orvo
