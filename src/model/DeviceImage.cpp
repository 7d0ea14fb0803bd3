#include "model/DeviceImage.h"

#include <algorithm>
#include <cstring>

#include "codec/AnsiCodePage.h"

namespace orvo {

namespace {

bool insideImage(int offset, int length) {
    return offset >= 0 && length >= 0 && offset <= kImageSize - length;
}

}  // namespace

DeviceImage::DeviceImage() = default;

void DeviceImage::clear() { image_.fill(0); }

bool DeviceImage::write(int offset, QByteArrayView data) {
    const int length = int(data.size());
    if (!insideImage(offset, length)) return false;
    if (length > 0) std::memcpy(image_.data() + offset, data.data(), size_t(length));
    return true;
}

bool DeviceImage::read(int offset, int length, QByteArray& out) const {
    if (!insideImage(offset, length)) return false;
    out = QByteArray(reinterpret_cast<const char*>(image_.data()) + offset, length);
    return true;
}

bool DeviceImage::readElement(uint16_t id, int index, QByteArray& out) const {
    ParamRow row;
    if (!getRow(id, row)) return false;
    const int offset = elementOffset(row, index);
    if (offset < 0) return false;
    return read(offset, row.elementSize, out);
}

void DeviceImage::storeRecord(uint16_t id, uint8_t index, QByteArrayView data) {
    ParamRow row;
    if (!getRow(id, row)) return;
    const int offset = row.offset + (index >= 1 ? (index - 1) * row.stride : 0);
    // A damaged index or length could point outside the image; write() refuses it.
    write(offset, data);
}

void DeviceImage::snapshot() { reference_ = image_; }

bool DeviceImage::isUnchanged() const { return image_ == reference_; }

bool DeviceImage::storePinText(const QString& pin) {
    ParamRow row;
    if (!getRow(0x0501, row)) return false;
    // A full-width field: four digits fill it without a terminating zero.
    QByteArray field = toAnsi(pin).left(row.elementSize);
    field.append(QByteArray(row.elementSize - field.size(), '\0'));
    return write(row.offset, field);
}

QByteArray DeviceImage::bytes() const {
    return QByteArray(reinterpret_cast<const char*>(image_.data()), kImageSize);
}

}  // namespace orvo
