#include "model/ParameterKinds.h"

#include <QStringList>
#include <utility>

#include "codec/ValueCodec.h"

namespace orvo {

namespace {

using K = ValueKind;

constexpr std::pair<uint16_t, ValueKind> kKinds[] = {
    {0x0101, K::TransmitterCode}, {0x0102, K::ListCode},      {0x0103, K::TimeOfDay},
    {0x0104, K::TimeOfDay},       {0x0105, K::ByteNumber},    {0x0201, K::ListCode},
    {0x0202, K::Sequence},        {0x0203, K::ByteNumber},    {0x0204, K::ActivationBits},
    {0x0301, K::TerminatedText},  {0x0302, K::TerminatedText}, {0x0303, K::ListCode},
    {0x0304, K::ByteNumber},      {0x0305, K::CheckBox},      {0x0401, K::ListCode},
    {0x0402, K::ListCode},        {0x0403, K::ListCode},      {0x0404, K::TerminatedText},
    {0x0405, K::WhiteListOptions}, {0x0406, K::TerminatedText}, {0x0501, K::FullWidthText},
    {0x0502, K::TerminatedText},  {0x0503, K::ListCode},      {0x0504, K::WordNumber},
    {0x0505, K::HeaderByte},      {0x0506, K::HeaderByte},    {0x050D, K::Minutes},
    {0x050E, K::HoursAsMinutes},  {0x050F, K::ByteNumber},    {0x0510, K::WordNumber},
    {0x0511, K::ByteNumber},      {0x0512, K::ByteNumber},    {0x0513, K::ListCode},
    {0x0514, K::ByteNumber},      {0x0515, K::ListCode},      {0x0516, K::ListCode},
    {0x0517, K::ListCode},        {0x0601, K::CheckBox},      {0x0602, K::TerminatedText},
    {0x0603, K::GsmText},         {0x0604, K::WordNumber},    {0x0605, K::IpAddress},
    {0x0606, K::IpAddress},       {0x0607, K::IpAddress},     {0x0608, K::GsmText},
    {0x0609, K::GsmText},         {0x060A, K::TerminatedText}, {0x060B, K::ListCode},
    {0x060C, K::LongNumber},      {0x060D, K::CheckBox},      {0x060E, K::WordNumber},
    {0x060F, K::WordNumber},      {0x0610, K::CheckBox},      {0x0611, K::GsmText},
    {0x0621, K::ListCode},        {0x0622, K::CentrePoint},   {0x0623, K::TerminatedText},
    {0x0624, K::TerminatedText},  {0x0631, K::CheckBox},      {0x0701, K::CheckBox},
    {0x0702, K::ListCode},        {0x0703, K::WordNumber},    {0x0704, K::WordNumber},
    {0x0705, K::WordNumber},      {0x0706, K::ByteNumber},    {0xF004, K::CommandSlot},
};

uint32_t littleEndian(QByteArrayView data, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width && i < data.size(); ++i) value |= uint32_t(uint8_t(data[i])) << (8 * i);
    return value;
}

// Alarm types whose activation bit is set, by bit number.
QString describeActivationBits(QByteArrayView data) {
    const uint32_t bits = littleEndian(data, 2);
    QStringList set;
    for (int bit = 0; bit < 16; ++bit) {
        if (bits & (1u << bit)) set << QString::number(bit);
    }
    return "bits " + (set.isEmpty() ? QString("none") : set.join(','));
}

QString describeWhiteListOptions(QByteArrayView data) {
    const uint32_t options = littleEndian(data, 1);
    return QString("loc %1, track %2, action %3").arg(options & 1).arg((options >> 1) & 1).arg((options >> 2) & 3);
}

QString describeMinutes(QByteArrayView data) {
    const uint32_t minutes = littleEndian(data, 2);
    return minutes % 60 == 0 ? QString("%1 h").arg(minutes / 60) : QString("%1 min").arg(minutes);
}

// The bytes of a field inside `data`, cut to what is there.
QByteArrayView field(QByteArrayView data, qsizetype offset, qsizetype length) {
    if (offset >= data.size()) return {};
    return data.sliced(offset, qMin(length, data.size() - offset));
}

// An area-tracking command slot: in use, receiver number, command text.
QString describeCommandSlot(QByteArrayView data) {
    if (littleEndian(data, 1) == 0) return "unused";
    return codec::decodeTerminatedText(field(data, 1, 24)) + " " +
           codec::decodeTerminatedText(field(data, 25, 60));
}

}  // namespace

std::optional<ValueKind> kindOf(uint16_t id) {
    for (const auto& [knownId, kind] : kKinds) {
        if (knownId == id) return kind;
    }
    return std::nullopt;
}

bool endsAtTerminator(ValueKind kind) {
    return kind == ValueKind::TerminatedText || kind == ValueKind::Sequence || kind == ValueKind::FullWidthText ||
           kind == ValueKind::GsmText;
}

QString describeValue(ValueKind kind, QByteArrayView data) {
    switch (kind) {
    case K::TransmitterCode: return codec::decodeTransmitterCode(data);
    case K::ListCode:
    case K::CheckBox:
    case K::ByteNumber: return codec::decodeByteNumber(data);
    case K::WordNumber: return codec::decodeWordNumber(data);
    case K::LongNumber: return codec::decodeLongNumber(data);
    case K::HoursAsMinutes: return codec::decodeHoursAsMinutes(data);
    case K::Minutes: return describeMinutes(data);
    case K::TimeOfDay: return codec::decodeTimeOfDay(data);
    case K::IpAddress: return codec::decodeIpPlain(data);
    case K::Sequence: return codec::decodeSequence(data);
    case K::ActivationBits: return describeActivationBits(data);
    case K::HeaderByte: return codec::decodeFullWidthText(field(data, 0, 1));
    case K::WhiteListOptions: return describeWhiteListOptions(data);
    case K::TerminatedText: return codec::decodeTerminatedText(data);
    case K::FullWidthText: return codec::decodeFullWidthText(data);
    case K::GsmText: return codec::decodeGsmText(data);
    case K::CentrePoint: return codec::decodeCentrePoint(data);
    case K::CommandSlot: return describeCommandSlot(data);
    }
    return {};
}

}  // namespace orvo
