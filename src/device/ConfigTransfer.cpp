#include "device/ConfigTransfer.h"

#include <QList>
#include <QtEndian>
#include <bitset>

#include "device/AreaTrackingParse.h"
#include "device/Frame.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "device/UnitIdentity.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"
#include "codec/ZoneShift.h"
#include "device/Protocol.h"

namespace orvo {

using namespace protocol;
namespace {


// Element offsets of the "off" and "on" times of a radio position.
constexpr int kRadioTimeOffsets[] = {3, 5};
constexpr int kMaxElements = 16;

int transferRowCount() {
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    int count = 0;
    for (bool restart = true; cursor.next(restart, row); restart = false) ++count;
    return count;
}

int biasOf(const TransferControl& control) {
    return control.utcBiasMinutes ? *control.utcBiasMinutes : codec::UtcOffsetMinutes();
}

// Shifts the two times of a radio position that lie whole inside `element`.
void shiftRadioTimes(QByteArray& element, codec::ZoneDirection direction, int bias) {
    for (int at : kRadioTimeOffsets) {
        if (element.size() < at + 2) continue;
        uchar* bytes = reinterpret_cast<uchar*>(element.data()) + at;
        qToLittleEndian(codec::shiftStoredTime(qFromLittleEndian<uint16_t>(bytes), direction, bias), bytes);
    }
}

// The payload length of a data frame of the row: symbol, index (several elements), element.
int replyLength(const ParamRow& row) { return (row.count == 1 ? 1 : 2) + row.elementSize; }

// The transfer row of a device symbol; false when no block has it.
bool transferRowOf(uint8_t symbol, ParamRow& found) {
    RowCursor cursor(RowCursor::Kind::Transfer);
    for (bool restart = true; cursor.next(restart, found); restart = false) {
        if (found.symbol == symbol) return true;
    }
    return false;
}

}  // namespace

bool mayBeLacking(const ParamRow& row) {
    if (row.id == kServerText) return true;
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow walked;
    bool fromAgps = false;
    for (bool restart = true; cursor.next(restart, walked); restart = false) {
        fromAgps = fromAgps || walked.id == kAgps;
        if (walked.id == row.id) return fromAgps;
    }
    return false;
}

namespace {

QByteArray request(std::initializer_list<uint8_t> head, QByteArrayView data = {}) {
    QByteArray bytes;
    for (uint8_t byte : head) bytes.append(char(byte));
    bytes.append(data);
    return bytes;
}

// One walk of ReadAll: the rows' replies go into the image.
class ReadWalk {
public:
    ReadWalk(DeviceLink& link, DeviceImage& image, int bias) : link_(link), image_(image), bias_(bias) {}

    // False when the row's reply was lost or damaged, so the read cannot be complete.
    bool readRow(const ParamRow& row) {
        if (row.id == kServerIp && serverText_) {
            image_.write(row.offset, QByteArray(row.elementSize, '\0'));
            return true;
        }
        qCDebug(orvoTransferLog, "Read frame: symbol %02Xh (%d OK).", row.symbol, stored_);
        Answer answer;
        if (!ask(row, answer)) return false;
        for (int asked = 1; answer.frames == 0 && asked < kAsksBeforeLacking; ++asked) {
            // A lone end frame says the unit lacks the block, but it is also all that is left
            // of the answer when the block's only data frame was lost on the way.
            if (!mayBeLacking(row)) return damaged(row, "a lone end frame for a block every unit has");
            qCDebug(orvoTransferLog, "Symbol %02Xh seems NOT supported: asking once more.", row.symbol);
            if (!ask(row, answer)) return false;
        }
        endRow(row, answer.endCode, answer.frames);
        // A block that answered must bring every element; a missing one would be left zero
        // without notice.
        return row.count == 1 || answer.frames == 0 || int(answer.seen.count()) == row.count;
    }

    int stored() const { return stored_; }
    const QList<uint8_t>& lacking() const { return lacking_; }

private:
    struct Answer {
        int frames = 0;
        std::bitset<kMaxElements> seen;
        uint8_t endCode = frame::kEndCode;
    };

    // Sends the read request of the row and takes its answer up to a clean end frame; data
    // frames go into the image as they come. False when the answer was lost or damaged.
    bool ask(const ParamRow& row, Answer& answer) {
        answer = Answer{};
        if (link_.PutFrame(request({kReadBlock, row.symbol})) != kLinkOk) return false;
        for (int received = 0; received < frame::kMaxReplyFrames; ++received) {
            QByteArray reply;
            if (link_.GetFrame(reply) != kLinkOk) return false;
            const uint8_t code = uint8_t(reply[0]);
            if (frame::isEndCode(code)) {
                // Bytes skipped on the way make the answer untrustworthy: a lost data frame
                // would otherwise read as a block the unit lacks.
                if (link_.skippedBytes() > 0) return damaged(row, "bytes that formed no frame");
                answer.endCode = code;
                return true;
            }
            if (code != row.symbol) return damaged(row, "a frame of another block");
            if (reply.size() != replyLength(row)) return damaged(row, "a frame of the wrong length");
            ++answer.frames;
            if (row.count == 1)
                storeSingle(row, reply);
            else
                storeElement(row, reply, answer.seen);
        }
        return false;
    }

