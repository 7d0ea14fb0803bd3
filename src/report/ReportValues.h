#pragma once
// The values of a configuration as the report prints them, read from its device image by
// parameter id and element (element 1 is the first).

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace orvo {

class DeviceImage;
class SettingsFile;

class ReportValues {
public:
    // `lists` is the value lists file whose sections name the list values.
    ReportValues(const DeviceImage& image, const SettingsFile& lists) : image_(image), lists_(lists) {}

    QByteArray bytes(uint16_t id, int element = 1) const;
    // The unsigned little-endian number in the element's first `width` bytes.
    uint32_t number(uint16_t id, int element = 1, int width = 1) const;

    // The entry of `section` whose key is `code`, unchanged ("<EMPTY>" included); empty without one.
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
};

}  // namespace orvo
