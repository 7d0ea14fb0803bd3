#pragma once
// The technical information of the connected unit: product, IMEI, serial number, firmware of
// its GSM, GPS and SPI RF modules and whether it has man down, gathered in one exchange.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "device/DeviceLink.h"
#include "device/LinkResult.h"

namespace orvo {

// Each line as it is shown (with its leading line feed). A line whose reply did not come, came
// damaged or of the wrong shape says "no answer" after its label: nothing is made up for it.
struct TechnicalInfo {
    QString product;
    QString imei;
    QString serial;
    QString gsm;
    QString gps;
    QString spiRf;
    QString manDown;
    QByteArray identityReply;  // the whole identity reply when one came
    // What the requests without a valid reply asked for ("product", "IMEI", ...), in order.
    QStringList unanswered;

    bool complete() const { return unanswered.isEmpty(); }
};

// 0 with whatever the unit answered, or 1 when the link could not be opened. Once two requests
// in a row went without a valid reply the unit counts as gone and is asked nothing more.
LinkResult readTechnicalInfo(DeviceLink& link, TechnicalInfo& info);

// The text of the information box: its heading, then the lines in their order.
QString technicalInfoText(const TechnicalInfo& info);

// Builders of single lines from a reply, for the exchange above (empty when the reply does
// not fit its request; the GPS line of a unit without GPS module says so).
QString productLine(const QByteArray& reply);
QString imeiLine(const QByteArray& reply);
QString gsmLine(const QByteArray& reply);
QString gpsLine(const QByteArray& reply);
QString spiRfLine(const QByteArray& reply);

}  // namespace orvo