    bool damaged(const ParamRow& row, const char* what) {
        qCDebug(orvoTransferLog, "Reply for symbol %02Xh damaged: %s.", row.symbol, what);
        return false;
    }

    void storeSingle(const ParamRow& row, const QByteArray& reply) {
        qCDebug(orvoTransferLog, "Frame single: DeviceMemWrite().");
        image_.write(row.offset, reply.mid(1, row.elementSize));
        ++stored_;
    }

    void storeElement(const ParamRow& row, const QByteArray& reply, std::bitset<kMaxElements>& seen) {
        const int k = uint8_t(reply[1]);
        if (k >= row.count) return;
        qCDebug(orvoTransferLog, "Frame multi %d of %d: DeviceMemWrite().", k + 1, int(row.count));
        QByteArray element = reply.mid(2, row.elementSize);
        if (row.id == kRadioPositions) shiftRadioTimes(element, codec::ZoneDirection::FromUnit, bias_);
        if (row.id == kAreaTrackingSlots) {
            // The fields are read from a copy: the image keeps the slot as the unit holds it, so
            // a slot nobody changes goes back to the unit byte for byte.
            QByteArray parsed = element;
            parseAreaTrackingSlot(parsed, image_);
        }
        image_.write(row.offset + k * row.elementSize, element);
        seen.set(size_t(k));
        ++stored_;
    }

    void endRow(const ParamRow& row, uint8_t code, int frames) {
        if (frames > 0) {
            qCDebug(orvoTransferLog, "Frame %02Xh end.", code);
        } else {
            qCDebug(orvoTransferLog, "Frame %02Xh end: No support for symbol %02Xh.", code, row.symbol);
            lacking_.append(row.symbol);
        }
        if (row.id != kServerText) return;
        if (frames > 0)
            serverText_ = true;
        else
            image_.write(row.offset, QByteArray(row.elementSize, '\0'));
    }

    DeviceLink& link_;
    DeviceImage& image_;
    int bias_;
    int stored_ = 0;
    bool serverText_ = false;
    QList<uint8_t> lacking_;
};

// One walk of WriteAll: every element is acknowledged, failed or skipped.
class WriteWalk {
public:
    WriteWalk(DeviceLink& link, const DeviceImage& image, bool writePin, int bias, const TransferControl& control)
        : link_(link), image_(image), writePin_(writePin), bias_(bias), control_(control) {}

    // False when the walk must stop: cancelled, or the unit no longer answers.
    bool writeRow(const ParamRow& row) {
        // Checked before the row's first request too: the last element of a block may have
        // been the second request in a row without an answer.
        if (unitGone()) return false;
        if (skipRow(row)) return !unitGone();
        qCDebug(orvoTransferLog, "Write frame: symbol %02Xh begin.", row.symbol);
        QByteArray data;
        if (row.count == 1) {
            image_.read(row.offset, row.elementSize, data);
            const bool ok = sendAndJudge(request({kWriteSingle, row.symbol}, data));
            if (ok && row.id == kServerText) serverTextWritten_ = true;
            qCDebug(orvoTransferLog, "Write frame: symbol %02Xh (%d OK, %d ERR)", row.symbol, acknowledged_, failed_);
            return !unitGone();
        }
        for (int j = 0; j < row.count; ++j) {
            if (control_.cancelled() || unitGone()) return false;
            image_.read(row.offset + j * row.elementSize, row.elementSize, data);
            if (row.id == kRadioPositions) shiftRadioTimes(data, codec::ZoneDirection::ToUnit, bias_);
            sendAndJudge(request({kWriteElement, row.symbol, uint8_t(j)}, data));
            qCDebug(orvoTransferLog, "Write index frame: symbol %02Xh [%02Xh] (%d OK, %d ERR)", row.symbol, j,
                    acknowledged_, failed_);
        }
        return true;
    }

    bool complete() const { return failed_ == 0 && acknowledged_ + skipped_ == kTransferElements; }

