#include "sim/InProcessPorts.h"

#include <algorithm>
#include <cstring>

namespace orvo::sim {
namespace {

constexpr int kReportBytes = 64;

// Waits on `clock` until the unit has something due or `waitMs` have passed.
void waitForUnit(const SimUnit& unit, LinkClock& clock, int waitMs) {
    const qint64 now = clock.nowMs();
    const std::optional<qint64> due = unit.nextDueMs();
    const qint64 until = due && *due <= now + waitMs ? *due : now + waitMs;
    clock.sleepMs(int(std::max<qint64>(until - now, 0)));
}

class PipeSerial : public SerialBytes {
public:
    PipeSerial(SimSerialEndpoint& endpoint, LinkClock& clock) : endpoint_(endpoint), clock_(clock) {}

    void purge() override {
        pending_.clear();
        // What the unit has already sent counts as received, so it goes too.
        endpoint_.takeBytes(clock_.nowMs());
    }
    int write(const uint8_t* data, int length) override {
        endpoint_.receiveBytes(QByteArrayView(data, length), clock_.nowMs());
        return length;
    }
    int read(uint8_t* buffer, int capacity, int waitMs) override {
        pending_.append(endpoint_.takeBytes(clock_.nowMs()));
        if (pending_.isEmpty()) {
            waitForUnit(endpoint_.unit(), clock_, waitMs);
            pending_.append(endpoint_.takeBytes(clock_.nowMs()));
        }
        const int n = int(std::min<qsizetype>(capacity, pending_.size()));
        std::memcpy(buffer, pending_.constData(), size_t(n));
        pending_.remove(0, n);
        return n;
    }

private:
    SimSerialEndpoint& endpoint_;
    LinkClock& clock_;
    QByteArray pending_;
};

class ReportPipe : public HidReports {
public:
    ReportPipe(SimUnit& unit, LinkClock& clock, QList<QByteArray>& written)
        : unit_(unit), clock_(clock), written_(written) {}

    int writeReport(const uint8_t* report, int length) override {
        written_.append(QByteArray(reinterpret_cast<const char*>(report), length));
        if (length != kReportBytes + 1) return -1;
        receiveReport(QByteArrayView(report + 1, kReportBytes));
        return length;
    }

    int readReport(uint8_t* buffer, int capacity, int timeoutMs) override {
        collectDue();
        if (inputReports_.isEmpty()) {
            waitForUnit(unit_, clock_, timeoutMs);
            collectDue();
            if (inputReports_.isEmpty()) return 0;
        }
        const QByteArray report = inputReports_.takeFirst();
        std::memcpy(buffer, report.constData(), size_t(std::min(capacity, kReportBytes)));
        return kReportBytes;
    }

private:
    // The unit takes a frame from one report, or from two when its length needs them.
    void receiveReport(QByteArrayView data) {
        frameBytes_.append(data);
        if (frameBytes_.size() < 2) return;
        const int needed = uint8_t(frameBytes_[1]) + frame::kOverhead;
        if (frameBytes_.size() < needed && frameBytes_.size() < 2 * kReportBytes) return;
        FrameAssembler assembler;
        for (int i = 0; i < std::min<qsizetype>(needed, frameBytes_.size()); ++i) {
            if (assembler.push(uint8_t(frameBytes_[i])) == FrameAssembler::Step::Complete)
                unit_.receive(assembler.payload(), clock_.nowMs());
        }
        frameBytes_.clear();
    }

    // Each due frame leaves in one report, or two when it is longer than 64 bytes.
    void collectDue() {
        for (const QByteArray& frame : unit_.takeDue(clock_.nowMs())) {
            for (qsizetype at = 0; at < frame.size(); at += kReportBytes) {
                QByteArray report = frame.mid(at, kReportBytes);
                report.append(QByteArray(kReportBytes - report.size(), '\0'));
                inputReports_.append(report);
            }
        }
    }

    SimUnit& unit_;
    LinkClock& clock_;
    QList<QByteArray>& written_;
    QByteArray frameBytes_;
    QList<QByteArray> inputReports_;
};

}  // namespace

InProcessPorts::InProcessPorts(SimUnit& unit, Attach attach, LinkClock& clock)
    : unit_(unit), attach_(attach), clock_(clock), serial_(unit) {}

std::unique_ptr<HidReports> InProcessPorts::openHid() {
    if (attach_ != Attach::Hid) return nullptr;
    return std::make_unique<ReportPipe>(unit_, clock_, reportsWritten_);
}

QStringList InProcessPorts::serialCandidates() {
    if (attach_ != Attach::Serial) return {};
    return {QString::fromLatin1(kSerialName)};
}

std::unique_ptr<SerialBytes> InProcessPorts::openSerial(const QString& name) {
    if (attach_ != Attach::Serial || name != QLatin1String(kSerialName)) return nullptr;
    return std::make_unique<PipeSerial>(serial_, clock_);
}

QList<AttachedDevice> InProcessPorts::attachedDevices() {
    switch (attach_) {
    case Attach::Hid:
        return {{AttachedDevice::Kind::Hid, QStringLiteral("hid:sim"), unit_.engine().options().serialNumber(),
                 QStringLiteral("emulated unit")}};
    case Attach::Serial:
        return {{AttachedDevice::Kind::Serial, QString::fromLatin1(kSerialName), unit_.engine().options().serialNumber(),
                 QStringLiteral("emulated unit")}};
    case Attach::None:
        break;
    }
    return {};
}

}  // namespace orvo::sim
