#pragma once
// A HID unit opened through hidapi.

#include <QString>
#include <QStringList>
#include <memory>

#include "device/RawPorts.h"

struct hid_device_;

namespace orvo {

class HidapiReports : public HidReports {
public:
    // The first of the product ids that opens, or null. `problem` names a device that exists
    // but could not be opened.
    static std::unique_ptr<HidapiReports> openFirst(unsigned short vendor, const unsigned short* products,
                                                    int productCount, QString& problem);
    // The paths of the attached devices of these product ids, none of them opened.
    static QStringList attachedPaths(unsigned short vendor, const unsigned short* products, int productCount);
    ~HidapiReports() override;

    int writeReport(const uint8_t* report, int length) override;
    int readReport(uint8_t* buffer, int capacity, int timeoutMs) override;

private:
    explicit HidapiReports(hid_device_* device) : device_(device) {}
    hid_device_* device_;
};

}  // namespace orvo
