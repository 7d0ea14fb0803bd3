#pragma once
// The values of a configuration as the report prints them, read from its device image by
// parameter id and element (element 1 is the first).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

#include "form/RecordNames.h"

namespace orvo {

class DeviceImage;
class SettingsFile;

class ReportValues {
public:
    // `lists` is the value lists file whose sections name the list values; `kept` names the
    // values the editor cannot show, as the editor names them (see keptFieldTexts), and each
    // such value is printed by that name.
    ReportValues(const DeviceImage& image, const SettingsFile& lists, std::map<RecordKey, QString> kept = {})
        : image_(image), lists_(lists), kept_(std::move(kept)) {}

    // The name of a value the editor cannot show; nullopt for any other.
    std::optional<QString> kept(uint16_t id, int element = 1) const;

    QByteArray bytes(uint16_t id, int element = 1) const;
    // The unsigned little-endian number in the element's first `width` bytes.
    uint32_t number(uint16_t id, int element = 1, int width = 1) const;

    // The entry of `section` whose key is `code`; a code without entry as the editor's list names it.
    QString listEntry(const QString& section, uint32_t code) const;
    QString list(const QString& section, uint16_t id, int element = 1) const;
    QString decimal(uint16_t id, int element = 1) const;
    QString word(uint16_t id, int element = 1) const;
    QString longNumber(uint16_t id, int element = 1) const;
    QString hours(uint16_t id, int element = 1) const;
    // The characters up to the first zero byte, decoded as the parameter's kind stores them.
    QString text(uint16_t id, int element = 1) const;
    // "----" for no transmitter.
    QString transmitterCode(uint16_t id, int element = 1) const;
    QString time(uint16_t id, int element = 1) const;
    QString sequence(uint16_t id, int element = 1) const;
    QString ipAddress(uint16_t id, int element = 1) const;
    // Passive alarm interval: whole hours as "n Stunden", otherwise "n Minuten".
    QString interval(uint16_t id) const;
    bool box(uint16_t id, int element = 1) const { return number(id, element) != 0; }
    bool bit(uint16_t id, int element, int bitNumber) const { return (number(id, element) >> bitNumber) & 1u; }

private:
    const DeviceImage& image_;
    const SettingsFile& lists_;
    std::map<RecordKey, QString> kept_;
};

}  // namespace orvo
