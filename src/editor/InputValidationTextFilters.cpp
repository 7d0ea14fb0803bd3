#include "editor/InputValidationTextFilters.h"

#include "editor/InputValidationKeyFilters.h"
#include "model/ControlFamilies.h"

namespace orvo {
namespace {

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
