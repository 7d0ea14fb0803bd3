#pragma once
// An emulated unit in time: requests come in as frame payloads, replies leave as frame bytes
// when their time has come (after the reply latency), with the configured faults applied.
// While learning is on, the transmitter's code frame follows after a short delay. A babbling
// unit sends its stray bytes on time whether asked or not.

#include <QByteArray>
#include <QList>
#include <optional>

#include "sim/ChaosReplies.h"
#include "sim/FaultInjector.h"
#include "sim/RequestFaults.h"
#include "sim/UnitEngine.h"

namespace orvo::sim {

class SimUnit {
public:
    SimUnit(UnitOptions options, QByteArray memory);

    void receive(QByteArrayView request, qint64 nowMs);
    // The wire bytes of every frame due by `nowMs`, in order (with chaos: pieces of frames).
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
    struct WirePiece {
        qint64 dueMs;
        QByteArray bytes;
    };
    void schedule(qint64 dueMs, const QByteArray& payload);
    void sendWithChaos(qint64 dueMs, const QByteArray& frameBytes);
    void startBabbling(qint64 fromMs);

    UnitEngine engine_;
    FaultInjector faults_;
    std::optional<ChaosReplies> chaos_;
    RequestFaults requestFaults_;
    std::optional<qint64> nextStrayMs_;  // while babbling
    QList<Pending> pending_;  // in due order
    QList<WirePiece> wire_;   // chaos pieces on their way, in order
    qint64 lastWireMs_ = 0;
    double pacedUntilMs_ = 0;  // when the paced line is free again
};

}  // namespace orvo::sim
