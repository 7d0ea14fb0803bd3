#include "device/Frame.h"

namespace orvo::frame {

uint16_t checksum(QByteArrayView payload) {
    uint16_t sum = 0;
    for (char byte : payload) sum = uint16_t(sum + uint8_t(byte));
    return sum & 0x7FFF;
}

QByteArray encode(QByteArrayView payload) {
    if (payload.isEmpty() || payload.size() > kMaxPayload) return {};
    const uint16_t sum = checksum(payload);
    QByteArray bytes;
    bytes.reserve(payload.size() + kOverhead);
    bytes.append(char(kStartByte));
    bytes.append(char(payload.size()));
    bytes.append(payload);
    bytes.append(char(sum >> 8));
    bytes.append(char(sum & 0xFF));
    return bytes;
}

}  // namespace orvo::frame

namespace orvo {

FrameAssembler::Step FrameAssembler::push(uint8_t byte) {
    dropped_ = 0;
    area_[count_++] = byte;
    if (count_ == 1 && byte != frame::kStartByte) {
        count_ = 0;
        dropped_ = 1;
        return Step::NeedMore;
    }
    if (count_ == 2 && byte == 0) {
        count_ = 0;
        dropped_ = 2;
        return Step::NeedMore;
    }
    if (count_ == 2 && byte > maxLength_) {
        // No frame this long: the start byte was a stray one, and this byte may be the next.
        const bool start = byte == frame::kStartByte;
        count_ = start ? 1 : 0;
        dropped_ = start ? 1 : 2;
        return Step::NeedMore;
    }
    if (count_ < 2 || count_ < area_[1] + frame::kOverhead) return Step::NeedMore;

    const int length = area_[1];
    count_ = 0;
    const uint16_t sent = uint16_t((area_[2 + length] << 8) | area_[3 + length]);
    return sent == frame::checksum(payload()) ? Step::Complete : Step::BadChecksum;
}

QByteArrayView FrameAssembler::payload() const {
    return QByteArrayView(reinterpret_cast<const char*>(area_.data()) + 2, area_[1]);
}

}  // namespace orvo
