#include "report/ReportValues.h"

#include "codec/ValueCodec.h"
#include "model/DeviceImage.h"
#include "model/ParameterKinds.h"
#include "report/ReportCanvas.h"
#include "settings/SettingsFile.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kHoursId = 15017;
constexpr int kMinutesId = 15018;

}  // namespace

QByteArray ReportValues::bytes(uint16_t id, int element) const {
    QByteArray out;
    image_.readElement(id, element - 1, out);
    return out;
}

uint32_t ReportValues::number(uint16_t id, int element, int width) const {
    const QByteArray data = bytes(id, element);
    uint32_t value = 0;
    for (int i = 0; i < width && i < data.size(); ++i) value |= uint32_t(uint8_t(data[i])) << (8 * i);
    return value;
}

QString ReportValues::listEntry(const QString& section, uint32_t code) const {
    return withSingleAmpersands(lists_.value(section, QString::number(code)).value_or(QString()));
}

QString ReportValues::list(const QString& section, uint16_t id, int element) const {
    return listEntry(section, number(id, element));
}

QString ReportValues::decimal(uint16_t id, int element) const { return QString::number(number(id, element)); }

QString ReportValues::word(uint16_t id, int element) const { return QString::number(number(id, element, 2)); }

QString ReportValues::longNumber(uint16_t id, int element) const { return QString::number(number(id, element, 4)); }

QString ReportValues::hours(uint16_t id, int element) const { return QString::number(number(id, element, 2) / 60); }

QString ReportValues::text(uint16_t id, int element) const {
    const QString stored = describeValue(kindOf(id).value_or(ValueKind::TerminatedText), bytes(id, element));
    // Numbers and display texts are printed exactly as stored.
    const bool asStored = id == 0x0301 || id == 0x0302 || id == 0x0404;
    return asStored ? stored : withSingleAmpersands(stored);
}

QString ReportValues::transmitterCode(uint16_t id, int element) const {
    const QString code = codec::decodeTransmitterCode(bytes(id, element));
    return code.isEmpty() ? QStringLiteral("----") : code;
}

QString ReportValues::time(uint16_t id, int element) const { return codec::decodeTimeOfDay(bytes(id, element)); }

QString ReportValues::sequence(uint16_t id, int element) const { return codec::decodeSequence(bytes(id, element)); }

QString ReportValues::ipAddress(uint16_t id, int element) const { return codec::decodeIpPadded(bytes(id, element)); }

QString ReportValues::interval(uint16_t id) const {
    const uint32_t minutes = number(id, 1, 2);
    if (minutes % 60 == 0) return QString::number(minutes / 60) + " " + lookupText(kHoursId);
    return QString::number(minutes) + " " + lookupText(kMinutesId);
}

}  // namespace orvo
