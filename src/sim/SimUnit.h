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

    // Times are milliseconds with their fraction, so a paced reply is due to the microsecond.
    void receive(QByteArrayView request, double nowMs);
    // The wire bytes of every frame due by `nowMs`, in order (with chaos: pieces of frames).
    QList<QByteArray> takeDue(double nowMs);
    // When the next frame falls due; unset when nothing is waiting.
    std::optional<double> nextDueMs() const;

    UnitEngine& engine() { return engine_; }
    const UnitEngine& engine() const { return engine_; }

private:
    struct Pending {
        double dueMs;
        QByteArray payload;
    };
    struct WirePiece {
        double dueMs;
        QByteArray bytes;
    };
    void schedule(double dueMs, const QByteArray& payload);
    void sendWithChaos(double dueMs, const QByteArray& frameBytes);
    // Every byte on its own, byteGapMs_ after the one before.
    void sendSpaced(double dueMs, const QByteArray& frameBytes);
    void startBabbling(double fromMs);

    UnitEngine engine_;
    FaultInjector faults_;
    std::optional<ChaosReplies> chaos_;
    RequestFaults requestFaults_;
    std::optional<double> nextStrayMs_;  // while babbling
    QList<Pending> pending_;  // in due order
    QList<WirePiece> wire_;   // chaos pieces and spaced bytes on their way, in order
    int byteGapMs_ = 0;       // a unit that sends its replies byte by byte
    double lastWireMs_ = 0;
    double pacedUntilMs_ = 0;  // when the paced line is free again
};

}  // namespace orvo::sim
