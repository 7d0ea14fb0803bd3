#include "sim/SimUnit.h"

#include <algorithm>

#include "device/Frame.h"
#include "device/Protocol.h"

namespace orvo::sim {
namespace {

// 115200 baud with a start and a stop bit: 11.52 bytes a millisecond.
constexpr double kBytesPerMs = 115200.0 / 10 / 1000;

double wireMs(qsizetype payloadLength) { return double(payloadLength + frame::kOverhead) / kBytesPerMs; }

}  // namespace

namespace {

std::optional<ChaosReplies> chaosOf(const UnitOptions& options) {
    if (!options.chaosSeed) return std::nullopt;
    return ChaosReplies(*options.chaosSeed);
}

}  // namespace

SimUnit::SimUnit(UnitOptions options, QByteArray memory)
    : engine_(options, std::move(memory)),
      faults_(options.faults),
      chaos_(chaosOf(options)),
      requestFaults_(options.faults, chaos_ ? chaos_->babbleAfter() : std::nullopt) {
    if (requestFaults_.babbling()) startBabbling(0);
    for (const ReplyFault& fault : options.faults)
        if (fault.kind == ReplyFault::Kind::ByteGap) byteGapMs_ = fault.frame;
}

void SimUnit::receive(QByteArrayView request, double nowMs) {
    if (requestFaults_.babbling()) return;  // it hears nothing any more
    const bool wasLearning = engine_.learning();
    const QList<QByteArray> replies = requestFaults_.apply(request, engine_.handle(request));
    // A paced unit hears the request only once its last byte is through.
    const double heard = engine_.options().paced ? std::max(nowMs, pacedUntilMs_) + wireMs(request.size()) : nowMs;
    if (engine_.options().paced) pacedUntilMs_ = heard;
    const double due = heard + engine_.options().latencyMs;
    for (const QByteArray& reply : replies) schedule(due, reply);
    if (requestFaults_.babbling()) {
        // This request was the last it answers; a code frame of learning never comes.
        startBabbling(due);
        return;
    }
    if (!wasLearning && engine_.learning()) {
        const uint16_t code = engine_.options().radioCode;
        const char frame[] = {char(protocol::kCodeFrame), char(code & 0xFF), char(code >> 8)};
        schedule(due + engine_.options().learnDelayMs, QByteArray(frame, 3));
    }
    if (wasLearning && !engine_.learning()) {
        // Switching learning off cancels a code frame that has not gone out yet.
        pending_.removeIf([](const Pending& p) { return p.payload.size() == 3 && p.payload[0] == protocol::kCodeFrame; });
    }
}

void SimUnit::startBabbling(double fromMs) {
    nextStrayMs_ = fromMs;
    engine_.noteEvent(
        QStringLiteral("babbling: no more answers, a stray byte every %1 ms").arg(RequestFaults::kBabbleEveryMs));
}

void SimUnit::schedule(double dueMs, const QByteArray& payload) {
    if (engine_.options().paced) {
        // A frame is there when its last byte has crossed the line, one frame after another.
        pacedUntilMs_ = std::max(dueMs, pacedUntilMs_) + wireMs(payload.size());
        dueMs = pacedUntilMs_;
    }
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), dueMs,
                                     [](double due, const Pending& p) { return due < p.dueMs; });
    pending_.insert(at, Pending{dueMs, payload});
}

QList<QByteArray> SimUnit::takeDue(double nowMs) {
    QList<QByteArray> wire;
    while (!pending_.isEmpty() && pending_.first().dueMs <= nowMs) {
        const Pending due = pending_.takeFirst();
        const QList<QByteArray> frames = faults_.apply(frame::encode(due.payload));
        if (chaos_) {
            for (const QByteArray& bytes : frames) sendWithChaos(due.dueMs, bytes);
        } else if (byteGapMs_ > 0) {
            for (const QByteArray& bytes : frames) sendSpaced(due.dueMs, bytes);
        } else {
            wire.append(frames);
        }
    }
    while (!wire_.isEmpty() && wire_.first().dueMs <= nowMs) wire.append(wire_.takeFirst().bytes);
    for (; nextStrayMs_ && *nextStrayMs_ <= nowMs; *nextStrayMs_ += RequestFaults::kBabbleEveryMs)
        wire.append(QByteArray(1, RequestFaults::kStrayByte));
    return wire;
}

void SimUnit::sendWithChaos(double dueMs, const QByteArray& frameBytes) {
    // Pieces keep their order: each goes out after the one before it, plus its delay.
    for (const ChaosReplies::Piece& piece : chaos_->apply(frameBytes)) {
        lastWireMs_ = std::max(lastWireMs_, dueMs) + piece.delayMs;
        wire_.append({lastWireMs_, piece.bytes});
    }
}

void SimUnit::sendSpaced(double dueMs, const QByteArray& frameBytes) {
    for (char byte : frameBytes) {
        lastWireMs_ = std::max(lastWireMs_ + byteGapMs_, dueMs);
        wire_.append({lastWireMs_, QByteArray(1, byte)});
    }
}

std::optional<double> SimUnit::nextDueMs() const {
    std::optional<double> due;
    if (!pending_.isEmpty()) due = pending_.first().dueMs;
    if (!wire_.isEmpty() && (!due || wire_.first().dueMs < *due)) due = wire_.first().dueMs;
    if (nextStrayMs_ && (!due || *nextStrayMs_ < *due)) due = nextStrayMs_;
    return due;
}

}  // namespace orvo::sim