    // Requests in a row without a valid answer: the unit is gone (unplugged, or babbling), and
    // waiting out the time-out of every further block would only delay the failure.
    bool unitGone() const {
        if (unansweredInRow_ < DeviceLink::kUnansweredForGone && !link_.unitGone()) return false;
        qCDebug(orvoTransferLog, "Unit does not answer any more: write stopped.");
        return true;
    }

private:
    bool skipRow(const ParamRow& row) {
        int skip = 0;
        if (row.id == kPin && !writePin_) {
            skip = 1;
        } else if (row.id == kServerIp && serverTextWritten_) {
            skip = 1;
        } else if (row.id == kServerText || row.id == kSimpleTracking || row.id == kAreaTrackingSlots) {
            const SymbolSupport support = probeSymbol(link_, row.symbol);
            noteAnswer(support != SymbolSupport::NoReply);
            if (support == SymbolSupport::NoReply) {
                // Without an answer nothing is known about the block: it counts as failed,
                // not as a block the unit lacks.
                ++failed_;
                return true;
            }
            if (support == SymbolSupport::NotSupported) skip = row.count;
        }
        if (skip == 0) return false;
        qCDebug(orvoTransferLog, "Write frame: symbol %02Xh skipped.", row.symbol);
        skipped_ += skip;
        return true;
    }

    bool sendAndJudge(const QByteArray& frameRequest) {
        QByteArray reply;
        // An acknowledge found only after skipping damaged bytes may belong to another
        // exchange: the element counts as failed.
        const bool answered = link_.PutFrame(frameRequest) == kLinkOk && link_.GetFrame(reply) == kLinkOk &&
                              link_.skippedBytes() == 0;
        const bool ok = answered && reply.size() == 1 && uint8_t(reply[0]) == frame::kEndCode;
        noteAnswer(answered);
        ++(ok ? acknowledged_ : failed_);
        return ok;
    }

    // Counts the requests in a row that got no valid frame back: silence, noise or damage
    // alike. A refusal is an answer.
    void noteAnswer(bool answered) { unansweredInRow_ = answered ? 0 : unansweredInRow_ + 1; }

    DeviceLink& link_;
    const DeviceImage& image_;
    bool writePin_;
    int bias_;
    const TransferControl& control_;
    int acknowledged_ = 0;
    int failed_ = 0;
    int skipped_ = 0;
    int unansweredInRow_ = 0;
    bool serverTextWritten_ = false;
};

}  // namespace

LinkResult ReadAll(DeviceLink& link, ConfigBuffer& buffer, const TransferControl& control) {
    if (link.Open() != kLinkOk) return kNoLink;
    buffer.image().clear();
    ReadWalk walk(link, buffer.image(), biasOf(control));
    const int total = transferRowCount();
    int done = 0;
    bool complete = true;
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        // Once a reply is lost the read can no longer be complete: stop instead of waiting
        // out the time-out of every further block.
        if (control.cancelled() || !walk.readRow(row)) {
            complete = false;
            break;
        }
        control.report(++done, total);
    }
    link.Close();
    if (control.lacking)
        for (uint8_t symbol : walk.lacking()) control.lacking(symbol);
    const int stored = walk.stored();
    return complete && stored >= kMinStoredFrames && stored <= kMaxStoredFrames ? kLinkOk : kReadIncomplete;
}

LinkResult WriteAll(DeviceLink& link, const ConfigBuffer& buffer, bool writePin, const TransferControl& control,
             bool* unitLost) {
    if (unitLost) *unitLost = false;
    if (link.Open() != kLinkOk) return kNoLink;
    WriteWalk walk(link, buffer.image(), writePin, biasOf(control), control);
    const int total = transferRowCount();
    int done = 0;
    bool cancelled = false;
    RowCursor cursor(RowCursor::Kind::Transfer);
    ParamRow row;
    for (bool restart = true; cursor.next(restart, row); restart = false) {
        if (control.cancelled() || !walk.writeRow(row)) {
            cancelled = true;
            break;
        }
        control.report(++done, total);
    }
    link.Close();
    if (unitLost) *unitLost = walk.unitGone();
    return !cancelled && walk.complete() ? kLinkOk : kWriteIncomplete;
}

LinkResult ReadRadioCodes(DeviceLink& link, ConfigBuffer& buffer, int firstKept, int lastKept) {
    if (link.Open() != kLinkOk) return kNoLink;
    ParamRow row;
    getRow(kRadioPositions, row);
    if (link.PutFrame(request({kReadBlock, row.symbol})) != kLinkOk) {
        link.Close();
        return kReadIncomplete;
    }
    int received = 0;
    bool damaged = false;
    std::bitset<kMaxElements> seen;
    QByteArray reply;
    for (int frames = 0; frames < frame::kMaxReplyFrames && link.GetFrame(reply) == kLinkOk &&
                         !frame::isEndCode(uint8_t(reply[0]));
         ++frames) {
        // Only whole radio positions count; anything else makes the answer damaged.
        if (uint8_t(reply[0]) != row.symbol || reply.size() != replyLength(row)) {
            damaged = true;
            break;
        }
        const int k = uint8_t(reply[1]);
        if (k >= row.count) continue;
        const bool kept = k >= firstKept && k <= lastKept;
        buffer.image().write(row.offset + k * row.elementSize, kept ? reply.mid(2, 2) : QByteArray(2, '\0'));
        seen.set(size_t(k));
        ++received;
    }
    damaged = damaged || link.skippedBytes() > 0;
    link.Close();
    return !damaged && received == row.count && int(seen.count()) == row.count ? kLinkOk : kReadIncomplete;
}

