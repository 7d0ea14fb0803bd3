#include "device/HidapiReports.h"

#include <QFileInfo>
#include <algorithm>
#include <hidapi/hidapi.h>

#include "device/SystemPorts.h"

namespace orvo {
namespace {

// A device node that exists but that this user may not read and write.
bool lacksAccess(const QString& path) {
    const QFileInfo file(path);
    return file.exists() && !(file.isReadable() && file.isWritable());
}

QString unopenedPathProblem(const QString& path, bool& denied) {
    denied = lacksAccess(path);
    return denied ? QStringLiteral("permission denied for the HID unit %1; %2").arg(path, udevRuleAdvice())
                  : QStringLiteral("the HID unit %1 could not be opened").arg(path);
}

// A device that the system lists but that did not open is most often one without access
// rights for this user.
QString unopenedDeviceProblem(unsigned short vendor, unsigned short product, bool& denied) {
    hid_device_info* list = hid_enumerate(vendor, product);
    QString problem;
    if (list && list->path) problem = unopenedPathProblem(QString::fromLocal8Bit(list->path), denied);
    hid_free_enumeration(list);
    return problem;
}

}  // namespace

std::unique_ptr<HidapiReports> HidapiReports::openFirst(unsigned short vendor, const unsigned short* products,
                                                        int productCount, QString& problem, bool& denied) {
    for (int i = 0; i < productCount; ++i) {
        if (hid_device* device = hid_open(vendor, products[i], nullptr))
            return std::unique_ptr<HidapiReports>(new HidapiReports(device));
        bool deniedHere = false;
        const QString why = unopenedDeviceProblem(vendor, products[i], deniedHere);
        if (!why.isEmpty()) {
            problem = why;
            denied = deniedHere;
        }
    }
    return nullptr;
}

std::unique_ptr<HidapiReports> HidapiReports::openPath(const QString& path, QString& problem, bool& denied) {
    if (hid_device* device = hid_open_path(path.toLocal8Bit().constData()))
        return std::unique_ptr<HidapiReports>(new HidapiReports(device));
    problem = QFileInfo::exists(path) ? unopenedPathProblem(path, denied)
                                      : QStringLiteral("%1 does not exist; check the device path and that the unit "
                                                       "is plugged in").arg(path);
    return nullptr;
}

QList<AttachedDevice> HidapiReports::list(unsigned short vendor, const unsigned short* products, int productCount,
                                          const QString& pathPrefix) {
    QList<AttachedDevice> devices;
    hid_device_info* all = hid_enumerate(vendor, 0);
    for (const hid_device_info* info = all; info; info = info->next) {
        if (std::find(products, products + productCount, info->product_id) == products + productCount) continue;
        AttachedDevice device;
        device.kind = AttachedDevice::Kind::Hid;
        device.path = pathPrefix + QString::fromLocal8Bit(info->path);
        if (info->serial_number) device.serialNumber = QString::fromWCharArray(info->serial_number);
        if (info->product_string) device.description = QString::fromWCharArray(info->product_string);
        devices.append(device);
    }
    hid_free_enumeration(all);
    return devices;
}

// hidapi itself stays initialised (HidLibrary) while other threads may still open a unit.
HidapiReports::~HidapiReports() { hid_close(device_); }

int HidapiReports::writeReport(const uint8_t* report, int length) {
    return hid_write(device_, report, size_t(length));
}

int HidapiReports::readReport(uint8_t* buffer, int capacity, int timeoutMs) {
    return hid_read_timeout(device_, buffer, size_t(capacity), timeoutMs);
}

}  // namespace orvo
