#include "sim/RequestFaults.h"

#include "device/Frame.h"
#include "device/Protocol.h"

namespace orvo::sim {

using namespace orvo::protocol;
namespace {

constexpr int kLostReads = 2;

}  // namespace

RequestFaults::RequestFaults(QList<ReplyFault> faults, std::optional<int> babbleAfter)
    : faults_(std::move(faults)), babbleAfter_(babbleAfter) {
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::BabbleAfter && (!babbleAfter_ || fault.frame < *babbleAfter_))
            babbleAfter_ = fault.frame;
    }
    babbling_ = babbleAfter_ == 0;
    matches_.fill(0, faults_.size());
}

QList<QByteArray> RequestFaults::apply(QByteArrayView request, QList<QByteArray> replies) {
    if (babbling_) return {};
    // The N-th request is still answered; the babbling follows its reply.
    babbling_ = babbleAfter_ && ++requests_ >= *babbleAfter_;
    if (request.isEmpty()) return replies;
    if (losesReply(request)) return {};
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::CutReply && request.startsWith(fault.request) && !replies.isEmpty())
            replies[0] = replies[0].left(fault.frame);
    }
    if (uint8_t(request[0]) == kReadBlock && request.size() == 2) {
        const uint8_t symbol = uint8_t(request[1]);
        if (losesBlock(symbol, ++blockReads_[symbol]))
            replies.removeIf([](const QByteArray& reply) { return reply.isEmpty() || !frame::isEndCode(uint8_t(reply[0])); });
    }
    return replies;
}

bool RequestFaults::losesBlock(uint8_t symbol, int read) const {
    for (const ReplyFault& fault : faults_) {
        if (fault.kind == ReplyFault::Kind::LoseBlock && fault.request.size() == 1 &&
            uint8_t(fault.request[0]) == symbol && read <= kLostReads)
            return true;
    }
    return false;
}

bool RequestFaults::losesReply(QByteArrayView request) {
    bool lost = false;
    for (int i = 0; i < faults_.size(); ++i) {
        const ReplyFault& fault = faults_[i];
        if (fault.kind != ReplyFault::Kind::NoReplyTo || !request.startsWith(fault.request)) continue;
        const int nth = ++matches_[i];
        lost = lost || fault.frame == 0 || fault.frame == nth;
    }
    return lost;
}

}  // namespace orvo::sim
