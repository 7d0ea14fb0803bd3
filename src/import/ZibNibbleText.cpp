#include "import/ZibNibbleText.h"

namespace orvo {
namespace {

constexpr int kMaxNibbles = 16;
constexpr int kEndNibble = 0xA;

// The character the ZIB unit shows for a nibble other than the end mark.
QChar shownCharacter(int nibble) {
    switch (nibble) {
    case 0xB: return u'W';
    case 0xC: return u'C';
    case 0xD: return u'T';
    case 0xE: return u'*';
    case 0xF: return u'#';
    default: return QChar(u'0' + nibble);
    }
}

// The dial-control letters: a call number has no place for them, an alarm code keeps them.
bool isLetter(int nibble) { return nibble >= 0xB && nibble <= 0xD; }

}  // namespace

ZibNibbleText decodeZibNibbles(QByteArrayView bytes, ZibTextKind kind) {
    ZibNibbleText text;
    for (int n = 0; n < kMaxNibbles && n / 2 < bytes.size(); ++n) {
        const uint8_t byte = uint8_t(bytes[n / 2]);
        const int nibble = n % 2 == 0 ? byte >> 4 : byte & 0x0F;
        if (nibble == kEndNibble) break;
        const QChar shown = shownCharacter(nibble);
        text.full += shown;
        if (kind == ZibTextKind::TelephoneNumber && isLetter(nibble))
            text.convertible = false;
        else
            text.converted += shown;
    }
    return text;
}

}  // namespace orvo
