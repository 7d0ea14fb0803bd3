/*
 * Maps each parameter id of the record stream to the control or control family that shows it, its
 * element count, its byte width and its binding. applyParameter takes one incoming record, checks
 * its index and turns it into an element number. It then hands the data either to the entry's own
 * apply rule or to applySimple on the control named for that element. collectParameter goes the
 * other way: it encodes every element and appends one record per element to the RecordSink. Values
 * it cannot encode are reported to the sink as failures. Lookups scan the table by id, and the
 * table's order is the order collect writes records.
 */
#include "form/ParameterCatalogue.h"

#include <cstring>

#include "form/AreaTrackingSlots.h"
#include "form/ControlFamilies.h"
#include "form/RecordSink.h"
#include "form/RulesAlarmSources.h"
#include "form/RulesGprsTracking.h"
#include "form/RulesParameters.h"
#include "form/SimpleBindings.h"

namespace orvo {
namespace {

using B = Binding;
// Suffix list shared by every entry that holds one value; controlOf passes it on with element 0.
constexpr char kSingle[] = "";

// In the order collect writes the records; element indexes ascend within a parameter.
const std::vector<CatalogueEntry> kCatalogue = {
    // Alarm sources: the eight radio positions.
    {0x0101, 8, 2, "edtRadioPos_", kPositionSuffixes, B::TransmitterCode},
    {0x0102, 8, 1, "cbbxAlarmTypePos_", kPositionSuffixes, B::ListCode},
    {0x0103, 8, 2, "medtTimeControlOn_", kPositionSuffixes, B::TimeOfDay},
    {0x0104, 8, 2, "medtTimeControlOff_", kPositionSuffixes, B::TimeOfDay},
    {0x0105, 8, 1, "cbRadioTestAlarmCheck_", kPositionSuffixes, B::Custom, rules::applyRadioTest,
     rules::collectRadioTest},
    // Sequences.
    {0x0201, 12, 1, "cbbxAlarmTypeGroup_", kGroupSuffixes, B::ListCode},
    {0x0202, 8, 8, "edtSequence_", kPositionSuffixes, B::Sequence},
    {0x0203, 1, 1, "edtRepeatSecuence", kSingle, B::ByteNumber},
    {0x0204, 1, 2, "cbAlarmTypeActivation_", kSingle, B::Custom, rules::applyActivationBits,
     rules::collectActivationBits},
    // Call numbers A to H.
    {0x0301, 8, 24, "edtTele_", kCallSuffixes, B::TerminatedText},
    {0x0302, 8, 13, "edtText_", kCallSuffixes, B::TerminatedText},
    {0x0303, 8, 1, "cbbxProtocol_", kCallSuffixes, B::ListCode},
    {0x0304, 8, 1, "edtCallAttempts_", kCallSuffixes, B::ByteNumber},
    {0x0305, 8, 1, "cbContinue_", kCallSuffixes, B::CheckBox},
    // Incoming call and the white list.
    {0x0401, 1, 1, "cbbxIncomingCallMode", kSingle, B::ListCode},
    {0x0402, 1, 1, "cbbxAnswerByPortableTrigger", kSingle, B::ListCode},
    {0x0403, 1, 1, "cbbxWhiteListMode", kSingle, B::ListCode},
    {0x0406, 1, 25, "edtServiceCenterNumber", kSingle, B::TerminatedText},
    {0x0404, 16, 25, "edtWLNumber_", kWhiteListSuffixes, B::TerminatedText},
    {0x0405, 16, 1, "cbWLLoc_", kWhiteListSuffixes, B::Custom, rules::applyWhiteListOptions,
     rules::collectWhiteListOptions},
    // General parameters.
    {0x0501, 1, 4, "edtPinCode", kSingle, B::FullWidthText},
    {0x0502, 1, 16, "edtIdentification", kSingle, B::TerminatedText},
    {0x0503, 1, 1, "cbbxSignalVolume", kSingle, B::ListCode},
    {0x0504, 1, 2, "edtLostGsmBeepToneInterval", kSingle, B::WordNumber},
    {0x0505, 1, 1, "cbMPTPHeader", kSingle, B::Custom, rules::applyHeaderLetter1, rules::collectHeaderLetter1},
    {0x0506, 1, 1, "cbMPTPHeader", kSingle, B::Custom, rules::applyHeaderLetter2, rules::collectHeaderLetter2},
    // Man down.
    {0x0701, 1, 1, "cbMdSensorActive", kSingle, B::CheckBox},
    {0x0702, 1, 1, "cbbxMdAlertsWhen", kSingle, B::ListCode},
    {0x0703, 1, 2, "edtMdNoAlarmDuration", kSingle, B::WordNumber},
    {0x0704, 1, 2, "edtMdPreAlarmDuration", kSingle, B::WordNumber},
    {0x0705, 1, 2, "edtMdMotionSensitivity", kSingle, B::WordNumber},
    {0x0706, 1, 1, "edtMdAngle", kSingle, B::ByteNumber},
    // Parameters.
    {0x050D, 1, 2, "edtPassiveAlarmInterval", kSingle, B::Custom, rules::applyPassiveAlarmInterval,
     rules::collectPassiveAlarmInterval},
    {0x050E, 1, 2, "edtTestAlarmInterval", kSingle, B::HoursAsMinutes},
    {0x050F, 1, 1, "edtPreCallSignalDuration", kSingle, B::ByteNumber},
    {0x0510, 1, 2, "edtTimeToWaitForAnswer", kSingle, B::WordNumber},
    {0x0511, 1, 1, "edtWaitBetweenEvents", kSingle, B::ByteNumber},
    {0x0512, 1, 1, "edtCancelAlarmFromButton", kSingle, B::ByteNumber},
    {0x0513, 1, 1, "cbbxBatteryLowLevel", kSingle, B::ListCode},
    {0x0514, 1, 1, "edtRadioTestAlarmInterval", kSingle, B::ByteNumber},
    {0x0516, 1, 1, "cbbxHandsetVolume", kSingle, B::ListCode},
    {0x0517, 1, 1, "cbbxHandsfreeVolume", kSingle, B::ListCode},
    {0x0515, 1, 1, "cbbxPreCallSignalType", kSingle, B::ListCode},
    // GPRS and GPS; the server address text comes before its IP form.
    {0x0601, 1, 1, "cbGPRSActive", kSingle, B::CheckBox},
    {0x0602, 1, 25, "edtGPRSID", kSingle, B::TerminatedText},
    {0x0603, 1, 48, "edtGPRSAPN", kSingle, B::GsmText},
    {0x0604, 1, 2, "edtGPRSPort", kSingle, B::WordNumber},
    {0x0611, 1, 60, "edtGPRSServerAddress", kSingle, B::GsmText},
    {0x0605, 1, 4, "edtGPRSServerAddress", kSingle, B::Custom, rules::applyServerIpAddress,
     rules::collectServerIpAddress},
    {0x0606, 1, 4, "medtGPRSDNS1", kSingle, B::IpAddress},
    {0x0607, 1, 4, "medtGPRSDNS2", kSingle, B::IpAddress},
    {0x0608, 1, 32, "edtGPRSUserName", kSingle, B::GsmText},
    {0x0609, 1, 32, "edtGPRSPassword", kSingle, B::GsmText},
    {0x060A, 1, 25, "edtGPRSServiceNumber", kSingle, B::TerminatedText},
    {0x060B, 1, 1, "cbbxGPRSConnectionMode", kSingle, B::ListCode},
    {0x060C, 1, 4, "edtGPRSReconnectionInterval", kSingle, B::LongNumber},
    {0x060D, 1, 1, "cbInternationalRoamingBlock", kSingle, B::CheckBox},
    {0x060E, 1, 2, "edtGPSSleepTime", kSingle, B::WordNumber},
    {0x060F, 1, 2, "edtMaxGPSSearchTime", kSingle, B::WordNumber},
    {0x0610, 1, 1, "cbAGPS", kSingle, B::CheckBox},
    // Area tracking, then the command slots built from it, then simple tracking.
    {0x0621, 1, 1, "cbbxAreaTrackingAlarmInOut", kSingle, B::ListCode},
    {0x0622, 1, 25, "edtAreaTrackingCentrepoint", kSingle, B::Custom, rules::applyCentrePoint,
     rules::collectCentrePoint},
    {0x0623, 1, 6, "edtAreaTrackingRadius", kSingle, B::TerminatedText},
    {0x0624, 1, 6, "edtAreaTrackingInterval", kSingle, B::TerminatedText},
    {0xF004, rules::kCommandSlots, rules::kCommandSlotWidth, "", kSingle, B::Custom, nullptr,
     rules::collectCommandSlots},
    {0x0631, 1, 1, "cbSimpleTrackingActivated", kSingle, B::CheckBit0},
};

// Names the control for one element by joining the entry's family with that element's suffix
// through familyMember. Single values always ask for element 0.
QString controlOf(const CatalogueEntry& entry, int element) {
    return familyMember(entry.family, entry.suffixes, element);
}

}  // namespace

// The reference stays valid for the whole run, since the table is a namespace-level constant.
const std::vector<CatalogueEntry>& parameterCatalogue() { return kCatalogue; }

// Both conditions must hold. An entry of count 1 that had suffixes would count as a family and
// take index 1 only.
bool isSingleValue(const CatalogueEntry& entry) { return entry.count == 1 && std::strlen(entry.suffixes) == 0; }

// Linear scan that returns the first entry with the id. Ids not in the table, such as the version
// and end records, give nullptr.
const CatalogueEntry* findCatalogueEntry(uint16_t id) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// Example: for 0x0301 (count 8), index 3 becomes element 2 and reaches the control for that
// element; index 0 or 9 returns false and changes nothing. For 0x0203, any index becomes element
// 0.
bool applyParameter(EditorContext& context, const CatalogueEntry& entry, int index, QByteArrayView data) {
    const bool custom = entry.binding == Binding::Custom;
    // This is checked before the index, so a Custom entry without an apply rule, such as the
    // command-slot entry 0xF004, reports every record as unhandled.
    if (custom && !entry.apply) return false;
    // A single value takes any index; element n of a family comes with index n.
    const bool single = isSingleValue(entry);
    // Families accept exactly 1..count; the stream numbers elements from 1.
    if (!single && (index < 1 || index > entry.count)) return false;
    const int element = single ? 0 : index - 1;
    // Custom rules get the element number and the raw bytes and find their controls themselves.
    // Simple bindings get the one control name worked out here.
    if (custom)
        entry.apply(context, element, data);
    else
        applySimple(context, entry.binding, entry.width, controlOf(entry, element), data);
    return true;
}

// Either the entry's collect rule appends every record of the parameter, or the loop below appends
// exactly count records.
void collectParameter(EditorContext& context, const CatalogueEntry& entry, RecordSink& sink) {
    if (entry.binding == Binding::Custom) {
        // A Custom entry without a collect rule appends nothing, so its id is missing from the
        // stream.
        if (entry.collect) entry.collect(context, sink);
        return;
    }
    const bool single = isSingleValue(entry);
    // Elements are visited in ascending order, which gives the ascending index order the stream
    // expects within a parameter.
    for (int element = 0; element < entry.count; ++element) {
        const QString control = controlOf(entry, element);
        // Both are fresh for each element, so a reason or partial bytes never carry over to the
        // next element.
        QByteArray bytes;
        QString reason;
        // The record is appended even after a failure, using whatever encodeSimple left in bytes,
        // so the stream keeps one record per element; the sink's failures() then reports the
        // problem.
        if (!encodeSimple(context, entry.binding, entry.width, control, bytes, reason))
            sink.fail(entry.id, control, reason);
        // Index 0 marks a single value and element + 1 marks a family member. The largest count in
        // the table is 16, so the uint8_t cast keeps every index.
        sink.append(entry.id, uint8_t(single ? 0 : element + 1), bytes);
    }
}

}  // namespace orvo
