#pragma once
// The serial side of an emulated unit: request bytes in, reply bytes out. Serves the
// pseudo-terminal of orvo-sim and the in-process serial pipe alike.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include "device/Frame.h"
#include "sim/SimUnit.h"

namespace orvo::sim {

class SimSerialEndpoint {
public:
    explicit SimSerialEndpoint(SimUnit& unit) : unit_(unit) {}

    // Bytes from the program; every complete, intact frame is a request. A frame with a
    // wrong checksum is dropped, as a unit does.
    void receiveBytes(QByteArrayView bytes, double nowMs);
    // The reply bytes that are due by `nowMs`.
    QByteArray takeBytes(double nowMs);
    std::optional<double> nextDueMs() const { return unit_.nextDueMs(); }

    SimUnit& unit() { return unit_; }

private:
    SimUnit& unit_;
    FrameAssembler assembler_;
};

}  // namespace orvo::sim
