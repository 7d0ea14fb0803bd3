#include "sim/ChaosReplies.h"

#include "device/Frame.h"
#include "model/ParameterTable.h"

namespace orvo::sim {
namespace {

// Some seeds make a unit that errs often, others one that errs now and then.
constexpr int kRates[] = {5, 40, 80, 160};
// One seed in this many makes a unit that babbles after up to kBabbleWithin requests (a read
// makes about 55, a write about 110).
constexpr int kBabblersOneIn = 4;
constexpr int kBabbleWithin = 120;

QByteArray noise(std::mt19937& random, int length) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i) bytes.append(char(random() & 0xFF));
    return bytes;
}

// A frame that carries one element of a block of several: its second byte is the index.
bool isElementFrame(const QByteArray& payload) {
    for (const ParamRow& row : parameterTable()) {
        if (row.transfer && row.count > 1 && row.symbol == uint8_t(payload[0])) return payload.size() >= 2;
    }
    return false;
}

}  // namespace

ChaosReplies::ChaosReplies(uint32_t seed) : random_(seed) {
    // Drawn, not taken from the seed's digits, so no pattern of seeds always errs often.
    oneIn_ = kRates[random_() % std::size(kRates)];
    if (random_() % kBabblersOneIn == 0) babbleAfter_ = int(random_() % kBabbleWithin);
}

QList<ChaosReplies::Piece> ChaosReplies::apply(const QByteArray& frameBytes) {
    // The mishaps a checksum cannot catch come up more often than the ones it does.
    static constexpr Mishap kMishaps[] = {Mishap::BadChecksum, Mishap::WrongLength, Mishap::Truncated,
                                          Mishap::Truncated,   Mishap::Duplicate,   Mishap::NoiseBurst,
                                          Mishap::Silence,     Mishap::SlowTrickle, Mishap::WrongCode,
                                          Mishap::WrongCode,   Mishap::WrongIndex};
    if (frameBytes.size() < frame::kOverhead + 1 || below(oneIn_) != 0) return {{0, frameBytes}};
    return mishap(kMishaps[below(int(std::size(kMishaps)))], frameBytes);
}

QList<ChaosReplies::Piece> ChaosReplies::mishap(Mishap kind, QByteArray bytes) {
    const int payloadLength = uint8_t(bytes[1]);
    switch (kind) {
    case Mishap::BadChecksum:
        bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ (1 + below(255)));
        return {{0, bytes}};
    case Mishap::WrongLength:
        bytes[1] = char(payloadLength + (below(2) ? 1 + below(3) : -1 - below(std::max(payloadLength - 1, 1))));
        return {{0, bytes}};
    case Mishap::Truncated: {
        // Cut at either end: a lost head leaves bytes that look like no frame at all.
        const int kept = 1 + below(int(bytes.size()) - 1);
        return {{0, below(2) ? bytes.left(kept) : bytes.right(kept)}};
    }
    case Mishap::Duplicate:
        return {{0, bytes}, {0, bytes}};
    case Mishap::NoiseBurst:
        return {{0, noise(random_, 1 + below(40))}, {0, bytes}};
    case Mishap::Silence:
        return {{1100 + below(900), bytes}};
    case Mishap::SlowTrickle: {
        // Gaps around the 100 ms the program allows between two bytes of a frame.
        QList<Piece> pieces;
        for (qsizetype at = 0; at < bytes.size();) {
            const int size = 1 + below(8);
            pieces.append({at == 0 ? 0 : 20 + below(100), bytes.mid(at, size)});
            at += size;
        }
        return pieces;
    }
    case Mishap::WrongCode:
    case Mishap::WrongIndex: {
        // A whole frame with a fitting checksum that names another block or element. (Other
        // bytes changed under a fitting checksum no receiver could tell from the truth.)
        QByteArray payload = bytes.mid(2, payloadLength);
        const int at = kind == Mishap::WrongIndex && isElementFrame(payload) ? 1 : 0;
        payload[at] = char(uint8_t(payload[at]) + 1 + below(254));
        return {{0, frame::encode(payload)}};
    }
    }
    return {{0, bytes}};
}

}  // namespace orvo::sim