namespace {

// One read request of `symbol` and its answer: data frames (supported), a lone clean end
// frame (not supported), or nothing usable (no reply).
SymbolSupport askSupport(DeviceLink& link, uint8_t symbol) {
    if (link.PutFrame(request({kReadBlock, symbol})) != kLinkOk) {
        qCDebug(orvoTransferLog, "Could not put frame with 'Read symbol %02Xh'.", symbol);
        return SymbolSupport::NoReply;
    }
    ParamRow row;
    const int expected = transferRowOf(symbol, row) ? replyLength(row) : -1;
    int count = 0;
    for (int frames = 0;; ++frames) {
        QByteArray reply;
        if (frames == frame::kMaxReplyFrames || link.GetFrame(reply) != kLinkOk) {
            qCDebug(orvoTransferLog, "Did not get reply frame for 'Read symbol %02Xh'.", symbol);
            return SymbolSupport::NoReply;
        }
        const uint8_t code = uint8_t(reply[0]);
        // Only a clean answer decides: a damaged one could hide the data frames of a block
        // the unit has, and the block would then be left out of the write.
        const bool damaged = frame::isEndCode(code) ? link.skippedBytes() > 0
                                                    : code != symbol || (expected > 0 && reply.size() != expected);
        if (damaged) {
            qCDebug(orvoTransferLog, "Reply for 'Read symbol %02Xh' damaged.", symbol);
            return SymbolSupport::NoReply;
        }
        if (code != symbol) return count > 0 ? SymbolSupport::Supported : SymbolSupport::NotSupported;
        ++count;
    }
}

}  // namespace

SymbolSupport probeSymbol(DeviceLink& link, uint8_t symbol) {
    qCDebug(orvoTransferLog, "Verify if symbol %02Xh is supported.", symbol);
    ParamRow row;
    const bool lackable = !transferRowOf(symbol, row) || mayBeLacking(row);
    SymbolSupport support = askSupport(link, symbol);
    for (int asked = 1; support == SymbolSupport::NotSupported && asked < kAsksBeforeLacking; ++asked) {
        // A lone end frame is also all that is left when the block's only data frame was
        // lost on the way; for a block every unit has it is nothing else.
        if (!lackable) {
            qCDebug(orvoTransferLog, "Reply for 'Read symbol %02Xh' damaged.", symbol);
            return SymbolSupport::NoReply;
        }
        qCDebug(orvoTransferLog, "Symbol %02Xh seems NOT supported: asking once more.", symbol);
        support = askSupport(link, symbol);
    }
    if (support == SymbolSupport::Supported)
        qCDebug(orvoTransferLog, "Symbol %02Xh is supported.", symbol);
    else if (support == SymbolSupport::NotSupported)
        qCDebug(orvoTransferLog, "Symbol %02Xh is NOT supported.", symbol);
    return support;
}

bool IsSymbolSupported(DeviceLink& link, uint8_t symbol) {
    return probeSymbol(link, symbol) == SymbolSupport::Supported;
}

namespace {

bool supportsOnFreshLink(DeviceLink& link, uint8_t symbol) {
    if (link.Open() != kLinkOk) return true;
    const bool supported = IsSymbolSupported(link, symbol);
    link.Close();
    return supported;
}

}  // namespace

bool SupportsServerText(DeviceLink& link) { return supportsOnFreshLink(link, kServerTextSymbol); }

bool SupportsAreaTracking(DeviceLink& link) { return supportsOnFreshLink(link, kAreaTrackingSymbol); }

bool SupportsManDown(DeviceLink& link) {
    if (link.Open() != kLinkOk) return false;
    if (link.PutFrame(request({kIdentityRequest})) != kLinkOk) {
        link.Close();
        return false;
    }
    QByteArray reply;
    const bool replied = link.GetFrame(reply) == kLinkOk;
    const bool answer = replied && identity::hasManDown(reply);
    // The end frame follows any reply but an end frame itself; without a reply there is none
    // to wait for.
    if (replied && !frame::isEndCode(uint8_t(reply[0]))) link.GetFrame(reply);
    link.Close();
    return answer;
}

}  // namespace orvo
