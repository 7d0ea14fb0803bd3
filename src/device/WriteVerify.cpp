#include "device/WriteVerify.h"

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

namespace orvo {
namespace {

constexpr uint8_t kReadBlock = 0x03;
constexpr uint16_t kRadioPositions = 0xF001;
constexpr uint16_t kPin = 0x0501;
constexpr uint16_t kServerText = 0x0611;
constexpr uint16_t kServerIp = 0x0605;
constexpr uint16_t kSimpleTracking = 0x0631;
constexpr uint16_t kAreaTrackingSlots = 0xF004;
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

// The unit's answer to a read of one block: its elements by index, exactly as received.
struct BlockAnswer {
    bool replied = false;  // an end frame closed the answer
    std::map<int, QByteArray> elements;
};

BlockAnswer readBlock(DeviceLink& link, const ParamRow& row) {
    BlockAnswer answer;
    const char request[] = {char(kReadBlock), char(row.symbol)};
    if (link.PutFrame(QByteArrayView(request, 2)) != kLinkOk) return answer;
    for (int frames = 0; frames < frame::kMaxReplyFrames; ++frames) {
        QByteArray reply;
        if (link.GetFrame(reply) != kLinkOk) return answer;
        const uint8_t code = uint8_t(reply[0]);
        // Only a clean answer counts: bytes skipped on the way may have been a data frame.
        if (frame::isEndCode(code)) {
            answer.replied = link.skippedBytes() == 0;
            return answer;
        }
        if (code != row.symbol) return answer;
        if (row.count == 1)
            answer.elements[0] = reply.mid(1);
        else if (reply.size() >= 2 && uint8_t(reply[1]) < row.count)
            answer.elements[uint8_t(reply[1])] = reply.mid(2);
    }
    return answer;
}

class Comparison {
public:
    void element(const ParamRow& row, int k, const QByteArray& sent, const QByteArray* received) {
        for (int i = 0; i < sent.size(); ++i) {
            if (received && i < received->size() && received->at(i) == sent.at(i)) continue;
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
        BlockAnswer answer = readBlock(link, row);
        // A lone end frame is also all that is left when the block's only data frame was lost
        // on the way; only the last of kAsksBeforeLacking makes it a block the unit lacks.
        for (int asked = 1; answer.replied && answer.elements.empty() && mayBeSkipped(row.id) &&
                            asked < kAsksBeforeLacking;
             ++asked) {
            qCDebug(orvoTransferLog, "Symbol %02Xh seems NOT supported: asking once more.", row.symbol);
            answer = readBlock(link, row);
        }
        if (!answer.replied || (answer.elements.empty() && !mayBeSkipped(row.id))) {
            complete = false;
            break;
        }
        // A block the unit does not know was skipped by the write.
        if (answer.elements.empty()) continue;
        if (row.id == kServerText) serverTextWritten = true;
        for (int k = 0; k < row.count; ++k) {
            const auto found = answer.elements.find(k);
            comparison.element(row, k, sentElement(buffer.image(), row, k, bias),
                               found == answer.elements.end() ? nullptr : &found->second);
        }
    }
    link.Close();
    outcome.differences = comparison.differences();
    if (!complete)
        outcome.result = kReadIncomplete;
    else
        outcome.result = outcome.differences.isEmpty() ? kLinkOk : kWriteIncomplete;
    return outcome;
}

}  // namespace orvo
