#pragma once
// The value kind of every record parameter, so stored bytes can be shown as text without the
// editor (the report and the command line use it).

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace orvo {

enum class ValueKind {
    TransmitterCode,
    ListCode,        // code of a value-list entry
    CheckBox,        // 0 or 1
    ByteNumber,
    WordNumber,
    LongNumber,
    HoursAsMinutes,
    Minutes,         // passive alarm interval: minutes, shown as hours when whole
    TimeOfDay,
    IpAddress,
    Sequence,
    ActivationBits,  // alarm type activation: one bit per alarm type
    HeaderByte,      // protocol header letter
    WhiteListOptions,
    TerminatedText,
    FullWidthText,
    GsmText,
    CentrePoint,
    CommandSlot,     // area-tracking command slot
};

// The kind of a parameter id, or nothing for the version and end records and unknown ids.
std::optional<ValueKind> kindOf(uint16_t id);

// Texts and sequences end at their terminator: the bytes behind it carry nothing.
bool endsAtTerminator(ValueKind kind);

// Stored bytes as readable text, by kind. Never reads past `data`.
QString describeValue(ValueKind kind, QByteArrayView data);

}  // namespace orvo
