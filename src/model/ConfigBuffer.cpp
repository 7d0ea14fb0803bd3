#include "model/ConfigBuffer.h"

#include <cstring>


namespace orvo {

namespace {

constexpr int kMagicLength = 2;
constexpr int kLengthField = 2;
constexpr int kRecordHeader = 3;  // id and index, counted by the record length

}  // namespace

void ConfigBuffer::reset() {
    stream_.fill(0xFF);
    stream_[0] = 'O';
    stream_[1] = 'V';
    cursor_ = kMagicLength;
    usedLength_ = kMagicLength;
    recordCount_ = 0;
}

bool ConfigBuffer::appendRecord(QByteArrayView data, uint16_t id, uint8_t index) {
    const int n = int(data.size());
    if (n > 255 || cursor_ + n + kLengthField + kRecordHeader > kCapacity) return false;
    writeWord(cursor_, uint16_t(n + kRecordHeader));
    writeWord(cursor_ + 2, id);
    stream_[cursor_ + 4] = index;
    if (n > 0) std::memcpy(stream_.data() + cursor_ + 5, data.data(), size_t(n));
    cursor_ += n + kLengthField + kRecordHeader;
    usedLength_ = cursor_;
    ++recordCount_;
    image_.storeRecord(id, index, data);
    return true;
}

void ConfigBuffer::rewind() {
    cursor_ = kMagicLength;
    walkHitDamage_ = false;
}

int ConfigBuffer::nextRecord(QByteArray& out) {
    if (cursor_ >= usedLength_) return 0;
    const int length = cursor_ + kLengthField <= usedLength_ ? readWord(cursor_) : -1;
    if (length == 0) {
        cursor_ = usedLength_;  // a zero length ends the stream
        return 0;
    }
    if (length < kRecordHeader || length > kMaxRecordBytes || cursor_ + kLengthField + length > usedLength_) {
        walkHitDamage_ = true;  // stays on the damaged record; later calls return 0 too
        return 0;
    }
    cursor_ += kLengthField;
    out = QByteArray(reinterpret_cast<const char*>(stream_.data()) + cursor_, length);
    cursor_ += length;
    return length;
}

void ConfigBuffer::setUsedLength(int length) {
    usedLength_ = length < 0 ? 0 : (length > kCapacity ? kCapacity : length);
}

QByteArray ConfigBuffer::stream() const {
    return QByteArray(reinterpret_cast<const char*>(stream_.data()), usedLength_);
}

void ConfigBuffer::writeWord(int at, uint16_t value) {
    stream_[at] = uint8_t(value & 0xFF);
    stream_[at + 1] = uint8_t(value >> 8);
}

uint16_t ConfigBuffer::readWord(int at) const {
    return uint16_t(stream_[at] | (stream_[at + 1] << 8));
}

}  // namespace orvo
