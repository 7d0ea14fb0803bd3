#pragma once
// Telephone numbers and alarm codes of a ZIB file: two digits a byte, high nibble first, ended
// by the nibble 0xA. The ZIB unit knows dial-control letters that an ORVO call number cannot hold.

#include <QByteArrayView>
#include <QString>

namespace orvo {

struct ZibNibbleText {
    QString full;       // every character as the ZIB unit shows it
    QString converted;  // what the ORVO keeps of it
    bool convertible = true;  // false when a letter had to be left out
};

enum class ZibTextKind { TelephoneNumber, AlarmCode };

// Decodes up to 16 nibbles of `bytes` (at most 8 bytes are read).
ZibNibbleText decodeZibNibbles(QByteArrayView bytes, ZibTextKind kind);

}  // namespace orvo
