/*
 * Maps each simple binding kind to one codec call, in both directions. applySimple decodes a
 * parameter's stored bytes into a control's text, list selection or check state, and encodeSimple
 * reads the same control back into stored bytes. The field width bounds what apply reads and sizes
 * what the list and text encoders produce. Only list codes can fail to encode, through
 * encodeListCode; a Custom binding does nothing on apply and fails on encode.
 */
#include "form/SimpleBindings.h"

#include "form/Controls.h"
#include "form/EditorLists.h"
#include "codec/StoredNumber.h"
#include "codec/ValueCodec.h"

namespace orvo {
namespace {

uint8_t firstByte(QByteArrayView data) { return uint8_t(storedNumber(data, 1)); }

QByteArray checkByte(bool checked) { return QByteArray(1, checked ? '\1' : '\0'); }

bool encodeListCode(const EditorContext& context, int width, const QString& control, QByteArray& out,
                    QString& reason) {
    const int32_t code = context.lists.codeOf(context.controls, control);
    // This is the largest code the field holds: 255 for one byte, 65535 for two.
    const qint64 largest = (qint64(1) << (8 * width)) - 1;
    if (code < 0 || code > largest) {
        reason = QStringLiteral("the selected entry's code %1 does not fit in %2 byte(s); check the value lists file")
                     .arg(code)
                     .arg(width);
        // On failure out still holds width zero bytes, so a caller that stores it anyway writes a
        // zero code of the right size.
        out = QByteArray(width, '\0');
        return false;
    }
    out.resize(width);
    // Lowest byte first: code 300 in two bytes gives 0x2C then 0x01.
    for (int i = 0; i < width; ++i) out[i] = char((code >> (8 * i)) & 0xFF);
    return true;
}

}  // namespace

void applySimple(EditorContext& context, Binding binding, int width, const QString& control,
                 QByteArrayView data) {
    // Only the field's bytes are the value. A damaged record may carry more; the device image
    // never does, so apply and apply image show the same text.
    data = data.first(qMin<qsizetype>(data.size(), width));
    Controls& controls = context.controls;
    switch (binding) {
    case Binding::TransmitterCode:
        controls.setText(control, codec::decodeTransmitterCode(data));
        break;
    case Binding::ListCode:
        // The stored number is read over the full width and narrowed to int32_t before the list
        // looks it up.
        context.lists.showCode(controls, control, int32_t(storedNumber(data, width)));
        break;
    case Binding::TimeOfDay:
        controls.setText(control, codec::decodeTimeOfDay(data));
        break;
    case Binding::ByteNumber:
        controls.setText(control, codec::decodeByteNumber(data));
        break;
    case Binding::WordNumber:
        controls.setText(control, codec::decodeWordNumber(data));
        break;
    case Binding::LongNumber:
        controls.setText(control, codec::decodeLongNumber(data));
        break;
    case Binding::HoursAsMinutes:
        controls.setText(control, codec::decodeHoursAsMinutes(data));
        break;
    case Binding::Sequence:
        controls.setText(control, codec::decodeSequence(data));
        break;
    case Binding::TerminatedText:
        controls.setText(control, codec::decodeTerminatedText(data));
        break;
    case Binding::FullWidthText:
        controls.setText(control, codec::decodeFullWidthText(data));
        break;
    case Binding::GsmText:
        controls.setText(control, codec::decodeGsmText(data));
        break;
    case Binding::IpAddress:
        controls.setText(control, codec::decodeIpPadded(data));
        break;
    case Binding::CheckBox:
        // Any nonzero byte checks the box, while CheckBit0 reads bit 0 alone, so 0x02 is checked
        // here and unchecked there.
        controls.setChecked(control, firstByte(data) != 0);
        break;
    case Binding::CheckBit0:
        controls.setChecked(control, (firstByte(data) & 1) != 0);
        break;
    case Binding::Custom:
        break;
    }
}

bool encodeSimple(const EditorContext& context, Binding binding, int width, const QString& control,
                  QByteArray& out, QString& reason) {
    const Controls& controls = context.controls;
    switch (binding) {
    case Binding::TransmitterCode:
        out = codec::encodeTransmitterCode(controls.text(control));
        return true;
    case Binding::ListCode:
        // This is the only case that can refuse a value, through the range check in
        // encodeListCode.
        return encodeListCode(context, width, control, out, reason);
    case Binding::TimeOfDay:
        out = codec::encodeTimeOfDay(controls.text(control));
        return true;
    case Binding::ByteNumber:
        out = codec::encodeByteNumber(controls.text(control));
        return true;
    case Binding::WordNumber:
        out = codec::encodeWordNumber(controls.text(control));
        return true;
    case Binding::LongNumber:
        out = codec::encodeLongNumber(controls.text(control));
        return true;
    case Binding::HoursAsMinutes:
        out = codec::encodeHoursAsMinutes(controls.text(control));
        return true;
    case Binding::Sequence:
        out = codec::encodeSequence(controls.text(control));
        return true;
    case Binding::TerminatedText:
        out = codec::encodeTerminatedText(controls.text(control), width);
        return true;
    case Binding::FullWidthText:
        out = codec::encodeFullWidthText(controls.text(control), width);
        return true;
    case Binding::GsmText:
        out = codec::encodeGsmText(controls.text(control), width);
        return true;
    case Binding::IpAddress:
        // An address that does not encode (an empty box among them) stores 0.0.0.0.
        codec::encodeIpAddress(controls.text(control), out);
        return true;
    case Binding::CheckBox:
    case Binding::CheckBit0:
        // Both kinds store 1 or 0 in the whole byte, so bits above bit 0 that CheckBit0 never
        // showed come back as zero.
        out = checkByte(controls.isChecked(control));
        return true;
    case Binding::Custom:
        break;
    }
    // A custom parameter never reaches this point; storing nothing is the safe answer.
    out = QByteArray(width, '\0');
    // Reported like a list code that does not fit: false, width zero bytes and a reason.
    reason = QStringLiteral("the parameter has no simple encoding");
    return false;
}

}  // namespace orvo
