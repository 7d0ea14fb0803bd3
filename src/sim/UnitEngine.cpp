#include "sim/UnitEngine.h"

#include <QtEndian>

#include "model/ParameterTable.h"
#include "sim/FactoryMemory.h"
#include "device/Protocol.h"

namespace orvo::sim {

using namespace orvo::protocol;

// The replies' first bytes as the payload's chars.
constexpr char kAckByte = char(kAck);
constexpr char kRefusedByte = char(kRefused);
namespace {


const ParamRow* transferRow(uint8_t symbol) {
    for (const ParamRow& row : parameterTable()) {
        if (row.transfer && row.symbol == symbol) return &row;
    }
    return nullptr;
}

QByteArray payload(std::initializer_list<char> head, QByteArrayView tail = {}) {
    QByteArray bytes(head.begin(), qsizetype(head.size()));
    bytes.append(tail);
    return bytes;
}

// The fixed texts of the information requests.
QByteArray productReply() {
    static const char kTexts[] = "ORVO GSM\0" "2024-03-11\0" "14:05\0" "R\0" "3.12";
    return payload({0}, QByteArrayView(kTexts, sizeof(kTexts)));  // each text with its zero
}

}  // namespace

UnitEngine::UnitEngine(UnitOptions options, QByteArray memory)
    : options_(std::move(options)), memory_(std::move(memory)), contrast_(kFactoryContrast) {
    memory_.resize(kImageSize, '\0');
    if (options_.pin) {
        ParamRow row;
        getRow(kPin, row);
        memory_.replace(row.offset, row.elementSize, options_.pin->leftJustified(row.elementSize, '\0', true));
    }
}

QList<QByteArray> UnitEngine::handle(QByteArrayView request) {
    requests_.append(request.toByteArray());
    if (request.isEmpty()) return {};
    const uint8_t command = uint8_t(request[0]);
    switch (command) {
    case kReadBlock:
        return request.size() == 2 ? readBlock(uint8_t(request[1])) : QList<QByteArray>{payload({kRefusedByte})};
    case kWriteSingle:
        if (request.size() < 3) return {payload({kRefusedByte})};
        return {writeSingle(uint8_t(request[1]), request.sliced(2))};
    case kWriteElement:
        if (request.size() < 4) return {payload({kRefusedByte})};
        return {writeElement(uint8_t(request[1]), uint8_t(request[2]), request.sliced(3))};
    case kIdentityRequest:
        return {payload({char(kIdentityReply)}, options_.identity.leftJustified(UnitOptions::kIdentityLength, ' ', true)),
                payload({kAckByte})};
    case 0x0D:
        return {productReply(), payload({kAckByte})};
    case 0x0E:
        return {payload({0x3F}, QByteArrayView("356938035643809\0", 16)), payload({kAckByte})};
    case 0x0F:
        return {payload({0x40}, "M95FAR02A08 V1.1 2023-11-02"), payload({kAckByte})};
    case 0x10:
        return {payload({0x41, 0x00}, "L76-LB V2.3"), payload({kAckByte})};
    case 0x2B:
        return {payload({char(0x83)}, "123456"), payload({kAckByte})};
    case kRebootRequest:
        ++reboots_;
        learning_ = false;
        events_.append(QStringLiteral("reboot"));
        return {payload({kAckByte})};
    case kFactoryResetRequest:
        resetToFactory();
        events_.append(QStringLiteral("factory reset"));
        return {};
    case kClockRequest:
        return {setClock(request)};
    case kLearningRequest:
        return learningRequest(request);
    default:
        return {payload({kRefusedByte})};
    }
}

QList<QByteArray> UnitEngine::readBlock(uint8_t symbol) const {
    if (symbol == kContrastSymbol) return {payload({char(kContrastSymbol), char(contrast_)}), payload({kAckByte})};
    const ParamRow* row = transferRow(symbol);
    if (!row || options_.withoutSymbols.contains(symbol)) return {payload({kAckByte})};
    QList<QByteArray> replies;
    if (row->count == 1) {
        replies.append(payload({char(symbol)}, QByteArrayView(memory_).sliced(row->offset, row->elementSize)));
    } else {
        for (int k = 0; k < row->count; ++k) {
            const QByteArrayView element = QByteArrayView(memory_).sliced(row->offset + k * row->elementSize,
                                                                          row->elementSize);
            replies.append(payload({char(symbol), char(k)}, element));
        }
    }
    replies.append(payload({kAckByte}));
    return replies;
}

QByteArray UnitEngine::writeSingle(uint8_t symbol, QByteArrayView data) {
    if (symbol == kContrastSymbol && data.size() == 1) {
        contrast_ = uint8_t(data[0]);
        return payload({kAckByte});
    }
    const ParamRow* row = transferRow(symbol);
    if (!row || row->count != 1 || options_.withoutSymbols.contains(symbol) || data.size() != row->elementSize)
        return payload({kRefusedByte});
    if (keepWrite()) memory_.replace(row->offset, row->elementSize, data.toByteArray());
    return payload({kAckByte});
}

QByteArray UnitEngine::writeElement(uint8_t symbol, int index, QByteArrayView data) {
    const ParamRow* row = transferRow(symbol);
    if (!row || row->count < 2 || index >= row->count || options_.withoutSymbols.contains(symbol) ||
        data.size() != row->elementSize)
        return payload({kRefusedByte});
    if (keepWrite()) memory_.replace(row->offset + index * row->elementSize, row->elementSize, data.toByteArray());
    return payload({kAckByte});
}

bool UnitEngine::keepWrite() {
    ++blockWrites_;
    for (const ReplyFault& fault : options_.faults) {
        if (fault.kind == ReplyFault::Kind::ForgetWrite && fault.frame == blockWrites_) {
            events_.append(QStringLiteral("block write %1 acknowledged but not stored").arg(blockWrites_));
            return false;
        }
    }
    return true;
}

QByteArray UnitEngine::setClock(QByteArrayView request) {
    if (request.size() != 9) return payload({kRefusedByte});
    const uchar* bytes = reinterpret_cast<const uchar*>(request.data());
    const QDate date(qFromLittleEndian<uint16_t>(bytes + 1), bytes[3], bytes[5]);
    const QTime time(bytes[6], bytes[7], bytes[8]);
    if (!date.isValid() || !time.isValid() || bytes[4] != 0) return payload({kRefusedByte});
    clock_ = QDateTime(date, time, Qt::UTC);
    events_.append(QStringLiteral("clock set to %1 UTC").arg(clock_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    return payload({kAckByte});
}

QList<QByteArray> UnitEngine::learningRequest(QByteArrayView request) {
    if (request.size() != 2) return {payload({kRefusedByte})};
    if (uint8_t(request[1]) == kLearningOn) {
        learning_ = true;
        events_.append(QStringLiteral("radio learning on"));
        return {payload({kAckByte})};
    }
    learning_ = false;
    events_.append(QStringLiteral("radio learning off"));
    return {payload({kAckByte})};
}

void UnitEngine::resetToFactory() {
    memory_ = factoryMemory();
    contrast_ = kFactoryContrast;
    learning_ = false;
}

}  // namespace orvo::sim
