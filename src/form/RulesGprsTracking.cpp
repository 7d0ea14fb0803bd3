#include "form/RulesGprsTracking.h"

#include "codec/CentrePoint.h"
#include "form/Controls.h"
#include "form/RecordSink.h"
#include "codec/StoredNumber.h"
#include "codec/ValueCodec.h"

namespace orvo::rules {
namespace {

constexpr uint16_t kServerIpId = 0x0605;
constexpr uint16_t kCentrePointId = 0x0622;

const QString kServerAddress = QStringLiteral("edtGPRSServerAddress");
const QString kCentrePoint = QStringLiteral("edtAreaTrackingCentrepoint");

}  // namespace

void applyServerIpAddress(EditorContext& context, int, QByteArrayView data) {
    if (!context.controls.text(kServerAddress).isEmpty()) return;
    // 0.0.0.0 means no address: the box stays empty rather than showing the blank mask of an
    // address box, which a later collect would store as the server's name.
    if (storedNumber(data, codec::kIpAddressWidth) == 0) return;
    context.controls.setText(kServerAddress, codec::decodeIpPlain(data));
}

void collectServerIpAddress(EditorContext& context, RecordSink& sink) {
    QByteArray address;
    // A host name has no IP form: 0.0.0.0 tells the unit to use the text form.
    codec::encodeIpAddress(context.controls.text(kServerAddress), address);
    sink.append(kServerIpId, 0, address);
}

void applyCentrePoint(EditorContext& context, int, QByteArrayView data) {
    context.controls.setText(kCentrePoint, codec::decodeCentrePoint(data));
}

void collectCentrePoint(EditorContext& context, RecordSink& sink) {
    const QString text = context.controls.text(kCentrePoint);
    QString normalised;
    if (!codec::normaliseCentrePoint(text, normalised)) {
        sink.fail(kCentrePointId, kCentrePoint,
                  QStringLiteral("the centre point \"%1\" is not a valid position (for example "
                                 "\"55.76811300,12.994238000\" or \"N55.46.05,2_E012.59.39,3\")")
                      .arg(text));
        return;
    }
    context.controls.setText(kCentrePoint, normalised);
    sink.append(kCentrePointId, 0, codec::encodeTerminatedText(normalised, codec::kCentrePointWidth));
}

}  // namespace orvo::rules
