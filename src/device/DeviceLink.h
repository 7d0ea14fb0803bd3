#pragma once
// The connection to one unit: finds it (HID first, then the serial converters), checks with
// the identity handshake that a unit answers, and exchanges frames with it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

#include "device/LinkClock.h"
#include "device/ReadAheadBuffer.h"
#include "device/Transport.h"
#include "device/UnitPorts.h"
#include "device/LinkResult.h"

namespace orvo {

class DeviceLink {
public:
    enum Mode : int { kModeNone = 0, kModeVcp = 1, kModeHid = 2 };
    // Room for any frame the unit can send; callers that pass a smaller buffer get longer
    // frames refused.
    static constexpr int kMaxReply = 255;
    // Requests in a row without a valid reply (silence, noise or a damaged frame) after which
    // a command takes the unit as gone, instead of waiting out a time-out for every request.
    static constexpr int kUnansweredForGone = 2;
    // Receives in a row that brought bytes but no valid frame, after which the link ends: a
    // unit that only babbles is not asked anything more until the link is opened anew.
    static constexpr int kInvalidRepliesForEnd = 2;

    explicit DeviceLink(UnitPorts& ports, LinkClock& clock = systemClock(),
                        ReadAheadBuffer& readAhead = processReadAhead());
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // kLinkOk when a unit passed the handshake, kNoLink otherwise (see openProblem()). While the link is
    // held, an open link is taken as it is.
    LinkResult Open();
    // Releases the device; the mode stays as it was. Always 0. While the link is held the
    // device stays open.
    LinkResult Close();
    // Opens the link and keeps it open over the operations that follow, each of which would
    // otherwise open and close it again (the questions before a write, the backup read, the
    // write): a silent unit costs one wait, not one per question. kLinkOk, or kNoLink as Open.
    LinkResult hold();
    // Ends the hold and closes the link.
    void release();
    bool held() const { return held_; }
    // kLinkOk, kNoLink (not open), kBadFrame (length out of range) or kWriteFailed (the port refused the bytes).
    LinkResult PutFrame(const uint8_t* payload, int length);
    LinkResult PutFrame(QByteArrayView payload);
    // kLinkOk with the payload, or kNoLink, kBadFrame or kNoReply. At most `capacity` bytes are ever written to `out`.
    LinkResult GetFrame(uint8_t* out, int capacity, int& length);
    LinkResult GetFrame(QByteArray& payload);
    int GetMode() const { return mode_; }
    bool isOpen() const { return transport_ != nullptr; }
    // Bytes received since the last PutFrame that formed no whole, intact frame. A reply
    // found only after skipping bytes is a damaged reply, whatever frame came after them.
    int skippedBytes() const { return transport_ ? transport_->skippedSinceRequest() : 0; }
    // The last GetFrame timed out without a single byte from the unit.
    bool lastReplySilent() const { return transport_ && transport_->lastReceiveSilent(); }
    // The unit no longer answers: the last kUnansweredForGone requests got no valid frame, or
    // kInvalidRepliesForEnd receives in a row brought only noise. The link then refuses every
    // further frame (1) until it is opened anew, so that whatever a command would still ask
    // ends at once instead of waiting out one time-out after the other.
    bool unitGone() const { return ended_; }
    // Whether any valid frame came since the last request was sent.
    bool lastRequestAnswered() const { return requestAnswered_; }
    // Pauses without using the processor (0..255 ms).
    void WaitMs(int milliseconds);

    // Why the last Open failed, in words for the user; empty after a successful Open.
    QString openProblem() const { return problem_; }
    // The serial number of the unit that answered the last handshake; empty before one.
    QString handshakeSerial() const { return handshakeSerial_; }

private:
    bool openHid();
    bool openVcp();
    bool handshake();

    UnitPorts& ports_;
    LinkClock& clock_;
    ReadAheadBuffer& readAhead_;
    std::unique_ptr<Transport> transport_;
    int mode_ = kModeNone;
    qint64 lastActivityMs_ = 0;
    qint64 lastExchangeMs_ = 0;
    QString problem_;
    QString handshakeSerial_;
    bool held_ = false;
    // Counting towards unitGone(), from the last open.
    void noteReceive(LinkResult result);
    bool requestAnswered_ = true;
    bool requestCounted_ = false;
    int unansweredInRow_ = 0;
    int invalidInRow_ = 0;
    bool ended_ = false;
};

}  // namespace orvo
