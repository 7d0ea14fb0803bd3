#pragma once
// The unit's answer to the identity request: "=" and 24 characters that carry its serial
// number and whether it has the man-down function.

#include <QByteArrayView>
#include <QString>

namespace orvo::identity {

constexpr int kReplyLength = 25;
constexpr char kReplyCode = '=';

bool isIdentityReply(QByteArrayView reply);
// The 14 characters of bytes 1..6, 15..16 and 19..24; empty for a reply of another shape.
QString serialNumber(QByteArrayView reply);
// Byte 6 is '6' or '2' and byte 8 is 'A'; false for a reply of another shape.
bool hasManDown(QByteArrayView reply);

}  // namespace orvo::identity
