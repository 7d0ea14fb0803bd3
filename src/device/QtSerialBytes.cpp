#include "device/QtSerialBytes.h"

#include <QElapsedTimer>
#include <QThread>

#include "device/PortLock.h"
#include "device/SystemPorts.h"

namespace orvo {
namespace {

QString openProblem(const QString& name, QSerialPort::SerialPortError error, const QString& detail) {
    switch (error) {
    case QSerialPort::PermissionError:
        if (whyRefused(name) == OpenRefusal::InUse) return inUseText(name, portHolder(name));
        return QStringLiteral("permission denied for %1 (%2); %3").arg(name, detail, udevRuleAdvice());
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("%1 does not exist; check the port path and that the unit is plugged in").arg(name);
    default:
        return QStringLiteral("%1 could not be opened: %2").arg(name, detail);
    }
}

}  // namespace

std::unique_ptr<QtSerialBytes> QtSerialBytes::open(const QString& name, QString& problem,
                                                   QSerialPort::SerialPortError* error) {
    std::unique_ptr<QtSerialBytes> bytes(new QtSerialBytes);
    QSerialPort& port = bytes->port_;
    port.setPortName(name);
    if (!port.open(QIODevice::ReadWrite)) {
        problem = openProblem(name, port.error(), port.errorString());
        if (error) *error = port.error();
        return nullptr;
    }
    // A pseudo-terminal accepts the line settings but has no modem lines: DTR and RTS are
    // left alone, and a refused setting does not stop the handshake from deciding.
    port.setBaudRate(QSerialPort::Baud115200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.clearError();
    return bytes;
}

void QtSerialBytes::purge() { port_.clear(QSerialPort::AllDirections); }

int QtSerialBytes::write(const uint8_t* data, int length) {
    const qint64 queued = port_.write(reinterpret_cast<const char*>(data), length);
    if (queued != length) return -1;
    QElapsedTimer timer;
    timer.start();
    while (port_.bytesToWrite() > 0) {
        const qint64 left = kWriteTimeoutMs - timer.elapsed();
        if (left <= 0 || !port_.waitForBytesWritten(int(left))) break;
    }
    return int(length - port_.bytesToWrite());
}

int QtSerialBytes::read(uint8_t* buffer, int capacity, int waitMs) {
    if (port_.bytesAvailable() == 0 && waitMs > 0) {
        QElapsedTimer timer;
        timer.start();
        if (!port_.waitForReadyRead(waitMs)) {
            // A port in error returns at once; sleep the rest so the caller never spins.
            const qint64 left = waitMs - timer.elapsed();
            if (left > 0) QThread::msleep(ulong(left));
            return 0;
        }
    }
    const qint64 read = port_.read(reinterpret_cast<char*>(buffer), capacity);
    return read > 0 ? int(read) : 0;
}

}  // namespace orvo
