#include "device/TechnicalInfo.h"

#include <functional>

#include "device/LinkResult.h"
#include "device/UnitIdentity.h"
#include "codec/AnsiCodePage.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kProductTexts = 5;
constexpr int kImeiReplyLength = 17;
constexpr int kGsmMinLength = 22;
constexpr int kGsmMaxLength = 60;
constexpr int kSpiRfReplyLength = 7;
constexpr uint8_t kNoGpsModule = 0xFF;

// The text from `start` to the first zero byte or the end; empty when it starts beyond the
// reply. `next` is set behind its terminating zero.
QString textAt(const QByteArray& reply, int start, int* next = nullptr) {
    if (start >= reply.size()) {
        if (next) *next = start;
        return {};
    }
    qsizetype end = reply.indexOf('\0', start);
    if (end < 0) end = reply.size();
    if (next) *next = int(end) + 1;
    return fromAnsi(reply.mid(start, end - start));
}

bool startsWith(const QByteArray& reply, uint8_t code) { return !reply.isEmpty() && uint8_t(reply[0]) == code; }

}  // namespace

QString productLine(const QByteArray& reply) {
    if (!startsWith(reply, 0x00)) return {};
    QString texts[kProductTexts];
    int at = 1;
    for (QString& text : texts) text = textAt(reply, at, &at);
    return lookupText(13821) + texts[0] + lookupText(13822) + texts[1] + "," + texts[2] + lookupText(13823) +
           texts[3] + "," + texts[4];
}

QString imeiLine(const QByteArray& reply) {
    if (!startsWith(reply, 0x3F) || reply.size() != kImeiReplyLength) return {};
    return lookupText(13824) + textAt(reply, 1);
}

QString gsmLine(const QByteArray& reply) {
    if (!startsWith(reply, 0x40) || reply.size() < kGsmMinLength || reply.size() > kGsmMaxLength) return {};
    return lookupText(13826) + textAt(reply, 1);
}

QString gpsLine(const QByteArray& reply) {
    if (!startsWith(reply, 0x41) || reply.size() < 2 || uint8_t(reply[1]) == kNoGpsModule) return {};
    return lookupText(13827) + textAt(reply, 2);
}

QString spiRfLine(const QByteArray& reply) {
    // The version needs all six characters; a shorter reply says nothing.
    if (!startsWith(reply, 0x83) || reply.size() < kSpiRfReplyLength) return {};
    const QString digits = fromAnsi(reply.mid(1, 6));
    if (digits == QLatin1String("000000")) return lookupText(13830);
    return lookupText(13829) + "T" + digits.mid(0, 2) + ",-" + digits.mid(2, 2) + ",v" + digits[4] + "." + digits[5];
}

int readTechnicalInfo(DeviceLink& link, TechnicalInfo& info) {
    info = TechnicalInfo{};
    info.gps = lookupText(13828);
    if (link.Open() != kLinkOk) return kNoLink;

    // Each request: one reply that fills its line when it fits, then the end frame, read
    // whatever the reply was. A request that cannot be sent is passed over.
    const auto ask = [&link](uint8_t request, const std::function<void(const QByteArray&)>& fill) {
        if (link.PutFrame(QByteArray(1, char(request))) != kLinkOk) return;
        QByteArray reply;
        if (link.GetFrame(reply) == kLinkOk) fill(reply);
        QByteArray end;
        link.GetFrame(end);
    };
    ask(0x0D, [&info](const QByteArray& reply) { info.product = productLine(reply); });
    ask(0x0E, [&info](const QByteArray& reply) { info.imei = imeiLine(reply); });
    ask(0x13, [&info](const QByteArray& reply) {
        if (!identity::isIdentityReply(reply)) return;
        info.identityReply = reply;
        info.serial = lookupText(13825) + identity::serialNumber(reply);
        info.manDown = lookupText(identity::hasManDown(reply) ? 13831 : 13832);
    });
    ask(0x0F, [&info](const QByteArray& reply) { info.gsm = gsmLine(reply); });
    ask(0x10, [&info](const QByteArray& reply) {
        const QString line = gpsLine(reply);
        if (!line.isEmpty()) info.gps = line;
    });
    ask(0x2B, [&info](const QByteArray& reply) { info.spiRf = spiRfLine(reply); });
    link.Close();
    return kLinkOk;
}

QString technicalInfoText(const TechnicalInfo& info) {
    return lookupText(15203) + info.product + info.imei + info.serial + info.gsm + info.gps + info.spiRf +
           info.manDown;
}

}  // namespace orvo
