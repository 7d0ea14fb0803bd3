/*
 * Turns the white-list options, header letter and passive alarm interval records into control
 * states and back. Each apply takes one record's bytes and sets boxes and lists; for the white
 * list, one entry is chosen by element. Each collect reads those controls and appends records to
 * the sink, and the white list goes out as sixteen records. The header letters are kept in context
 * memory on apply, while collect derives them from the MPTP box alone.
 */
#include "form/RulesParameters.h"

#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "form/EditorLists.h"
#include "form/RecordSink.h"
#include "codec/StoredNumber.h"
#include "codec/ValueCodec.h"

namespace orvo::rules {
namespace {

constexpr uint16_t kWhiteListOptionsId = 0x0405;
constexpr uint16_t kHeaderLetter1Id = 0x0505;
constexpr uint16_t kHeaderLetter2Id = 0x0506;
constexpr uint16_t kPassiveAlarmId = 0x050D;
constexpr int kWhiteListEntries = 16;
// 63 is the largest code that still fits after the shift by two, since 63 << 2 is 252.
constexpr int32_t kLargestActionCode = 0xFF >> 2;
constexpr int kMinutesPerHour = 60;

const QString kHeaderBox = QStringLiteral("cbMPTPHeader");
const QString kPassiveAlarmInterval = QStringLiteral("edtPassiveAlarmInterval");

QString locBox(int entry) { return familyMember("cbWLLoc_", kWhiteListSuffixes, entry); }
QString trackBox(int entry) { return familyMember("cbWLTrack_", kWhiteListSuffixes, entry); }
QString actionList(int entry) { return familyMember("cbbxWLCall_", kWhiteListSuffixes, entry); }

uint8_t firstByte(QByteArrayView data) { return uint8_t(storedNumber(data, 1)); }

void appendHeaderLetter(EditorContext& context, RecordSink& sink, uint16_t id, char on, char off) {
    const bool translated = context.controls.isChecked(kHeaderBox);
    sink.append(id, 0, QByteArray(1, translated ? on : off));
}

}  // namespace

void applyWhiteListOptions(EditorContext& context, int element, QByteArrayView data) {
    const uint8_t options = firstByte(data);
    context.controls.setChecked(locBox(element), options & 0x01);
    context.controls.setChecked(trackBox(element), options & 0x02);
    // Only bits 2 and 3 reach the list, so a stored 0x2D shows Loc on, Track off and action code
    // 3.
    context.lists.showCode(context.controls, actionList(element), (options >> 2) & 0x03);
}

void collectWhiteListOptions(EditorContext& context, RecordSink& sink) {
    for (int entry = 0; entry < kWhiteListEntries; ++entry) {
        const int32_t action = context.lists.codeOf(context.controls, actionList(entry));
        uint8_t options = 0;
        // A code outside 0..63, a negative one included, fails the collect. The entry's byte is
        // still appended, with action bits zero and the boxes' bits set.
        if (action < 0 || action > kLargestActionCode) {
            sink.fail(kWhiteListOptionsId, actionList(entry),
                      QStringLiteral("the incoming-call action's code %1 does not fit in the options byte; "
                                     "check the value lists file")
                          .arg(action));
        } else {
            options = uint8_t(action << 2);
        }
        if (context.controls.isChecked(locBox(entry))) options |= 0x01;
        if (context.controls.isChecked(trackBox(entry))) options |= 0x02;
        // Entry 0 is stored as element 1, so the sixteen records carry elements 1 to 16.
        sink.append(kWhiteListOptionsId, uint8_t(entry + 1), QByteArray(1, char(options)));
    }
}

void applyHeaderLetter1(EditorContext& context, int, QByteArrayView data) {
    context.memory.headerLetters[0] = firstByte(data);
}

void applyHeaderLetter2(EditorContext& context, int, QByteArrayView data) {
    context.memory.headerLetters[1] = firstByte(data);
}

void collectHeaderLetter1(EditorContext& context, RecordSink& sink) {
    appendHeaderLetter(context, sink, kHeaderLetter1Id, 'Q', '?');
}

void collectHeaderLetter2(EditorContext& context, RecordSink& sink) {
    appendHeaderLetter(context, sink, kHeaderLetter2Id, 'E', '!');
}

void applyPassiveAlarmInterval(EditorContext& context, int, QByteArrayView data) {
    const uint32_t minutes = storedNumber(data, 2);
    // 120 minutes shows as 2 with the hours unit and 90 as 90 with minutes; 0 divides evenly and
    // shows as 0 hours.
    const bool wholeHours = minutes % kMinutesPerHour == 0;
    const QString units = QString::fromLatin1(kPassiveAlarmUnits);
    context.controls.setText(kPassiveAlarmInterval,
                             QString::number(wholeHours ? minutes / kMinutesPerHour : minutes));
    context.lists.selectCode(context.controls, units, wholeHours ? kHoursCode : kMinutesCode);
}

void collectPassiveAlarmInterval(EditorContext& context, RecordSink& sink) {
    const QString text = context.controls.text(kPassiveAlarmInterval);
    const bool hours =
        context.lists.codeOf(context.controls, QString::fromLatin1(kPassiveAlarmUnits)) == kHoursCode;
    // The unit list decides the encoding: hours text goes through the hours-to-minutes encoder,
    // and anything else is stored as the typed number of minutes.
    sink.append(kPassiveAlarmId, 0, hours ? codec::encodeHoursAsMinutes(text) : codec::encodeWordNumber(text));
}

}  // namespace orvo::rules
