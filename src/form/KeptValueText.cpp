/*
 * Gives kept stored values the texts that lists, messages and the report show: codes and texts
 * through string-table messages, command slots read from their fixed fields, and other bytes in
 * hexadecimal.
 */
#include "form/KeptValueText.h"

#include <QByteArray>

#include "codec/ValueCodec.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kCodeNotInListId = 20780;
constexpr int kStoredBytesId = 20781;
constexpr int kRefusedTextId = 20785;
constexpr int kSlotInUseId = 20786;
constexpr int kSlotUnusedId = 20787;
// An area-tracking command slot: in use (byte 0), receiver number, command text.
constexpr int kSlotNumberAt = 1;
// The number takes bytes 1 to 24 and the command bytes 25 to 84, so a slot needs at least 85
// bytes.
constexpr int kSlotNumberWidth = 24;
constexpr int kSlotCommandAt = 25;
constexpr int kSlotCommandWidth = 60;

}  // namespace

QString keptCodeText(int32_t code) { return formatText(kCodeNotInListId, {code}); }

QString keptTextText(const QString& text, bool refused) {
    return refused ? formatText(kRefusedTextId, {text}) : QLatin1Char('"') + text + QLatin1Char('"');
}

QString keptCommandSlotText(QByteArrayView slot) {
    // A slot too short for both fields shows its raw bytes rather than being sliced out of range.
    if (slot.size() < kSlotCommandAt + kSlotCommandWidth) return keptBytesText(slot);
    if (slot[0] == '\0') return lookupText(kSlotUnusedId);
    const QString inUse = formatText(kSlotInUseId,
                                     {codec::decodeTerminatedText(slot.sliced(kSlotNumberAt, kSlotNumberWidth)),
                                      codec::decodeTerminatedText(slot.sliced(kSlotCommandAt, kSlotCommandWidth))});
    // A mark other than "in use" is no state of the editor's: its byte stays in view.
    return slot[0] == '\1' ? inUse : keptBytesText(slot.first(1)) + QStringLiteral(", ") + inUse;
}

QString keptBytesText(QByteArrayView bytes) {
    // Trailing zero bytes are dropped but one is kept, so 12 34 00 00 shows 12 34 and 00 00 shows
    // 00.
    qsizetype length = bytes.size();
    while (length > 1 && bytes[length - 1] == '\0') --length;
    const QByteArray shown = bytes.first(length).toByteArray().toHex(' ').toUpper();
    return formatText(kStoredBytesId, {QString::fromLatin1(shown)});
}

}  // namespace orvo
