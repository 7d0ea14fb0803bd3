#include "device/ServiceRequests.h"

#include <QtEndian>

#include "device/Frame.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "device/UnitIdentity.h"
#include "codec/AnsiCodePage.h"
#include "codec/ZoneShift.h"
#include "device/Protocol.h"

namespace orvo {

using namespace protocol;
namespace {

constexpr int kPinReplyLength = 5;
constexpr int kSecondsPerMinute = 60;

bool isAcknowledge(const QByteArray& reply) { return reply.size() == 1 && uint8_t(reply[0]) == frame::kEndCode; }

// Sends one request on an open link and reads one reply; true when both went through. A reply
// other than an end frame is followed by the end frame, which is read here whether the reply
// fits or not: left for later it would pass for the answer to the next request.
bool exchange(DeviceLink& link, const QByteArray& request, QByteArray& reply) {
    if (link.PutFrame(request) != kLinkOk || link.GetFrame(reply) != kLinkOk) return false;
    QByteArray end;
    if (!frame::isEndCode(uint8_t(reply[0]))) link.GetFrame(end);
    return true;
}

QByteArray bytes(std::initializer_list<uint8_t> values) {
    QByteArray result;
    for (uint8_t value : values) result.append(char(value));
    return result;
}

// The result of a request whose only answer is the single-byte acknowledge.
LinkResult acknowledgedRequest(DeviceLink& link, const QByteArray& request) {
    if (link.Open() != kLinkOk) return kNoLink;
    QByteArray reply;
    LinkResult result = kNoReply;
    if (link.PutFrame(request) != kLinkOk)
        result = kWriteFailed;
    else if (link.GetFrame(reply) == kLinkOk && isAcknowledge(reply))
        result = kLinkOk;
    link.Close();
    return result;
}

}  // namespace

LinkResult readIdentity(DeviceLink& link, QString& serial, QByteArray* reply) {
    serial.clear();
    if (link.Open() != kLinkOk) return kNoLink;
    QByteArray answer;
    LinkResult result = kWriteFailed;
    if (exchange(link, bytes({kIdentityRequest}), answer) && identity::isIdentityReply(answer)) {
        serial = identity::serialNumber(answer);
        if (reply) *reply = answer;
        result = kLinkOk;
    }
    link.Close();
    return result;
}

LinkResult readPinReply(DeviceLink& link, QString& pin) {
    qCDebug(orvoLinkLog, "Try read device PIN code");
    if (link.Open() != kLinkOk) return kNoLink;
    QByteArray reply;
    LinkResult result = kNoReply;
    if (exchange(link, bytes({kReadBlock, kPinSymbol}), reply))
        result = reply.size() == kPinReplyLength && uint8_t(reply[0]) == kPinSymbol ? kLinkOk : kBadFrame;
    if (result == kLinkOk) pin = fromAnsi(reply.mid(1));
    link.Close();
    if (result == kLinkOk) qCDebug(orvoLinkLog, "Device PIN code was read");
    return result;
}

bool readPin(DeviceLink& link, QString& pin) { return readPinReply(link, pin) == kLinkOk; }

bool rebootUnit(DeviceLink& link) {
    qCDebug(orvoLinkLog, "Try reboot device");
    const bool ok = acknowledgedRequest(link, bytes({kRebootRequest})) == kLinkOk;
    if (ok) qCDebug(orvoLinkLog, "Device should now reboot");
    return ok;
}

LinkResult factoryReset(DeviceLink& link) {
    if (link.Open() != kLinkOk) return kNoLink;
    const LinkResult result = link.PutFrame(bytes({kFactoryResetRequest})) == kLinkOk ? kLinkOk : kWriteFailed;
    link.Close();
    return result;
}

QByteArray clockRequest(const QDateTime& local, int biasMinutes) {
    // Plain calendar arithmetic on the wall-clock fields: the bias alone decides the shift.
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    const QDateTime utc = wall.addSecs(qint64(biasMinutes) * kSecondsPerMinute);
    const QDate date = utc.date();
    const QTime time = utc.time();
    QByteArray request(9, '\0');
    request[0] = char(kClockRequest);
    qToLittleEndian(uint16_t(date.year()), reinterpret_cast<uchar*>(request.data()) + 1);
    request[3] = char(date.month());
    request[4] = 0;
    request[5] = char(date.day());
    request[6] = char(time.hour());
    request[7] = char(time.minute());
    request[8] = char(time.second());
    return request;
}

LinkResult setUnitClock(DeviceLink& link, const QDateTime& local, std::optional<int> biasMinutes) {
    const int bias = biasMinutes ? *biasMinutes : codec::UtcOffsetMinutes();
    if (link.Open() != kLinkOk) return kNoLink;
    LinkResult result = kWriteFailed;
    if (link.PutFrame(clockRequest(local, bias)) == kLinkOk) {
        QByteArray reply;
        bool ok = link.GetFrame(reply) == kLinkOk && isAcknowledge(reply);
        // A HID unit may send the acknowledge as its second frame.
        if (!ok && link.GetMode() == DeviceLink::kModeHid) ok = link.GetFrame(reply) == kLinkOk && isAcknowledge(reply);
        result = ok ? kLinkOk : kNoReply;
    }
    link.Close();
    return result;
}

LinkResult readDisplayContrast(DeviceLink& link, int& value) {
    if (link.Open() != kLinkOk) return kNoLink;
    LinkResult result = kNoReply;
    if (link.PutFrame(bytes({kReadBlock, kContrastSymbol})) == kLinkOk) {
        QByteArray reply;
        for (int frames = 0; frames < frame::kMaxReplyFrames && link.GetFrame(reply) == kLinkOk &&
                             !frame::isEndCode(uint8_t(reply[0]));
             ++frames) {
            if (uint8_t(reply[0]) == kContrastSymbol && reply.size() >= 2) {
                value = uint8_t(reply[1]);
                result = kLinkOk;
            }
        }
    } else {
        result = kWriteFailed;
    }
    link.Close();
    return result;
}

LinkResult writeDisplayContrast(DeviceLink& link, int value) {
    return acknowledgedRequest(link, bytes({kWriteSingle, kContrastSymbol, uint8_t(value & 0xFF)}));
}

}  // namespace orvo
