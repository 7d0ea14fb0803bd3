#pragma once
// The unit's service requests, each one open-exchange-close on the link it is given:
// identity, SIM PIN, reboot, factory reset, clock and display contrast.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "device/DeviceLink.h"
#include "device/LinkResult.h"

namespace orvo {

// The 14-character serial number: kLinkOk, kNoLink or kWriteFailed (not sent, or no identity reply).
// `serial` is emptied first; `reply` (optional) receives the whole identity reply.
LinkResult readIdentity(DeviceLink& link, QString& serial, QByteArray* reply = nullptr);

// The unit's current SIM PIN (4 characters).
bool readPin(DeviceLink& link, QString& pin);
// The same with the reason: kLinkOk with the PIN, kNoLink, kNoReply (no reply at all) or kBadFrame (a reply that
// is no PIN).
LinkResult readPinReply(DeviceLink& link, QString& pin);

// True when the unit acknowledged the reboot request.
bool rebootUnit(DeviceLink& link);

// Sends the factory reset request; the unit answers nothing. kLinkOk when sent, kNoLink or kWriteFailed.
LinkResult factoryReset(DeviceLink& link);

// The 9-byte clock request for a local date and time: the time in UTC (local time plus the
// bias in minutes), seconds kept, milliseconds dropped.
QByteArray clockRequest(const QDateTime& local, int biasMinutes);
// Sets the unit's clock. kLinkOk when acknowledged, kNoLink, kWriteFailed (not sent) or kNoReply (no
// acknowledge). Unset bias means the machine's bias now.
LinkResult setUnitClock(DeviceLink& link, const QDateTime& local, std::optional<int> biasMinutes = {});

// The display contrast (one byte). kLinkOk with the value, kNoLink or kNoReply (no value came).
LinkResult readDisplayContrast(DeviceLink& link, int& value);
// kLinkOk when acknowledged, kNoLink, kWriteFailed (not sent) or kNoReply (no acknowledge). Only the low byte
// of the value is sent.
LinkResult writeDisplayContrast(DeviceLink& link, int value);

constexpr int kMinDisplayContrast = 25;
constexpr int kMaxDisplayContrast = 75;

}  // namespace orvo
