// Any bytes as what a unit sends: the frame assembler, the read-ahead buffer and the link take
// them apart, and the replies of identity, technical information, a whole configuration read
// and the area-tracking slots are parsed from them. Nothing may read or write outside its
// buffers, hang, or report success for a read that did not bring every block.
//
// The input is cut at each "\xA5\x5A" into the answers to the link's requests, one piece per
// request; the handshake of every open is answered correctly so the exchanges behind it run.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "device/AreaTrackingParse.h"
#include "device/ConfigTransfer.h"
#include "device/DeviceLink.h"
#include "device/Frame.h"
#include "device/LinkClock.h"
#include "device/LinkResult.h"
#include "device/RawPorts.h"
#include "device/TechnicalInfo.h"
#include "device/UnitIdentity.h"
#include "device/UnitPorts.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"

using namespace orvo;

namespace {

// Waiting moves the time on at once, so every time-out costs nothing.
class InstantClock : public LinkClock {
public:
    qint64 nowMs() const override { return now_; }
    void sleepMs(int milliseconds) override { now_ += std::max(milliseconds, 1); }

private:
    qint64 now_ = 0;
};

// The pieces of the input, handed out one per request; each request is kept with the piece
// that answered it (empty when the pieces had run out).
struct Answers {
    QList<QByteArray> pieces;
    int next = 0;
    QList<std::pair<QByteArray, QByteArray>> exchanges;  // request payload, answer bytes
};

// The payloads of the intact frames in `bytes`.
QList<QByteArray> framesIn(const QByteArray& bytes) {
    QList<QByteArray> frames;
    FrameAssembler assembler;
    for (char byte : bytes) {
        if (assembler.push(uint8_t(byte)) == FrameAssembler::Step::Complete)
            frames.append(assembler.payload().toByteArray());
    }
    return frames;
}

// The input cut at each "A5 5A".
QList<QByteArray> splitAtMarks(const QByteArray& bytes) {
    static const QByteArray kMark("\xA5\x5A", 2);
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype at = bytes.indexOf(kMark); at >= 0; at = bytes.indexOf(kMark, from)) {
        pieces.append(bytes.mid(from, at - from));
        from = at + kMark.size();
    }
    pieces.append(bytes.mid(from));
    return pieces;
}

// A read taken as complete may count a block as lacking only when every unit need not have it
// and it was asked kAsksBeforeLacking times, each answer a lone clean end frame: otherwise a
// block the unit has was lost on the way and its field left zero.
void requireLackingOnlyWhereAllowed(const QList<std::pair<QByteArray, QByteArray>>& exchanges) {
    QHash<uint8_t, int> asks, withoutData;
    for (const auto& [request, answer] : exchanges) {
        if (request.size() != 2 || request[0] != 0x03) continue;
        const uint8_t symbol = uint8_t(request[1]);
        const QList<QByteArray> frames = framesIn(answer);
        const bool data = std::any_of(frames.begin(), frames.end(),
                                      [symbol](const QByteArray& f) { return uint8_t(f[0]) == symbol; });
        ++asks[symbol];
        if (!data) ++withoutData[symbol];
    }
    for (auto it = asks.constBegin(); it != asks.constEnd(); ++it) {
        if (withoutData.value(it.key()) != it.value()) continue;  // the block's data came
        ParamRow row;
        bool known = false;
        for (const ParamRow& candidate : parameterTable()) {
            if (candidate.transfer && candidate.symbol == it.key()) {
                row = candidate;
                known = true;
            }
        }
        fuzz::require(known && mayBeLacking(row), "only a block an older unit may lack is taken as lacking");
        fuzz::require(it.value() >= kAsksBeforeLacking, "a block is taken as lacking only after its last ask");
    }
}

class FuzzSerial : public SerialBytes {
public:
    FuzzSerial(Answers& answers, LinkClock& clock) : answers_(answers), clock_(clock) {}

    void purge() override { pending_.clear(); }
    int write(const uint8_t* data, int length) override {
        if (!handshakeDone_) {
            handshakeDone_ = true;
            pending_ = frame::encode(QByteArray("=ORV016-A0142.R24-S001234")) + frame::encode(QByteArray(1, '\xFF'));
            return length;
        }
        const QList<QByteArray> request = framesIn(QByteArray(reinterpret_cast<const char*>(data), length));
        QByteArray answer;
        if (answers_.next < answers_.pieces.size()) answer = answers_.pieces[answers_.next++];
        answers_.exchanges.append({request.value(0), answer});
        pending_.append(answer);
        return length;
    }
    int read(uint8_t* buffer, int capacity, int waitMs) override {
        if (pending_.isEmpty()) {
            clock_.sleepMs(waitMs);
            return 0;
        }
        const int n = int(std::min<qsizetype>(capacity, pending_.size()));
        std::memcpy(buffer, pending_.constData(), size_t(n));
        pending_.remove(0, n);
        return n;
    }

private:
    Answers& answers_;
    LinkClock& clock_;
    QByteArray pending_;
    bool handshakeDone_ = false;
};

class FuzzPorts : public UnitPorts {
public:
    FuzzPorts(Answers& answers, LinkClock& clock) : answers_(answers), clock_(clock) {}
    std::unique_ptr<HidReports> openHid() override { return nullptr; }
    QStringList serialCandidates() override { return {QStringLiteral("fuzz")}; }
    std::unique_ptr<SerialBytes> openSerial(const QString&) override { return std::make_unique<FuzzSerial>(answers_, clock_); }

private:
    Answers& answers_;
    LinkClock& clock_;
};

// Every frame in the bytes, through the assembler alone, into the single-reply parsers.
void parseFrames(const QByteArray& bytes) {
    FrameAssembler assembler;
    for (char byte : bytes) {
        if (assembler.push(uint8_t(byte)) != FrameAssembler::Step::Complete) continue;
        const QByteArray reply = assembler.payload().toByteArray();
        fuzz::require(!reply.isEmpty(), "a frame has a payload");
        identity::serialNumber(reply);
        identity::hasManDown(reply);
        productLine(reply);
        imeiLine(reply);
        gsmLine(reply);
        gpsLine(reply);
        spiRfLine(reply);
        DeviceImage image;
        QByteArray slot = reply.mid(2, 85);
        parseAreaTrackingSlot(slot, image);
        fuzz::require(image.bytes().size() == kImageSize, "the slot parse stays inside the image");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    parseFrames(bytes);

    Answers answers;
    answers.pieces = splitAtMarks(bytes);
    InstantClock clock;
    ReadAheadBuffer readAhead;
    FuzzPorts ports(answers, clock);
    DeviceLink link(ports, clock, readAhead);

    TechnicalInfo info;
    fuzz::require(readTechnicalInfo(link, info) == kLinkOk, "the fuzz unit always opens");
    technicalInfoText(info);
    SupportsManDown(link);

    ConfigBuffer buffer;
    TransferControl control;
    control.utcBiasMinutes = 0;
    const int piecesBefore = answers.next;
    const qsizetype exchangesBefore = answers.exchanges.size();
    const int result = ReadAll(link, buffer, control);
    // A complete read asked for every block (51 of the 52 rows at least) and had an answer
    // to each request.
    if (result == kLinkOk) {
        fuzz::require(answers.next - piecesBefore >= 51, "a read is complete only with every block");
        requireLackingOnlyWhereAllowed(answers.exchanges.mid(exchangesBefore));
    }
    ReadRadioCodes(link, buffer, 0, 7);
    return 0;
}
