#include "sim/RequestFaults.h"

#include "device/Frame.h"

namespace orvo::sim {
namespace {

constexpr uint8_t kReadBlock = 0x03;
constexpr int kLostReads = 2;

}  // namespace

RequestFaults::RequestFaults(QList<ReplyFault> faults, std::optional<int> babbleAfter)
    : faults_(std::move(faults)), babbleAfter_(babbleAfter) {
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::BabbleAfter && (!babbleAfter_ || fault.frame < *babbleAfter_))
            babbleAfter_ = fault.frame;
    }
    babbling_ = babbleAfter_ == 0;
}

QList<QByteArray> RequestFaults::apply(QByteArrayView request, QList<QByteArray> replies) {
    if (babbling_) return {};
    // The N-th request is still answered; the babbling follows its reply.
    babbling_ = babbleAfter_ && ++requests_ >= *babbleAfter_;
    if (request.isEmpty()) return replies;
    const uint8_t kind = uint8_t(request[0]);
    if (losesReply(kind, ++kindCounts_[kind])) return {};
    if (kind == kReadBlock && request.size() == 2) {
        const uint8_t symbol = uint8_t(request[1]);
        if (losesBlock(symbol, ++blockReads_[symbol]))
            replies.removeIf([](const QByteArray& reply) { return reply.isEmpty() || !frame::isEndCode(uint8_t(reply[0])); });
    }
    return replies;
}

bool RequestFaults::losesBlock(uint8_t symbol, int read) const {
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::LoseBlock && fault.code == symbol && read <= kLostReads) return true;
    }
    return false;
}

bool RequestFaults::losesReply(uint8_t kind, int nth) const {
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::LoseReply && fault.code == kind && (fault.frame == 0 || fault.frame == nth))
            return true;
    }
    return false;
}

}  // namespace orvo::sim
