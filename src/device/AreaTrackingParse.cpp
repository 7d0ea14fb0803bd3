#include "device/AreaTrackingParse.h"

#include <QByteArrayView>
#include <cstdio>
#include <string>

#include "model/DeviceImage.h"
#include "model/ParameterTable.h"

namespace orvo {
namespace {

constexpr int kSlotSize = 85;
constexpr int kTextStart = 25;
constexpr int kFieldsStart = 34;  // just behind "?TRG_0_1_" at the start of the text
constexpr int kSeparatorCount = 7;
constexpr char kCommandTag[] = "?TRG_0_1_";
// Room for any word of the 51 bytes behind kFieldsStart.
constexpr int kWordRoom = kSlotSize - kFieldsStart + 1;

// Writes a text into a parameter's field: cut to leave room for the terminating zero, the
// rest of the field zero.
void writeTextField(DeviceImage& image, uint16_t id, const QByteArray& text) {
    ParamRow row;
    if (!getRow(id, row)) return;
    QByteArray field = text.left(row.elementSize - 1);
    field.append(QByteArray(row.elementSize - field.size(), '\0'));
    image.write(row.offset, field);
}

bool startsWithAny(const char* word, const char* letters) {
    return word[0] != '\0' && std::char_traits<char>::find(letters, 2, word[0]) != nullptr;
}

}  // namespace

bool parseAreaTrackingSlot(QByteArray& slot, DeviceImage& image) {
    if (slot.size() < kSlotSize) slot.append(QByteArray(kSlotSize - slot.size(), '\0'));
    if (uint8_t(slot[0]) != 1) return false;

    // The command text is a terminated text: it ends at its first zero byte.
    qsizetype textEnd = slot.indexOf('\0', kTextStart);
    if (textEnd < 0) textEnd = slot.size();
    const QByteArrayView text(slot.constData() + kTextStart, textEnd - kTextStart);
    if (!text.contains(QByteArrayView(kCommandTag))) return false;

    int separators = 0;
    for (qsizetype i = kTextStart; i < textEnd; ++i) {
        if (slot[i] == '_') {
            slot[i] = ' ';
            ++separators;
        }
    }
    if (separators != kSeparatorCount) return false;

    const std::string fields = textEnd > kFieldsStart ? std::string(slot.constData() + kFieldsStart,
                                                                     size_t(textEnd - kFieldsStart))
                                                      : std::string();
    long radius = 0, alarmWhen = 0, interval = 0;
    char first[kWordRoom] = {}, second[kWordRoom] = {};
    // The numbers are 16-bit on the unit; a longer number wraps as it does there.
    if (std::sscanf(fields.c_str(), "%ld %ld %51s %51s %ld", &radius, &alarmWhen, first, second, &interval) != 5)
        return false;

    ParamRow alarmRow;
    if (getRow(0x0621, alarmRow)) image.write(alarmRow.offset, QByteArray(1, char(int16_t(alarmWhen) & 0xFF)));
    // Degrees-minutes-seconds coordinates are joined by "_", decimal ones by ",".
    const bool degreesForm = startsWithAny(first, "NS") && startsWithAny(second, "WE");
    writeTextField(image, 0x0622, QByteArray(first) + (degreesForm ? "_" : ",") + QByteArray(second));
    writeTextField(image, 0x0623, QByteArray::number(int16_t(radius)));
    writeTextField(image, 0x0624, QByteArray::number(int16_t(interval)));
    return true;
}

}  // namespace orvo
