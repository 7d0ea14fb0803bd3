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
    // A path that names a HID unit rather than a serial device.
    static constexpr const char* kHidPrefix = "hid:";

    // An empty path scans the machine; "hid:" and a HID device path opens that HID unit
    // only; any other path names the one serial device to try. `usbDevicesDir` is where the
    // system lists its USB devices (tests give their own).
    explicit SystemPorts(QString portPath = {}, QString usbDevicesDir = QStringLiteral("/sys/bus/usb/devices"));

    std::unique_ptr<HidReports> openHid() override;
    QStringList serialCandidates() override;
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override;
    QString problem() const override { return problem_; }
    PortProblem problemKind() const override { return problemKind_; }
    QString problemDevice() const override { return problemDevice_; }
    PortHolder problemHolder() const override { return problemHolder_; }
    QList<AttachedDevice> attachedDevices() override;

private:
    void noteProblem(PortProblem kind, const QString& text);

    QString portPath_;
    QString usbDevicesDir_;
    QString problem_;
    PortProblem problemKind_ = PortProblem::None;
    QString problemDevice_;
    PortHolder problemHolder_;
};

// The advice shown with a permission problem.
QString udevRuleAdvice();

}  // namespace orvo
