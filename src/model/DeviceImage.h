#pragma once
// The configuration laid out as the unit's parameter memory, with the reference copy that
// tells whether it changed since the last load or save.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

#include "model/ParameterTable.h"

namespace orvo {

class DeviceImage {
public:
    DeviceImage();

    void clear();
    // Both refuse (and return false) any access that would leave the image.
    bool write(int offset, QByteArrayView data);
    bool read(int offset, int length, QByteArray& out) const;
    // Element `index` (from 0) of a parameter; a single value ignores the index. False for an
    // unknown id or an index outside the row; `out` is then left alone.
    bool readElement(uint16_t id, int index, QByteArray& out) const;

    // Copies a record's data to the place of its parameter element (index 0 = a single value
    // or element 1). Ids without a row (version, end record) change nothing.
    void storeRecord(uint16_t id, uint8_t index, QByteArrayView data);

    void snapshot();
    bool isUnchanged() const;

    // Puts a PIN typed elsewhere into the image as the 4-byte text field of 0x0501.
    bool storePinText(const QString& pin);

    QByteArray bytes() const;
    const uint8_t* data() const { return image_.data(); }

private:
    std::array<uint8_t, kImageSize> image_{};
    std::array<uint8_t, kImageSize> reference_{};
};

}  // namespace orvo
