/*
 * Turns the device image's bytes into the report's texts. Each accessor first asks kept for the
 * editor's name of a value it cannot show and, only without one, decodes the element's bytes by
 * the parameter's kind: as a number, a list entry, a decoded code, time or address, or text.
 * Elements are counted from 1 here and from 0 in the device image.
 */
#include "report/ReportValues.h"

#include "codec/ValueCodec.h"
#include "form/KeptValueText.h"
#include "model/ParameterTable.h"
#include "model/DeviceImage.h"
#include "model/ParameterKinds.h"
#include "report/ReportCanvas.h"
#include "settings/SettingsFile.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// String ids of the unit words that interval appends.
constexpr int kHoursId = 15017;
constexpr int kMinutesId = 15018;

}  // namespace

QByteArray ReportValues::bytes(uint16_t id, int element) const {
    QByteArray out;
    // The device image counts elements from 0, so element 1 is index 0.
    image_.readElement(id, element - 1, out);
    return out;
}

uint32_t ReportValues::number(uint16_t id, int element, int width) const {
    const QByteArray data = bytes(id, element);
    uint32_t value = 0;
    // Little-endian and limited to the bytes present: bytes 0x2C 0x01 give 300 at width 2 and 44
    // at width 1; no bytes give 0.
    for (int i = 0; i < width && i < data.size(); ++i) value |= uint32_t(uint8_t(data[i])) << (8 * i);
    return value;
}

std::optional<QString> ReportValues::kept(uint16_t id, int element) const {
    ParamRow row;
    // Kept names are keyed by element only for parameters with more than one element; a
    // single-element or unknown parameter is always looked up at index 0, whatever element is
    // asked.
    const int index = getRow(id, row) && row.count > 1 ? element : 0;
    const auto found = kept_.find({id, index});
    if (found == kept_.end()) return std::nullopt;
    return found->second;
}

QString ReportValues::listEntry(const QString& section, uint32_t code) const {
    const std::optional<QString> entry = lists_.value(section, QString::number(code));
    // A code the list lacks, or one whose entry is "<EMPTY>", is named as the editor names it.
    if (!entry || *entry == QLatin1String("<EMPTY>")) return keptCodeText(int32_t(code));
    return withSingleAmpersands(*entry);
}

QString ReportValues::list(const QString& section, uint16_t id, int element) const {
    return kept(id, element).value_or(listEntry(section, number(id, element)));
}

QString ReportValues::decimal(uint16_t id, int element) const {
    return kept(id, element).value_or(QString::number(number(id, element)));
}

QString ReportValues::word(uint16_t id, int element) const {
    return kept(id, element).value_or(QString::number(number(id, element, 2)));
}

QString ReportValues::longNumber(uint16_t id, int element) const {
    return kept(id, element).value_or(QString::number(number(id, element, 4)));
}

QString ReportValues::hours(uint16_t id, int element) const {
    // Two bytes of minutes printed as whole hours, truncated: 150 prints "2".
    return kept(id, element).value_or(QString::number(number(id, element, 2) / 60));
}

QString ReportValues::text(uint16_t id, int element) const {
    if (const std::optional<QString> shown = kept(id, element)) return *shown;
    // A parameter of unknown kind is decoded as terminated text.
    const QString stored = describeValue(kindOf(id).value_or(ValueKind::TerminatedText), bytes(id, element));
    // Numbers and display texts are printed exactly as stored.
    const bool asStored = id == 0x0301 || id == 0x0302 || id == 0x0404;
    return asStored ? stored : withSingleAmpersands(stored);
}

QString ReportValues::transmitterCode(uint16_t id, int element) const {
    if (const std::optional<QString> shown = kept(id, element)) return *shown;
    const QString code = codec::decodeTransmitterCode(bytes(id, element));
    // An empty decoding means no transmitter.
    return code.isEmpty() ? QStringLiteral("----") : code;
}

QString ReportValues::time(uint16_t id, int element) const {
    return kept(id, element).value_or(codec::decodeTimeOfDay(bytes(id, element)));
}

QString ReportValues::sequence(uint16_t id, int element) const {
    return kept(id, element).value_or(codec::decodeSequence(bytes(id, element)));
}

QString ReportValues::ipAddress(uint16_t id, int element) const {
    return kept(id, element).value_or(codec::decodeIpPadded(bytes(id, element)));
}

QString ReportValues::interval(uint16_t id) const {
    if (const std::optional<QString> shown = kept(id)) return *shown;
    const uint32_t minutes = number(id, 1, 2);
    // Whole hours print with the hours word, for example 120 gives "2"; 90 gives "90" with the
    // minutes word. Zero also counts as whole hours and prints "0" with the hours word.
    if (minutes % 60 == 0) return QString::number(minutes / 60) + " " + lookupText(kHoursId);
    return QString::number(minutes) + " " + lookupText(kMinutesId);
}

}  // namespace orvo
