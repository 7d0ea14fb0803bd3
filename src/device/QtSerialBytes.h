#pragma once
// A serial converter opened through QSerialPort.

#include <QSerialPort>
#include <QString>
#include <memory>

#include "device/RawPorts.h"

namespace orvo {

class QtSerialBytes : public SerialBytes {
public:
    static constexpr int kWriteTimeoutMs = 50;

    // Opens the device (a name from the scan or a full path) at 115200 baud, 8N1, no flow
    // control; null when it cannot be opened, with the reason in `problem` and, when given,
    // the kind of failure in `error`.
    static std::unique_ptr<QtSerialBytes> open(const QString& name, QString& problem,
                                               QSerialPort::SerialPortError* error = nullptr);

    void purge() override;
    int write(const uint8_t* data, int length) override;
    int read(uint8_t* buffer, int capacity, int waitMs) override;

private:
    QtSerialBytes() = default;
    QSerialPort port_;
};

}  // namespace orvo
