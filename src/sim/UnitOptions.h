#pragma once
// How an emulated unit behaves: what it is (identity, PIN, the blocks it knows, man down),
// how fast it answers, and which faults it puts into its replies.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

namespace orvo::sim {

// A fault applied to one reply frame, counted from 1 over every frame the unit sends.
struct ReplyFault {
    enum class Kind {
        DropFrame,       // the frame is not sent
        DropByte,        // one payload byte is left out
        CorruptByte,     // one payload byte is changed (the checksum no longer fits)
        CorruptFrame,    // the start byte is changed
        WrongSymbol,     // the first payload byte is replaced by a code no block uses
        DuplicateFrame,  // the frame is sent twice
        SilentAfter,     // nothing is sent after this frame
        ForgetWrite,     // the N-th block write (counted over write requests, not replies) is
                         // acknowledged but not stored
        // Faults counted over requests, not reply frames:
        NoReplyTo,       // the N-th request that begins with `request` goes unanswered; N 0:
                         // every such request
        LoseBlock,       // the data frames of the first two reads of block `request[0]` are
                         // lost (their end frames arrive)
        BabbleAfter,     // after N requests the unit answers nothing more and sends a stray
                         // byte every 90 ms
        CutReply,        // the first reply frame to every request that begins with `request`
                         // keeps only N payload bytes (a whole frame that fits its checksum)
        // Faults of the wire, on every reply frame:
        StrayByte,       // a stray byte goes before reply frame N (N 0: before every one)
        ByteGap,         // the bytes of every reply frame go out one at a time, N ms apart
    };
    Kind kind = Kind::DropFrame;
    int frame = 1;
    QByteArray request;  // NoReplyTo and LoseBlock only
};

// "drop-frame:N", "drop-byte:N", "corrupt-byte:N", "corrupt-frame:N", "wrong-symbol:N",
// "duplicate-frame:N", "silent-after:N" (N >= 1; 0 for silent-after: silent from the start),
// "forget-write:N", "no-reply-to:HEX[:N]" (the request's first bytes, "0304" for the PIN),
// "lose-block:HH" (HH a block's symbol in hexadecimal), "babble-after:N" (N >= 0),
// "cut-reply:HEX:N" (N >= 1), "stray-byte:N" (N >= 0) or "byte-gap:MS" (MS >= 1). Empty with
// `error` set for anything else.
std::optional<ReplyFault> parseFault(const QString& text, QString& error);
QString faultHelp();

struct UnitOptions {
    static constexpr int kIdentityLength = 24;

    // The 24 identity characters: serial number in 1..6, 15..16 and 19..24 (counted from 1);
    // character 6 '6' and character 8 'A' say the unit has man down.
    QByteArray identity = defaultIdentity();
    std::optional<QByteArray> pin;      // replaces the PIN of the memory when set
    QSet<uint8_t> withoutSymbols;       // blocks an older unit does not know
    int latencyMs = 0;                  // before each reply
    bool paced = false;                 // requests and replies take their time at 115200 baud
    int learnDelayMs = 300;             // from learning on to the code frame
    uint16_t radioCode = 0x1234;        // what the transmitter sends while learning
    QList<ReplyFault> faults;
    // Randomized mishaps in the replies (see ChaosReplies), on top of the faults above; for
    // the serial side only, whose replies are a byte stream.
    std::optional<uint32_t> chaosSeed;

    static QByteArray defaultIdentity();
    // The identity with the man-down marks taken away.
    void dropManDown();
    // The serial number the identity carries, as the unit names itself everywhere (the
    // identity reply, the device list of the connection window).
    QString serialNumber() const;
};

}  // namespace orvo::sim
