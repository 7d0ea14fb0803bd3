#include "form/InputValidationFormatChecks.h"

#include <algorithm>

#include "codec/CentrePoint.h"
#include "form/ControlFamilies.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kIpAddressMessageId = 15106;
constexpr int kTimeMessageId = 15107;
constexpr int kRadioCodeMessageId = 15108;
constexpr int kPinCodeMessageId = 15109;
constexpr int kPinDigitsMessageId = 20773;
constexpr int kCentrePointMessageId = 15216;

std::vector<FormatCheckRule> buildRules() {
    return {
        {QStringLiteral("medtCheck_Time_OnExit"), TextFormat::TimeOfDay,
         familyMembers("medtTimeControlOn_", kPositionSuffixes) +
             familyMembers("medtTimeControlOff_", kPositionSuffixes)},
        {QStringLiteral("medtCheck_IP_OnExit"), TextFormat::IpAddress,
         {QStringLiteral("medtGPRSDNS1"), QStringLiteral("medtGPRSDNS2")}},
        {QStringLiteral("edtCheck_Radio_OnExit"), TextFormat::RadioCode,
         familyMembers("edtRadioPos_", kPositionSuffixes)},
        {QStringLiteral("edtPinCode_OnExit"), TextFormat::PinCode, {QStringLiteral("edtPinCode")}},
        {QStringLiteral("edtValidateGpsCentre_OnExit"), TextFormat::CentrePoint,
         {QStringLiteral("edtAreaTrackingCentrepoint")}},
    };
}

bool isInRange(qint64 value, qint64 lowest, qint64 highest) { return value >= lowest && value <= highest; }

// "hh:mm": hours in the first two positions, minutes in the fourth and fifth.
bool isTimeOfDay(const QString& text) {
    const qint64 hours = readBoxNumber(text.mid(0, 2), -1);
    const qint64 minutes = readBoxNumber(text.mid(3, 2), -1);
    return isInRange(hours, 0, 23) && isInRange(minutes, 0, 59);
}

// Four groups of three positions, each with its trailing blanks; every group a number 0..255.
bool isIpAddress(const QString& text) {
    for (int start : {0, 4, 8, 12}) {
        QString group = text.mid(start, 3);
        while (group.endsWith(u' ')) group.chop(1);
        if (!isInRange(readBoxNumber(group, -1), 0, 255)) return false;
    }
    return true;
}

// Four hexadecimal digits, or nothing for a position without transmitter. The codes 0000 and
// FFFF are reserved whatever the case of the letters: the box's text filter does not turn
// pasted letters into capitals, and "ffff" would store the reserved code all the same.
bool isRadioCode(const QString& text) {
    if (text.isEmpty()) return true;
    if (text.size() != 4) return false;
    return text.compare(QLatin1String("0000")) != 0 && text.compare(QLatin1String("FFFF"), Qt::CaseInsensitive) != 0;
}

// Four digits, or nothing to keep the unit's PIN. A pasted PIN may hold other characters, which
// no SIM takes.
bool isPinCode(const QString& text) {
    if (text.isEmpty()) return true;
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

CheckVerdict failure(const QString& message, bool focusesBox) {
    CheckVerdict verdict;
    verdict.failed = true;
    verdict.message = message;
    verdict.focusesBox = focusesBox;
    return verdict;
}

// Replaced by its normalised form when it normalises; otherwise the box keeps the text and
// the focus goes where the user sent it.
CheckVerdict checkCentrePoint(const QString& text) {
    QString normalised;
    if (!codec::normaliseCentrePoint(text, normalised))
        return failure(lookupText(kCentrePointMessageId), false);
    CheckVerdict verdict;
    verdict.newText = normalised;
    return verdict;
}

}  // namespace

const std::vector<FormatCheckRule>& formatCheckRules() {
    static const std::vector<FormatCheckRule> rules = buildRules();
    return rules;
}

CheckVerdict formatCheck(const FormatCheckRule& rule, const QString& text) {
    switch (rule.format) {
    case TextFormat::TimeOfDay:
        return isTimeOfDay(text) ? CheckVerdict{} : failure(formatText(kTimeMessageId, {text}), true);
    case TextFormat::IpAddress:
        return isIpAddress(text) ? CheckVerdict{} : failure(formatText(kIpAddressMessageId, {text}), true);
    case TextFormat::RadioCode:
        return isRadioCode(text) ? CheckVerdict{} : failure(formatText(kRadioCodeMessageId, {text}), true);
    case TextFormat::PinCode:
        if (isPinCode(text)) return CheckVerdict{};
        // Four characters of which one is no digit: the length is right, so it is not the length
        // that is named.
        return failure(lookupText(text.size() == 4 ? kPinDigitsMessageId : kPinCodeMessageId), true);
    case TextFormat::CentrePoint:
        return checkCentrePoint(text);
    }
    return {};
}

}  // namespace orvo
