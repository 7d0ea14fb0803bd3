#pragma once
// An emulated unit in time: requests come in as frame payloads, replies leave as frame bytes
// when their time has come (after the reply latency), with the configured faults applied.
// While learning is on, the transmitter's code frame follows after a short delay.

#include <QByteArray>
#include <QList>
#include <optional>

#include "sim/FaultInjector.h"
#include "sim/UnitEngine.h"

namespace orvo::sim {

class SimUnit {
public:
    SimUnit(UnitOptions options, QByteArray memory);

    void receive(QByteArrayView request, qint64 nowMs);
    // The wire bytes of every frame due by `nowMs`, in order.
    QList<QByteArray> takeDue(qint64 nowMs);
    // When the next frame falls due; unset when nothing is waiting.
    std::optional<qint64> nextDueMs() const;

    UnitEngine& engine() { return engine_; }
    const UnitEngine& engine() const { return engine_; }

private:
    struct Pending {
        qint64 dueMs;
        QByteArray payload;
    };
    void schedule(qint64 dueMs, const QByteArray& payload);

    UnitEngine engine_;
    FaultInjector faults_;
    QList<Pending> pending_;  // in due order
};

}  // namespace orvo::sim
