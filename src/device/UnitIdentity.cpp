#include "device/UnitIdentity.h"

#include "codec/AnsiCodePage.h"

namespace orvo::identity {

bool isIdentityReply(QByteArrayView reply) {
    return reply.size() == kReplyLength && reply[0] == kReplyCode;
}

QString serialNumber(QByteArrayView reply) {
    if (!isIdentityReply(reply)) return {};
    QByteArray serial;
    serial.append(reply.sliced(1, 6));
    serial.append(reply.sliced(15, 2));
    serial.append(reply.sliced(19, 6));
    return fromAnsi(serial);
}

bool hasManDown(QByteArrayView reply) {
    return isIdentityReply(reply) && (reply[6] == '6' || reply[6] == '2') && reply[8] == 'A';
}

}  // namespace orvo::identity
