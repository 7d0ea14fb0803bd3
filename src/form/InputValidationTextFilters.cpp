#include "form/InputValidationTextFilters.h"

#include "form/InputValidationKeyFilters.h"
#include "form/InputValidationRangeChecks.h"
#include "form/ControlFamilies.h"

namespace orvo {
namespace {

// The number boxes, each served by a range check. Their keys are digits only, but a pasted or
// dropped text could hold anything, and a number box whose text is not a number is stored as 0
// without a word ("3 " with a blank copied along would be no call attempt at all). The PIN box
// is a text; its check on leaving refuses anything but four digits.
QStringList numberBoxes() {
    QStringList names;
    for (const RangeCheckRule& rule : rangeCheckRules())
        for (const QString& name : rule.boxes)
            if (!names.contains(name)) names.append(name);
    return names;
}

std::vector<TextFilterRule> buildRules() {
    return {
        {QStringLiteral("edtValidateRadioText_OnChange"), {CharClass::Hexadecimal, {}},
         familyMembers("edtRadioPos_", kPositionSuffixes)},
        {QStringLiteral("edtValidateSequenceText_OnChange"), {CharClass::SequenceLetters, {}},
         familyMembers("edtSequence_", kPositionSuffixes)},
        {QStringLiteral("edtValidateTelephoneText_OnChange"), {CharClass::TelephoneDigits, {}},
         keyFilterBoxes(QStringLiteral("edtValidateTelephoneDigitKeyPress"))},
        {QStringLiteral("edtValidateExtendedTelephoneText_OnChange"), {CharClass::ExtendedTelephoneDigits, {}},
         familyMembers("edtTele_", kCallSuffixes)},
        {QStringLiteral("edtValidateAsciiText_OnChange"),
         {CharClass::Ascii, QString::fromUtf16(kIdentificationSeparators)},
         {QStringLiteral("edtIdentification"), QStringLiteral("edtGPRSID")}},
        {QStringLiteral("edtValidateAnsiText_OnChange"), {CharClass::Ansi, {}},
         familyMembers("edtText_", kCallSuffixes)},
        {QStringLiteral("edtValidateGsm0338Text_OnChange"), {CharClass::Gsm0338, {}},
         keyFilterBoxes(QStringLiteral("edtValidateGsm0338KeyPress"))},
        {QStringLiteral("edtValidateGpsCentreText_OnChange"), {CharClass::CentrePoint, {}},
         {QStringLiteral("edtAreaTrackingCentrepoint")}},
        {QStringLiteral("edtValidateNumericText_OnChange"), {CharClass::Numeric, {}}, numberBoxes()},
    };
}

}  // namespace

const std::vector<TextFilterRule>& textFilterRules() {
    static const std::vector<TextFilterRule> rules = buildRules();
    return rules;
}

QString filteredText(const TextFilterRule& rule, const QString& text) {
    QString kept;
    for (QChar c : text)
        if (rule.characters.admitsChar(c)) kept += c;
    return kept;
}

}  // namespace orvo
