#include "device/SystemPorts.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include "device/HidapiReports.h"
#include "device/QtSerialBytes.h"

namespace orvo {

QString udevRuleAdvice() {
    return QStringLiteral(
        "install the udev rule data/70-orvo.rules (copy it to /etc/udev/rules.d/, run "
        "'udevadm control --reload-rules' and plug the unit in again)");
}

SystemPorts::SystemPorts(QString portPath) : portPath_(std::move(portPath)) {}

namespace {
constexpr unsigned short kHidProducts[] = {4, 7, 9};
}

std::unique_ptr<HidReports> SystemPorts::openHid() {
    problem_.clear();
    if (!portPath_.isEmpty()) return nullptr;  // the user named the serial device to use
    return HidapiReports::openFirst(kHidVendor, kHidProducts, int(std::size(kHidProducts)), problem_);
}

QStringList SystemPorts::attachedUnits() {
    if (!portPath_.isEmpty()) return QFileInfo::exists(portPath_) ? QStringList{portPath_} : QStringList{};
    return HidapiReports::attachedPaths(kHidVendor, kHidProducts, int(std::size(kHidProducts))) + serialCandidates();
}

QStringList SystemPorts::serialCandidates() {
    if (!portPath_.isEmpty()) return {portPath_};
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) continue;
        const auto vendor = info.vendorIdentifier();
        const auto product = info.productIdentifier();
        if ((vendor == kUnitSerialVendor && product == kUnitSerialProduct) ||
            (vendor == kFtdiVendor && product == kFtdiProduct))
            names.append(info.systemLocation());
    }
    return names;
}

std::unique_ptr<SerialBytes> SystemPorts::openSerial(const QString& name) {
    QString problem;
    std::unique_ptr<SerialBytes> port = QtSerialBytes::open(name, problem);
    if (!port && !problem.isEmpty()) problem_ = problem;
    return port;
}

}  // namespace orvo
