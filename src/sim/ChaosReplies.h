#pragma once
// A randomized, seeded unit for soak tests: now and then a reply frame goes out damaged
// (wrong checksum, wrong length, cut short), twice, behind a burst of noise, after a pause
// longer than any time-out, trickling slowly, or whole but under a wrong code or index; and
// some units start babbling at some point. The same seed gives the same sequence of mishaps.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>
#include <random>

namespace orvo::sim {

class ChaosReplies {
public:
    // A piece of the wire and how long after the piece before it it goes out.
    struct Piece {
        int delayMs = 0;
        QByteArray bytes;
    };

    explicit ChaosReplies(uint32_t seed);

    // What goes on the wire for one reply frame.
    QList<Piece> apply(const QByteArray& frameBytes);
    // Some seeds make a unit that, after this many requests, answers nothing more and babbles.
    std::optional<int> babbleAfter() const { return babbleAfter_; }

private:
    enum class Mishap {
        BadChecksum,
        WrongLength,
        Truncated,
        Duplicate,
        NoiseBurst,
        Silence,
        SlowTrickle,
        WrongCode,
        WrongIndex,
    };
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    QList<Piece> mishap(Mishap kind, QByteArray bytes);

    std::mt19937 random_;
    int oneIn_ = 1;  // how rare a mishap is for this seed: one frame in oneIn_
    std::optional<int> babbleAfter_;
};

}  // namespace orvo::sim
