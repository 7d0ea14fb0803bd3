#pragma once
// Shared pieces of the device tests: a clock that moves only when waited on, scripted ports
// for byte-exact cases, and an emulated unit reached in-process.

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>

#include "device/DeviceLink.h"
#include "model/ConfigBuffer.h"
#include "model/DeviceImage.h"
#include "device/TransferControl.h"
#include "device/Frame.h"
#include "device/LinkClock.h"
#include "device/RawPorts.h"
#include "device/ReadAheadBuffer.h"
#include "device/UnitPorts.h"
#include "sim/FactoryMemory.h"
#include "sim/InProcessPorts.h"
#include "sim/SimUnit.h"

namespace orvo::test {

// Waiting moves the time on at once, so time-outs cost nothing.
class ManualClock : public LinkClock {
public:
    qint64 nowMs() const override { return now; }
    void sleepMs(int milliseconds) override { now += std::max(milliseconds, 0); }
    qint64 now = 0;
};

inline QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Bytes a serial converter delivers at given times, each chunk once the program has written
// a number of frames (its request); records what was written.
class ScriptedSerial : public SerialBytes {
public:
    struct Chunk {
        qint64 atMs;
        QByteArray bytes;
        int afterWrites = 1;  // the handshake request, by default
    };
    ScriptedSerial(ManualClock& clock, QList<Chunk> chunks) : clock_(clock), chunks_(std::move(chunks)) {}

    void purge() override { ++purges; }
    int write(const uint8_t* data, int length) override {
        written.append(QByteArray(reinterpret_cast<const char*>(data), length));
        return length;
    }
    int read(uint8_t* buffer, int capacity, int waitMs) override {
        ++reads;
        if (chunks_.isEmpty() || !released(chunks_.first()) || chunks_.first().atMs > clock_.now + waitMs) {
            clock_.sleepMs(waitMs);
            return 0;
        }
        clock_.now = std::max(clock_.now, chunks_.first().atMs);
        QByteArray all;
        while (!chunks_.isEmpty() && released(chunks_.first()) && chunks_.first().atMs <= clock_.now)
            all.append(chunks_.takeFirst().bytes);
        const int n = int(std::min<qsizetype>(capacity, all.size()));
        std::memcpy(buffer, all.constData(), size_t(n));
        if (n < all.size()) chunks_.prepend({clock_.now, all.mid(n), 0});
        return n;
    }

    QList<QByteArray> written;
    int purges = 0;
    int reads = 0;

private:
    bool released(const Chunk& chunk) const { return written.size() >= chunk.afterWrites; }

    ManualClock& clock_;
    QList<Chunk> chunks_;
};

// Input reports handed out one per read; records the output reports and when they came.
class ScriptedHid : public HidReports {
public:
    ScriptedHid(ManualClock& clock, QList<QByteArray> reports) : clock_(clock), reports_(std::move(reports)) {}

    int writeReport(const uint8_t* report, int length) override {
        written.append(QByteArray(reinterpret_cast<const char*>(report), length));
        writtenAt.append(clock_.now);
        return length;
    }
    int readReport(uint8_t* buffer, int capacity, int timeoutMs) override {
        if (reports_.isEmpty()) {
            clock_.sleepMs(timeoutMs);
            return 0;
        }
        const QByteArray report = reports_.takeFirst().leftJustified(64, '\0', true);
        std::memcpy(buffer, report.constData(), size_t(std::min(capacity, 64)));
        return 64;
    }
    // Reports waiting to be read; a put drains one of them first.
    void queue(const QByteArray& report) { reports_.append(report); }

    QList<QByteArray> written;
    QList<qint64> writtenAt;

private:
    ManualClock& clock_;
    QList<QByteArray> reports_;
};

// Hands DeviceLink a prepared HID device and/or a list of prepared serial devices.
class PreparedPorts : public UnitPorts {
public:
    std::unique_ptr<HidReports> openHid() override { return std::move(hid); }
    QStringList serialCandidates() override {
        QStringList names;
        for (int i = 0; i < int(serial.size()); ++i) names.append(QString::number(i));
        return names;
    }
    std::unique_ptr<SerialBytes> openSerial(const QString& name) override {
        const size_t i = size_t(name.toInt());
        opened.append(name);
        return i < serial.size() ? std::move(serial[i]) : nullptr;
    }

    std::unique_ptr<HidReports> hid;
    std::vector<std::unique_ptr<SerialBytes>> serial;
    QStringList opened;
};

// The frame bytes of the identity handshake reply of a unit.
inline QByteArray handshakeReply() {
    return frame::encode(QByteArray("=") + sim::UnitOptions::defaultIdentity()) + frame::encode(hex("ff"));
}

// An emulated unit and a link to it, in-process, on a manual clock.
struct SimBench {
    explicit SimBench(sim::UnitOptions options = {},
                      sim::InProcessPorts::Attach attach = sim::InProcessPorts::Attach::Serial,
                      QByteArray memory = sim::factoryMemory())
        : unit(std::move(options), std::move(memory)), ports(unit, attach, clock), link(ports, clock, readAhead) {}

    const QByteArray& memory() const { return unit.engine().memory(); }

    ManualClock clock;
    ReadAheadBuffer readAhead;
    sim::SimUnit unit;
    sim::InProcessPorts ports;
    DeviceLink link;
};

// Transfers in a zone one hour east of UTC, whatever the machine's own zone.
constexpr int kBias = -60;

// A configuration unlike the factory one in every transferred byte that can be compared, with
// radio times 00:30 and 23:50 local in every position.
inline ConfigBuffer distinctConfiguration() {
    ConfigBuffer buffer;
    buffer.reset();
    QByteArray image(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i) image[i] = char(0x20 + i % 90);
    for (int k = 0; k < 8; ++k) {
        qToLittleEndian<uint16_t>(30, image.data() + 8 * k + 3);
        qToLittleEndian<uint16_t>(1430, image.data() + 8 * k + 5);
    }
    buffer.image().write(0, image);
    return buffer;
}

inline TransferControl atUtcPlusOne() {
    TransferControl control;
    control.utcBiasMinutes = kBias;
    return control;
}

}  // namespace orvo::test
