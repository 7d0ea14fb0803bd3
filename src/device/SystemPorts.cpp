#include "device/SystemPorts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "device/HidapiReports.h"
#include "device/QtSerialBytes.h"

namespace orvo {
namespace {

constexpr unsigned short kHidProducts[] = {4, 7, 9};

bool isUnitConverter(const QSerialPortInfo& info) {
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return false;
    const auto vendor = info.vendorIdentifier();
    const auto product = info.productIdentifier();
    return (vendor == SystemPorts::kUnitSerialVendor && product == SystemPorts::kUnitSerialProduct) ||
           (vendor == SystemPorts::kFtdiVendor && product == SystemPorts::kFtdiProduct);
}

// Whether a USB device of the unit's maker is attached, whatever driver it has (or none):
// without the udev rule the unit's own converter gets no serial port at all.
bool makerDeviceAttached(const QString& usbDevicesDir) {
    const QDir devices(usbDevicesDir);
    for (const QString& entry : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile vendor(devices.filePath(entry + "/idVendor"));
        if (vendor.open(QIODevice::ReadOnly) &&
            vendor.readAll().trimmed().toUShort(nullptr, 16) == SystemPorts::kHidVendor)
            return true;
    }
    return false;
}

// Whether this user is refused reading and writing the device file behind a connection path
// (the permissions and ACLs the udev rule grants); false where there is no such file to ask.
bool refusedToThisUser(const QString& connection, const char* hidPrefix) {
#ifdef Q_OS_UNIX
    QString path = connection;
    if (path.startsWith(QLatin1String(hidPrefix))) path.remove(0, qsizetype(qstrlen(hidPrefix)));
    const QByteArray file = QFile::encodeName(path);
    return file.startsWith('/') && ::access(file.constData(), F_OK) == 0 && ::access(file.constData(), R_OK | W_OK) != 0;
#else
    Q_UNUSED(connection);
    Q_UNUSED(hidPrefix);
    return false;
#endif
}

}  // namespace

QString udevRuleAdvice() {
    return QStringLiteral(
        "install the udev rule 70-orvo.rules (the orvo-programmer package puts it into /usr/lib/udev/rules.d/; "
        "from the sources copy data/70-orvo.rules to /etc/udev/rules.d/), run 'sudo udevadm control "
        "--reload-rules' and plug the unit in again");
}

SystemPorts::SystemPorts(QString portPath, QString usbDevicesDir)
    : portPath_(std::move(portPath)), usbDevicesDir_(std::move(usbDevicesDir)) {}

void SystemPorts::noteProblem(PortProblem kind, const QString& text) {
    problemKind_ = kind;
    problem_ = text;
    problemDevice_.clear();
    problemHolder_ = {};
}

std::unique_ptr<HidReports> SystemPorts::openHid() {
    problem_.clear();
    problemKind_ = PortProblem::None;
    QString problem;
    bool denied = false;
    std::unique_ptr<HidReports> reports;
    if (portPath_.startsWith(QLatin1String(kHidPrefix)))
        reports = HidapiReports::openPath(portPath_.mid(int(qstrlen(kHidPrefix))), problem, denied);
    else if (portPath_.isEmpty())
        reports = HidapiReports::openFirst(kHidVendor, kHidProducts, int(std::size(kHidProducts)), problem, denied);
    // Any other path names the serial device to use.
    if (!reports && !problem.isEmpty()) noteProblem(denied ? PortProblem::NoAccess : PortProblem::None, problem);
    return reports;
}

QStringList SystemPorts::serialCandidates() {
    if (portPath_.startsWith(QLatin1String(kHidPrefix))) return {};
    if (!portPath_.isEmpty()) return {portPath_};
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (isUnitConverter(info)) names.append(info.systemLocation());
    }
    if (names.isEmpty() && problem_.isEmpty() && makerDeviceAttached(usbDevicesDir_)) {
        noteProblem(PortProblem::UnitWithoutPort,
                    QStringLiteral("a USB device of the unit's maker is attached but offers no HID or serial port "
                                   "this program can open; %1").arg(udevRuleAdvice()));
    }
    return names;
}

std::unique_ptr<SerialBytes> SystemPorts::openSerial(const QString& name) {
    QString problem;
    QSerialPort::SerialPortError error = QSerialPort::NoError;
    std::unique_ptr<SerialBytes> port = QtSerialBytes::open(name, problem, &error);
    if (port || problem.isEmpty()) return port;
    PortProblem kind = PortProblem::None;
    if (error == QSerialPort::PermissionError)
        kind = whyRefused(name) == OpenRefusal::InUse ? PortProblem::InUse : PortProblem::NoAccess;
    noteProblem(kind, problem);
    if (kind == PortProblem::InUse) {
        problemDevice_ = name;
        problemHolder_ = portHolder(name);
    }
    return port;
}

QList<AttachedDevice> SystemPorts::attachedDevices() {
    QList<AttachedDevice> devices = HidapiReports::list(kHidVendor, kHidProducts, int(std::size(kHidProducts)),
                                                        QLatin1String(kHidPrefix));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (!isUnitConverter(info)) continue;
        devices.append({AttachedDevice::Kind::Serial, info.systemLocation(), info.serialNumber(), info.description()});
    }
    // A serial device named by path (a terminal the system does not list, as the emulator's) is
    // attached while it exists.
    const bool named = !portPath_.isEmpty() && !portPath_.startsWith(QLatin1String(kHidPrefix));
    const bool listed = std::any_of(devices.begin(), devices.end(),
                                    [this](const AttachedDevice& device) { return device.path == portPath_; });
    if (named && !listed && QFileInfo::exists(portPath_))
        devices.append({AttachedDevice::Kind::Serial, portPath_, {}, QStringLiteral("named serial device")});
    for (AttachedDevice& device : devices) {
        device.noAccess = refusedToThisUser(device.path, kHidPrefix);
        if (device.kind == AttachedDevice::Kind::Serial) device.holder = portHolder(device.path);
    }
    return devices;
}

}  // namespace orvo
