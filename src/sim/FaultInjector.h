#pragma once
// Puts the configured faults into the reply frames of an emulated unit.

#include <QByteArray>
#include <QList>

#include "sim/UnitOptions.h"

namespace orvo::sim {

class FaultInjector {
public:
    explicit FaultInjector(QList<ReplyFault> faults) : faults_(std::move(faults)) {}

    // What goes on the wire for the next frame: nothing, the frame (perhaps damaged), or the
    // frame twice.
    QList<QByteArray> apply(const QByteArray& frameBytes);

private:
    QList<ReplyFault> faults_;
    int seen_ = 0;
    bool silent_ = false;
};

}  // namespace orvo::sim
