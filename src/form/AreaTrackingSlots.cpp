#include "form/AreaTrackingSlots.h"

#include "codec/CentrePoint.h"
#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "form/EditorLists.h"
#include "form/RecordSink.h"
#include "codec/ValueCodec.h"

namespace orvo::rules {
namespace {

constexpr uint16_t kCommandSlotId = 0xF004;
constexpr int kNumberWidth = 24;
constexpr int kCommandWidth = 60;
constexpr int32_t kReceiverProtocol = 1;

const QString kTrackingSequence = QStringLiteral("cbbxAlarmTypeGroup_9");
const QString kAlarmInOut = QStringLiteral("cbbxAreaTrackingAlarmInOut");
const QString kCentrePoint = QStringLiteral("edtAreaTrackingCentrepoint");
const QString kRadius = QStringLiteral("edtAreaTrackingRadius");
const QString kInterval = QStringLiteral("edtAreaTrackingInterval");

// Area tracking runs only with a tracking sequence and all of its values given.
bool areaTrackingComplete(const EditorContext& context) {
    const Controls& controls = context.controls;
    return context.lists.codeOf(controls, kTrackingSequence) != 0 && controls.selectedPosition(kAlarmInOut) >= 0 &&
           !controls.text(kCentrePoint).isEmpty() && !controls.text(kRadius).isEmpty() &&
           !controls.text(kInterval).isEmpty();
}

QByteArray slotBytes(const QString& number, const QString& command) {
    QByteArray slot(1, '\1');
    slot += codec::encodeTerminatedText(number, kNumberWidth);
    slot += codec::encodeTerminatedText(command, kCommandWidth);
    return slot;
}

}  // namespace

QStringList areaTrackingReceivers(const EditorContext& context) {
    const Controls& controls = context.controls;
    const int32_t sequence = context.lists.codeOf(controls, kTrackingSequence);
    if (sequence < 1 || sequence > 8) return {};
    QStringList receivers;
    const QString calls = controls.text(familyMember("edtSequence_", kPositionSuffixes, sequence - 1));
    for (const QChar letter : calls) {
        // Only upper-case letters name calls here; the unit's sequence itself takes either case.
        const char16_t code = letter.unicode();
        if (code < u'A' || code > u'H') continue;
        const int call = code - u'A';
        const QString number = controls.text(familyMember("edtTele_", kCallSuffixes, call));
        const int32_t protocol = context.lists.codeOf(controls, familyMember("cbbxProtocol_", kCallSuffixes, call));
        if (!number.isEmpty() && protocol == kReceiverProtocol) receivers.append(number);
    }
    return receivers;
}

QString areaTrackingCommand(const EditorContext& context) {
    const Controls& controls = context.controls;
    QString centre = controls.text(kCentrePoint);
    // The decimal form separates latitude and longitude by ","; the unit wants "_" as in the
    // degrees form.
    if (codec::centrePointKind(centre) == codec::kCentrePointDecimal) centre.replace(u',', u'_');
    const QChar separator = u'_';
    return QStringLiteral("?TRG_0_1_") + controls.text(kRadius) + separator +
           QString::number(context.lists.codeOf(controls, kAlarmInOut)) + separator + centre + separator +
           controls.text(kInterval);
}

void collectCommandSlots(EditorContext& context, RecordSink& sink) {
    const bool complete = areaTrackingComplete(context);
    const QStringList receivers = complete ? areaTrackingReceivers(context) : QStringList();
    const QString command = complete ? areaTrackingCommand(context) : QString();
    if (command.size() >= kCommandWidth)
        sink.fail(kCommandSlotId, kCentrePoint,
                  QStringLiteral("the area-tracking command \"%1\" is longer than the unit takes (%2 characters)")
                      .arg(command)
                      .arg(kCommandWidth - 1));
    for (int slot = 0; slot < kCommandSlots; ++slot) {
        const QByteArray bytes = slot < receivers.size() ? slotBytes(receivers[slot], command)
                                                         : QByteArray(kCommandSlotWidth, '\0');
        sink.append(kCommandSlotId, uint8_t(slot + 1), bytes);
    }
}

QStringList commandSlotInputs() {
    QStringList inputs = {kTrackingSequence, kAlarmInOut, kCentrePoint, kRadius, kInterval};
    for (int k = 0; k < 8; ++k) {
        inputs << familyMember("edtSequence_", kPositionSuffixes, k) << familyMember("edtTele_", kCallSuffixes, k)
               << familyMember("cbbxProtocol_", kCallSuffixes, k);
    }
    return inputs;
}

}  // namespace orvo::rules
