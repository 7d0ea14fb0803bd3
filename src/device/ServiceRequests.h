#pragma once
// The unit's service requests, each one open-exchange-close on the link it is given:
// identity, SIM PIN, reboot, factory reset, clock and display contrast.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "device/DeviceLink.h"

namespace orvo {

// The 14-character serial number: 0, 1 (no link) or 3 (not sent, or no identity reply).
// `serial` is emptied first; `reply` (optional) receives the whole identity reply.
int readIdentity(DeviceLink& link, QString& serial, QByteArray* reply = nullptr);

// The unit's current SIM PIN (4 characters).
bool readPin(DeviceLink& link, QString& pin);
// The same with the reason: 0 with the PIN, 1 (no link), 6 (no reply at all) or 2 (a reply that
// is no PIN).
int readPinReply(DeviceLink& link, QString& pin);

// True when the unit acknowledged the reboot request.
bool rebootUnit(DeviceLink& link);

// Sends the factory reset request; the unit answers nothing. 0 when sent, 1 (no link) or 3.
int factoryReset(DeviceLink& link);

// The 9-byte clock request for a local date and time: the time in UTC (local time plus the
// bias in minutes), seconds kept, milliseconds dropped.
QByteArray clockRequest(const QDateTime& local, int biasMinutes);
// Sets the unit's clock. 0 when acknowledged, 1 (no link), 3 (not sent) or 6 (no
// acknowledge). Unset bias means the machine's bias now.
int setUnitClock(DeviceLink& link, const QDateTime& local, std::optional<int> biasMinutes = {});

// The display contrast (one byte). 0 with the value, 1 (no link) or 6 (no value came).
int readDisplayContrast(DeviceLink& link, int& value);
// 0 when acknowledged, 1 (no link), 3 (not sent) or 6 (no acknowledge). Only the low byte
// of the value is sent.
int writeDisplayContrast(DeviceLink& link, int value);

constexpr int kMinDisplayContrast = 25;
constexpr int kMaxDisplayContrast = 75;

}  // namespace orvo
