#pragma once
// The units attached to this machine: HID through hidapi, serial converters through
// QSerialPort. A port path given by the user is opened directly instead of the scan.

#include "device/UnitPorts.h"

namespace orvo {

class SystemPorts : public UnitPorts {
public:
    static constexpr unsigned short kHidVendor = 0x2F6B;
    // Both converters a unit comes with, tried in the order the system lists them.
    static constexpr unsigned short kUnitSerialVendor = 0x2F6B;
    static constexpr unsigned short kUnitSerialProduct = 0x0002;
    static constexpr unsigned short kFtdiVendor = 0x0403;
    static constexpr unsigned short kFtdiProduct = 0x6001;

    // An empty path scans the machine; a path skips the HID search and names the one serial
    // device to try.
    explicit SystemPorts(QString portPath = {});

    std::unique_ptr<HidReports> openHid() override;
    QStringList serialCandidates() override;
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override;
    QStringList attachedUnits() override;
    QString problem() const override { return problem_; }

private:
    QString portPath_;
    QString problem_;
};

// The advice shown with a permission problem.
QString udevRuleAdvice();

}  // namespace orvo
