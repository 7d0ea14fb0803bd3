#include "device/TechnicalInfo.h"

#include <functional>

#include "device/Frame.h"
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
constexpr int kNoAnswer = 20904;
constexpr int kManDownLabel = 20791;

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
    if (!startsWith(reply, 0x41) || reply.size() < 2) return {};
    if (uint8_t(reply[1]) == kNoGpsModule) return lookupText(13828);
    return lookupText(13827) + textAt(reply, 2);
}

QString spiRfLine(const QByteArray& reply) {
    // The version needs all six characters; a shorter reply says nothing.
    if (!startsWith(reply, 0x83) || reply.size() < kSpiRfReplyLength) return {};
    const QString digits = fromAnsi(reply.mid(1, 6));
    if (digits == QLatin1String("000000")) return lookupText(13830);
    return lookupText(13829) + "T" + digits.mid(0, 2) + ",-" + digits.mid(2, 2) + ",v" + digits[4] + "." + digits[5];
}

LinkResult readTechnicalInfo(DeviceLink& link, TechnicalInfo& info) {
    info = TechnicalInfo{};
    if (link.Open() != kLinkOk) return kNoLink;

    // Each request: one clean reply that fills its line when it fits, then the end frame. Any
    // reply but an end frame is followed by its end frame, fitting or not: it is read here, as
    // left unread it could pass for the reply to the next request. A unit that left two
    // requests in a row without any frame is gone (the link ends), and nothing more is asked.
    const QString noAnswer = lookupText(kNoAnswer);
    const auto ask = [&](uint8_t request, const char* what, const std::function<bool(const QByteArray&)>& fill) {
        bool answered = false;
        if (!link.unitGone() && link.PutFrame(QByteArray(1, char(request))) == kLinkOk) {
            QByteArray reply;
            if (link.GetFrame(reply) == kLinkOk) {
                answered = link.skippedBytes() == 0 && fill(reply);
                QByteArray end;
                if (!frame::isEndCode(uint8_t(reply[0]))) link.GetFrame(end);
            }
        }
        if (!answered) info.unanswered << QString::fromLatin1(what);
        return answered;
    };
    const auto line = [](QString& target, const QString& text) {
        target = text;
        return !text.isEmpty();
    };
    if (!ask(0x0D, "product", [&](const QByteArray& reply) { return line(info.product, productLine(reply)); }))
        info.product = lookupText(13821) + noAnswer;
    if (!ask(0x0E, "IMEI", [&](const QByteArray& reply) { return line(info.imei, imeiLine(reply)); }))
        info.imei = lookupText(13824) + noAnswer;
    const bool identified = ask(0x13, "identity", [&](const QByteArray& reply) {
        if (!identity::isIdentityReply(reply)) return false;
        info.identityReply = reply;
        info.serial = lookupText(13825) + identity::serialNumber(reply);
        info.manDown = lookupText(identity::hasManDown(reply) ? 13831 : 13832);
        return true;
    });
    if (!identified) {
        info.serial = lookupText(13825) + noAnswer;
        info.manDown = lookupText(kManDownLabel) + noAnswer;
    }
    if (!ask(0x0F, "GSM firmware", [&](const QByteArray& reply) { return line(info.gsm, gsmLine(reply)); }))
        info.gsm = lookupText(13826) + noAnswer;
    if (!ask(0x10, "GPS firmware", [&](const QByteArray& reply) { return line(info.gps, gpsLine(reply)); }))
        info.gps = lookupText(13827) + noAnswer;
    if (!ask(0x2B, "SPI RF firmware", [&](const QByteArray& reply) { return line(info.spiRf, spiRfLine(reply)); }))
        info.spiRf = lookupText(13829) + noAnswer;
    link.Close();
    return kLinkOk;
}

QString technicalInfoText(const TechnicalInfo& info) {
    return lookupText(15203) + info.product + info.imei + info.serial + info.gsm + info.gps + info.spiRf +
           info.manDown;
}

}  // namespace orvo
