#include "device/HidapiReports.h"

#include <QFileInfo>
#include <hidapi/hidapi.h>

#include "device/SystemPorts.h"

namespace orvo {
namespace {

// A device that the system lists but that did not open is most often one without access
// rights for this user.
QString unopenedDeviceProblem(unsigned short vendor, unsigned short product) {
    hid_device_info* list = hid_enumerate(vendor, product);
    QString problem;
    if (list && list->path) {
        const QString path = QString::fromLocal8Bit(list->path);
        const QFileInfo file(path);
        problem = file.exists() && !(file.isReadable() && file.isWritable())
                      ? QStringLiteral("permission denied for the HID unit %1; %2").arg(path, udevRuleAdvice())
                      : QStringLiteral("the HID unit %1 could not be opened").arg(path);
    }
    hid_free_enumeration(list);
    return problem;
}

}  // namespace

std::unique_ptr<HidapiReports> HidapiReports::openFirst(unsigned short vendor, const unsigned short* products,
                                                        int productCount, QString& problem) {
    for (int i = 0; i < productCount; ++i) {
        if (hid_device* device = hid_open(vendor, products[i], nullptr))
            return std::unique_ptr<HidapiReports>(new HidapiReports(device));
        const QString why = unopenedDeviceProblem(vendor, products[i]);
        if (!why.isEmpty()) problem = why;
    }
    return nullptr;
}

QStringList HidapiReports::attachedPaths(unsigned short vendor, const unsigned short* products, int productCount) {
    QStringList paths;
    for (int i = 0; i < productCount; ++i) {
        hid_device_info* list = hid_enumerate(vendor, products[i]);
        for (const hid_device_info* device = list; device; device = device->next)
            if (device->path) paths << QString::fromLocal8Bit(device->path);
        hid_free_enumeration(list);
    }
    return paths;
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
