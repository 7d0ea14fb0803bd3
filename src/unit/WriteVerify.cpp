#include "unit/WriteVerify.h"

#include <QByteArray>
#include <QtEndian>
#include <map>

#include "codec/ZoneShift.h"
#include "device/ConfigTransfer.h"
#include "device/Frame.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"
#include "device/Protocol.h"

namespace orvo {

using namespace protocol;
namespace {

constexpr int kRadioTimeOffsets[] = {3, 5};

// The blocks the write asks about and skips when the unit lacks them. Every other block was
// acknowledged by the unit, so it has it: a lone end frame for one of them is a damaged reply.
bool mayBeSkipped(uint16_t id) { return id == kServerText || id == kSimpleTracking || id == kAreaTrackingSlots; }

// An element as it went to the unit: the image bytes, radio times moved to UTC.
QByteArray sentElement(const DeviceImage& image, const ParamRow& row, int k, int bias) {
    QByteArray bytes;
    image.read(row.offset + k * row.elementSize, row.elementSize, bytes);
    if (row.id != kRadioPositions) return bytes;
    for (int at : kRadioTimeOffsets) {
        uchar* field = reinterpret_cast<uchar*>(bytes.data()) + at;
        qToLittleEndian(codec::shiftStoredTime(qFromLittleEndian<uint16_t>(field), codec::ZoneDirection::ToUnit, bias),
                        field);
    }
    return bytes;
}

// The unit's answer to a read of one block: its whole elements by index, exactly as received.
struct BlockAnswer {
    bool replied = false;  // an end frame closed the answer
    std::map<int, QByteArray> elements;

    // Some elements came and others did not: a data frame was lost on the way (or came cut).
    bool lacksElements(const ParamRow& row) const {
        return !elements.empty() && int(elements.size()) < int(row.count);
    }
};

// Reads the block once. The whole elements of a clean answer join those of earlier clean
// answers to the same block, so that a frame lost once is made up by the next ask; an answer
// that did not end cleanly brings nothing.
void readBlock(DeviceLink& link, const ParamRow& row, BlockAnswer& answer) {
    answer.replied = false;
    const char request[] = {char(kReadBlock), char(row.symbol)};
    if (link.PutFrame(QByteArrayView(request, 2)) != kLinkOk) return;
    const int head = row.count == 1 ? 1 : 2;
    std::map<int, QByteArray> elements;
    for (int frames = 0; frames < frame::kMaxReplyFrames; ++frames) {
        QByteArray reply;
        if (link.GetFrame(reply) != kLinkOk) return;
        const uint8_t code = uint8_t(reply[0]);
        // Only a clean answer counts: bytes skipped on the way may have been a data frame.
        if (frame::isEndCode(code)) {
            answer.replied = link.skippedBytes() == 0;
            if (!answer.replied) return;
            elements.merge(answer.elements);  // this answer's elements first, then the earlier ones
            answer.elements = std::move(elements);
            return;
        }
        if (code != row.symbol) return;
        // A frame cut short brings no element: only bytes that came back are compared.
        if (reply.size() != head + row.elementSize) continue;
        const int k = row.count == 1 ? 0 : uint8_t(reply[1]);
        if (k < row.count) elements[k] = reply.mid(head);
    }
}

class Comparison {
public:
    void element(const ParamRow& row, int k, const QByteArray& sent, const QByteArray& received) {
        for (int i = 0; i < sent.size(); ++i) {
            if (i < received.size() && received.at(i) == sent.at(i)) continue;
            note(row.offset + k * row.elementSize + i);
        }
    }
    const QList<RecordKey>& differences() const { return differences_; }

private:
    void note(int imageOffset) {
        const std::optional<RecordKey> key = recordAtImageOffset(imageOffset);
        if (key && !differences_.contains(*key)) differences_.append(*key);
    }
    QList<RecordKey> differences_;
};

int transferRows() {
    int count = 0;
    for (const ParamRow& row : parameterTable()) count += row.transfer;
    return count;
}

}  // namespace

QStringList VerifyOutcome::differenceNames() const {
    QStringList names;
    for (const RecordKey& key : differences) {
        const QString name = recordName(key.first, key.second);
        if (!names.contains(name)) names << name;
    }
    return names;
}

VerifyOutcome VerifyWrite(DeviceLink& link, const ConfigBuffer& buffer, bool pinWritten,
                          const TransferControl& control) {
    VerifyOutcome outcome;
    if (link.Open() != kLinkOk) {
        outcome.result = kNoLink;
        return outcome;
    }
    const int bias = control.utcBiasMinutes ? *control.utcBiasMinutes : codec::UtcOffsetMinutes();
    const int total = transferRows();
    Comparison comparison;
    bool serverTextWritten = false;
    bool complete = true;
    int done = 0;
    for (const ParamRow& row : parameterTable()) {
        if (!row.transfer) continue;
        if (control.cancelled()) {
            complete = false;
            break;
        }
        control.report(++done, total);
        if ((row.id == kPin && !pinWritten) || (row.id == kServerIp && serverTextWritten)) continue;
        qCDebug(orvoTransferLog, "Verify frame: symbol %02Xh.", row.symbol);
        BlockAnswer answer;
        readBlock(link, row, answer);
        // A lone end frame is also all that is left when the block's only data frame was lost
        // on the way, and a block short of elements lost some of its frames: as the read does,
        // the block is asked again (kAsksBeforeLacking in all) before it counts as lacking.
        for (int asked = 1; answer.replied && asked < kAsksBeforeLacking &&
                            ((answer.elements.empty() && mayBeSkipped(row.id)) || answer.lacksElements(row));
             ++asked) {
            if (answer.elements.empty())
                qCDebug(orvoTransferLog, "Symbol %02Xh seems NOT supported: asking once more.", row.symbol);
            else
                qCDebug(orvoTransferLog, "Symbol %02Xh lacks elements: asking once more.", row.symbol);
            readBlock(link, row, answer);
        }
        // The elements that came back are compared whatever else happened: a difference in
        // them is one the unit holds.
        for (const auto& [k, received] : answer.elements)
            comparison.element(row, k, sentElement(buffer.image(), row, k, bias), received);
        if (!answer.replied || (answer.elements.empty() && !mayBeSkipped(row.id)) || answer.lacksElements(row)) {
            complete = false;
            break;
        }
        // A block the unit does not know was skipped by the write.
        if (answer.elements.empty()) continue;
        if (row.id == kServerText) serverTextWritten = true;
    }
    link.Close();
    outcome.differences = comparison.differences();
    // Bytes that came back and differ are a difference even when the rest did not come back;
    // without one, a read-back that did not come whole is only that.
    if (!outcome.differences.isEmpty())
        outcome.result = kWriteIncomplete;
    else
        outcome.result = complete ? kLinkOk : kReadIncomplete;
    return outcome;
}

}  // namespace orvo
