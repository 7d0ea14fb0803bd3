#pragma once
// The faults of an emulated unit that are counted over the requests it receives: the reply to
// one kind of request lost, the data of a block lost on its first two reads, and a unit that
// stops answering and babbles (a stray byte every 90 ms, without end). The unit still does what
// a request asks; only its answer is lost.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <optional>

#include "sim/UnitOptions.h"

namespace orvo::sim {

class RequestFaults {
public:
    static constexpr int kBabbleEveryMs = 90;
    static constexpr char kStrayByte = char(0xBE);  // a start byte: the receiver takes it up

    // `babbleAfter` (requests) comes on top of a babble-after fault, from the randomized unit.
    RequestFaults(QList<ReplyFault> faults, std::optional<int> babbleAfter);

    // The replies that go out for `request`; none once the unit babbles.
    QList<QByteArray> apply(QByteArrayView request, QList<QByteArray> replies);
    // The unit answers nothing more and babbles (from the start, or since the reply to the
    // request of the babble-after count).
    bool babbling() const { return babbling_; }

private:
    bool losesBlock(uint8_t symbol, int read) const;
    bool losesReply(QByteArrayView request);

    QList<ReplyFault> faults_;
    std::optional<int> babbleAfter_;
    int requests_ = 0;
    QHash<uint8_t, int> blockReads_;  // by symbol
    QList<int> matches_;              // requests each fault's beginning matched so far
    bool babbling_ = false;
};

}  // namespace orvo::sim
