/*
 * Opens a link by trying the HID port, then each serial candidate, keeping the first transport
 * whose unit passes the identity handshake. PutFrame marks each new request unanswered, and
 * GetFrame passes every receive result to noteReceive. noteReceive ends the link after too many
 * unanswered requests or noisy receives, and from then on both calls return kNoLink until a new
 * Open. hold makes Close do nothing, so several operations share one open link.
 */
#include "device/DeviceLink.h"

#include <algorithm>

#include "device/Frame.h"
#include "device/HidTransport.h"
#include "device/LinkLog.h"
#include "device/LinkResult.h"
#include "device/SerialTransport.h"
#include "device/UnitIdentity.h"
#include "device/Protocol.h"

namespace orvo {

using namespace protocol;
namespace {

constexpr int kIdentityReplyLength = 25;

}  // namespace

DeviceLink::DeviceLink(UnitPorts& ports, LinkClock& clock, ReadAheadBuffer& readAhead)
    : ports_(ports), clock_(clock), readAhead_(readAhead) {}

DeviceLink::~DeviceLink() = default;

LinkResult DeviceLink::Open() {
    // A held link with a transport is reused. If that link has ended, Open fails instead of
    // reopening, because the hold keeps the transport.
    if (held_ && transport_) {
        if (!ended_) return kLinkOk;
        problem_ = QStringLiteral("the unit stopped answering");
        return kNoLink;
    }
    qCDebug(orvoLinkLog, "Try Open Port");
    transport_.reset();
    problem_.clear();
    if (openHid()) {
        qCDebug(orvoLinkLog, "Port is now open in HID mode");
        return kLinkOk;
    }
    if (openVcp()) {
        qCDebug(orvoLinkLog, "Port is now open in VCP mode");
        return kLinkOk;
    }
    qCDebug(orvoLinkLog, "Could not open port");
    // A problem already set by openHid or openVcp wins over what the ports report; the generic
    // text covers the case where neither says anything.
    if (problem_.isEmpty()) problem_ = ports_.problem();
    if (problem_.isEmpty()) problem_ = QStringLiteral("no unit found: no HID unit and no serial converter of a unit is attached");
    return kNoLink;
}

bool DeviceLink::openHid() {
    mode_ = kModeHid;
    std::unique_ptr<HidReports> reports = ports_.openHid();
    if (!reports) return false;
    transport_ = std::make_unique<HidTransport>(std::move(reports), clock_);
    if (handshake()) return true;
    transport_.reset();
    problem_ = QStringLiteral("the HID unit did not answer the identity request");
    return false;
}

bool DeviceLink::openVcp() {
    mode_ = kModeVcp;
    const QStringList candidates = ports_.serialCandidates();
    QStringList silent;
    // Ports that fail to open are skipped without a word; only ports that opened but failed the
    // handshake are named in the problem.
    for (const QString& name : candidates) {
        std::unique_ptr<SerialBytes> port = ports_.openSerial(name);
        if (!port) continue;
        transport_ = std::make_unique<SerialTransport>(std::move(port), clock_, readAhead_);
        if (handshake()) return true;
        transport_.reset();
        silent.append(name);
    }
    if (!silent.isEmpty()) {
        problem_ = QStringLiteral("%1 did not answer as an ORVO unit (no identity reply); check that the unit "
                                  "is switched on and that this is its port")
                       .arg(silent.join(QStringLiteral(", ")));
    }
    return false;
}

bool DeviceLink::handshake() {
    // Resets all failure counting and the ended state, so that failures on an earlier transport
    // cannot end this one.
    requestAnswered_ = true;
    requestCounted_ = false;
    unansweredInRow_ = 0;
    invalidInRow_ = 0;
    ended_ = false;
    const uint8_t request = kIdentityRequest;
    if (PutFrame(&request, 1) != kLinkOk) return false;
    QByteArray reply;
    if (GetFrame(reply) != kLinkOk || reply.size() != kIdentityReplyLength ||
        uint8_t(reply[0]) != kIdentityReply)
        return false;
    const QString serial = identity::serialNumber(reply);
    // The identity reply must be followed by an end frame. The serial number is stored only then,
    // so a failed handshake leaves the previous one in place.
    if (GetFrame(reply) != kLinkOk || !frame::isEndCode(uint8_t(reply[0]))) return false;
    handshakeSerial_ = serial;
    return true;
}

LinkResult DeviceLink::hold() {
    // Cleared first so that Open really opens instead of taking a held link as it is; held_
    // becomes true only if Open succeeded.
    held_ = false;
    const LinkResult result = Open();
    held_ = result == kLinkOk;
    return result;
}

void DeviceLink::release() {
    held_ = false;
    Close();
}

LinkResult DeviceLink::Close() {
    // While the link is held, the transport stays open; release clears held_ before calling here.
    if (held_) return kLinkOk;
    transport_.reset();
    qCDebug(orvoLinkLog, "Close Port OK");
    return kLinkOk;
}

LinkResult DeviceLink::PutFrame(const uint8_t* payload, int length) {
    if (!transport_ || ended_) return kNoLink;
    const LinkResult result = transport_->putFrame(payload, length);
    // A request the port refused is not one the unit left unanswered.
    requestAnswered_ = false;
    requestCounted_ = result != kLinkOk;
    lastActivityMs_ = clock_.nowMs();
    if (transport_->staleDiscarded() > 0)
        qCDebug(orvoLinkLog, "Discarded %d stale bytes of earlier replies", transport_->staleDiscarded());
    if (result == kLinkOk)
        qCDebug(orvoLinkLog, "Put Frame OK");
    else
        qCDebug(orvoLinkLog, "Put Frame ERROR");
    return result;
}

LinkResult DeviceLink::PutFrame(QByteArrayView payload) {
    return PutFrame(reinterpret_cast<const uint8_t*>(payload.data()), int(payload.size()));
}

LinkResult DeviceLink::GetFrame(uint8_t* out, int capacity, int& length) {
    if (!transport_ || ended_) return kNoLink;
    const LinkResult result = transport_->getFrame(out, std::max(capacity, 0), length);
    if (transport_->strayBeforeFrame() > 0)
        qCDebug(orvoLinkLog, "Skipped %d stray bytes before the start byte", transport_->strayBeforeFrame());
    noteReceive(result);
    const qint64 now = clock_.nowMs();
    // Time from the last put or get to this receive, used only for the log.
    lastExchangeMs_ = now - lastActivityMs_;
    lastActivityMs_ = now;
    if (result == kLinkOk)
        qCDebug(orvoLinkLog, "Get Frame OK (%d ms)", int(lastExchangeMs_));
    else
        qCDebug(orvoLinkLog, "Get Frame ERROR (%d ms)", int(lastExchangeMs_));
    return result;
}

void DeviceLink::noteReceive(LinkResult result) {
    if (result == kLinkOk) {
        requestAnswered_ = true;
        unansweredInRow_ = 0;
        invalidInRow_ = 0;
        return;
    }
    // A request counts once, on its first receive that fails before any frame came.
    if (!requestAnswered_ && !requestCounted_) {
        requestCounted_ = true;
        ++unansweredInRow_;
    }
    // A receive that timed out with no bytes resets the noise count, so only noisy receives in a
    // row end the link. For example, two noisy receives in a row reach kInvalidRepliesForEnd (2),
    // and so do two requests in a row whose receives failed before any frame came.
    invalidInRow_ = transport_->lastReceiveSilent() ? 0 : invalidInRow_ + 1;
    if (unansweredInRow_ >= kUnansweredForGone || invalidInRow_ >= kInvalidRepliesForEnd) {
        if (!ended_) qCDebug(orvoLinkLog, "Unit does not answer any more: link ended");
        ended_ = true;
    }
}

LinkResult DeviceLink::GetFrame(QByteArray& payload) {
    payload.resize(kMaxReply);
    int length = 0;
    const LinkResult result = GetFrame(reinterpret_cast<uint8_t*>(payload.data()), kMaxReply, length);
    // On failure the payload is left empty rather than holding partial bytes.
    payload.resize(result == kLinkOk ? length : 0);
    return result;
}

// The wait is clamped to 0..255 ms, so a request for 1000 ms pauses only 255 ms.
void DeviceLink::WaitMs(int milliseconds) { clock_.sleepMs(std::clamp(milliseconds, 0, 255)); }

}  // namespace orvo
