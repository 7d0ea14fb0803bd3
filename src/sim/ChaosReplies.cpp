#include "sim/ChaosReplies.h"

#include "device/Frame.h"

namespace orvo::sim {
namespace {

constexpr int kMishapKinds = 9;
// Some seeds make a unit that errs often, others one that errs now and then.
constexpr int kRates[] = {5, 25, 100, 1000};

QByteArray noise(std::mt19937& random, int length) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i) bytes.append(char(random() & 0xFF));
    return bytes;
}

}  // namespace

ChaosReplies::ChaosReplies(uint32_t seed) : random_(seed), oneIn_(kRates[seed % std::size(kRates)]) {}

QList<ChaosReplies::Piece> ChaosReplies::apply(const QByteArray& frameBytes) {
    if (frameBytes.size() < frame::kOverhead + 1 || below(oneIn_) != 0) return {{0, frameBytes}};
    return mishap(Mishap(below(kMishapKinds)), frameBytes);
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
    case Mishap::Truncated:
        return {{0, bytes.left(1 + below(int(bytes.size()) - 1))}};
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
        // A whole frame with a fitting checksum that says something else.
        QByteArray payload = bytes.mid(2, payloadLength);
        const int at = kind == Mishap::WrongCode || payload.size() < 2 ? 0 : 1;
        payload[at] = char(uint8_t(payload[at]) + 1 + below(254));
        return {{0, frame::encode(payload)}};
    }
    }
    return {{0, bytes}};
}

}  // namespace orvo::sim
