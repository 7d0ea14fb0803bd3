#pragma once
// A HID unit opened through hidapi.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "device/RawPorts.h"
#include "device/UnitPorts.h"

struct hid_device_;

namespace orvo {

class HidapiReports : public HidReports {
public:
    // The first of the product ids that opens, or null. `problem` names a device that exists
    // but could not be opened; `denied` says whether this user lacks the rights for it.
    static std::unique_ptr<HidapiReports> openFirst(unsigned short vendor, const unsigned short* products,
                                                    int productCount, QString& problem, bool& denied);
    // The HID device at `path` (as hidapi lists it), or null with the reason.
    static std::unique_ptr<HidapiReports> openPath(const QString& path, QString& problem, bool& denied);
    // The attached HID devices of `vendor` with one of the product ids.
    static QList<AttachedDevice> list(unsigned short vendor, const unsigned short* products, int productCount,
                                      const QString& pathPrefix);
    ~HidapiReports() override;

    int writeReport(const uint8_t* report, int length) override;
    int readReport(uint8_t* buffer, int capacity, int timeoutMs) override;

private:
    explicit HidapiReports(hid_device_* device) : device_(device) {}
    hid_device_* device_;
};

}  // namespace orvo
