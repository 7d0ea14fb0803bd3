/*
 * Custom rules for two parameters. Radio test (0x0105) stores one byte per radio position: apply
 * remembers the byte in the editor memory and checks the position's box when it is not 0. Collect
 * writes the shared interval edit's value for each checked position and 0 for the rest. Alarm-type
 * activation (0x0204) is one two-byte record whose low twelve bits drive twelve check boxes.
 */
#include "form/RulesAlarmSources.h"

#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "form/RecordSink.h"
#include "codec/StoredNumber.h"
#include "codec/ValueCodec.h"

namespace orvo::rules {
namespace {

constexpr uint16_t kRadioTestId = 0x0105;
constexpr uint16_t kActivationId = 0x0204;
constexpr int kPositions = 8;
constexpr int kActivations = 12;

QString radioTestBox(int position) { return familyMember("cbRadioTestAlarmCheck_", kPositionSuffixes, position); }
QString activationBox(int bit) { return familyMember("cbAlarmTypeActivation_", kGroupSuffixes, bit); }

}  // namespace

void applyRadioTest(EditorContext& context, int element, QByteArrayView data) {
    const uint8_t interval = uint8_t(storedNumber(data, 1));
    // applyParameter has already limited element to 0..7 for this eight-element entry.
    context.memory.radioTestValues[size_t(element)] = interval;
    context.controls.setChecked(radioTestBox(element), interval != 0);
}

void collectRadioTest(EditorContext& context, RecordSink& sink) {
    const QString intervalBox = QStringLiteral("edtRadioTestAlarmInterval");
    // A checked position must get a real interval: 0 would switch its radio test off unseen.
    const uint8_t interval = uint8_t(codec::encodeByteNumber(context.controls.text(intervalBox))[0]);
    bool anyChecked = false;
    for (int position = 0; position < kPositions; ++position)
        anyChecked = anyChecked || context.controls.isChecked(radioTestBox(position));
    // The failure is recorded, but the eight records are still appended below, with 0 for every
    // position.
    if (anyChecked && interval == 0)
        sink.fail(kRadioTestId, intervalBox,
                  QStringLiteral("a radio position has its radio test switched on, so the radio test "
                                 "interval must be a number of hours from 1 to 255"));
    for (int position = 0; position < kPositions; ++position) {
        const bool checked = context.controls.isChecked(radioTestBox(position));
        // Position p is written with index p + 1, one record per position in ascending order.
        sink.append(kRadioTestId, uint8_t(position + 1), QByteArray(1, char(checked ? interval : 0)));
    }
}

void applyActivationBits(EditorContext& context, int, QByteArrayView data) {
    const uint32_t bits = storedNumber(data, 2);
    // Bit k drives box k; bits 12 to 15 of the stored value are ignored.
    for (int bit = 0; bit < kActivations; ++bit) context.controls.setChecked(activationBox(bit), (bits >> bit) & 1);
}

void collectActivationBits(EditorContext& context, RecordSink& sink) {
    unsigned bits = 0;
    for (int bit = 0; bit < kActivations; ++bit) {
        if (context.controls.isChecked(activationBox(bit))) bits |= 1u << bit;
    }
    // The low byte comes first. Example: boxes 0 and 9 checked give bits 0x201, stored as 0x01
    // then 0x02.
    const char bytes[2] = {char(bits & 0xFF), char(bits >> 8)};
    sink.append(kActivationId, 0, QByteArrayView(bytes, 2));
}

}  // namespace orvo::rules
