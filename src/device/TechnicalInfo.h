#pragma once
// The technical information of the connected unit: product, IMEI, serial number, firmware of
// its GSM, GPS and SPI RF modules and whether it has man down, gathered in one exchange.

#include <QByteArray>
#include <QString>

#include "device/DeviceLink.h"

namespace orvo {

// Each line as it is shown (with its leading line feed); empty when its reply was missing or
// of the wrong shape.
struct TechnicalInfo {
    QString product;
    QString imei;
    QString serial;
    QString gsm;
    QString gps;  // starts as "GPS module not installed"
    QString spiRf;
    QString manDown;
    QByteArray identityReply;  // the whole identity reply when one came
};

// 0 with whatever the unit answered, or 1 when the link could not be opened.
int readTechnicalInfo(DeviceLink& link, TechnicalInfo& info);

// The text of the information box: its heading, then the lines in their order.
QString technicalInfoText(const TechnicalInfo& info);

// Builders of single lines from a reply, for the exchange above (empty when the reply does
// not fit its request).
QString productLine(const QByteArray& reply);
QString imeiLine(const QByteArray& reply);
QString gsmLine(const QByteArray& reply);
QString gpsLine(const QByteArray& reply);
QString spiRfLine(const QByteArray& reply);

}  // namespace orvo
