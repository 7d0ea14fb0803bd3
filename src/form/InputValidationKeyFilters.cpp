/*
 * Builds the table of key filters once. Each rule names a window handler, the characters it
 * admits, whether it turns letters into capitals, and the boxes it serves. Most box lists come
 * from the control families; the digits-only filter takes its boxes from the catalogue's
 * digitsOnly flag. keyFilterBoxes looks up a handler by name, and admittedTypedText runs typed
 * text through one rule, one character at a time.
 */
#include "form/InputValidationKeyFilters.h"

#include "form/ControlCatalogue.h"
#include "form/ControlFamilies.h"

namespace orvo {
namespace {

// The boxes that refuse every key but digits.
QStringList digitsOnlyBoxes() {
    // These boxes are taken from the catalogue, so marking a box digitsOnly there is enough to
    // give it the numeric filter.
    QStringList names;
    for (const ControlEntry& item : controlCatalogue())
        if (item.digitsOnly) names.append(item.name);
    return names;
}

std::vector<KeyFilterRule> buildRules() {
    // One telephone-digit filter serves the service centre number, every white list number and the
    // GPRS service number.
    const QStringList telephoneBoxes = QStringList{QStringLiteral("edtServiceCenterNumber")} +
                                       familyMembers("edtWLNumber_", kWhiteListSuffixes) +
                                       QStringList{QStringLiteral("edtGPRSServiceNumber")};
    // The radio, sequence and centre point rules turn letters into capitals, and all other rules
    // keep the case as typed. Only the ASCII rule admits extra characters: the identification
    // separators.
    return {
        {QStringLiteral("edtValidateRadioKeyPress"), {CharClass::Hexadecimal, {}}, true,
         familyMembers("edtRadioPos_", kPositionSuffixes)},
        {QStringLiteral("edtValidateNumericKeyPress"), {CharClass::Numeric, {}}, false, digitsOnlyBoxes()},
        {QStringLiteral("edtValidateSequenceKeyPress"), {CharClass::SequenceLetters, {}}, true,
         familyMembers("edtSequence_", kPositionSuffixes)},
        {QStringLiteral("edtValidateTelephoneDigitKeyPress"), {CharClass::TelephoneDigits, {}}, false,
         telephoneBoxes},
        {QStringLiteral("edtValidateExtendedTelephoneDigitKeyPress"), {CharClass::ExtendedTelephoneDigits, {}}, false,
         familyMembers("edtTele_", kCallSuffixes)},
        {QStringLiteral("edtValidateAsciiKeyPress"),
         {CharClass::Ascii, QString::fromUtf16(kIdentificationSeparators)},
         false,
         {QStringLiteral("edtIdentification"), QStringLiteral("edtGPRSID")}},
        {QStringLiteral("edtValidateAnsiKeyPress"), {CharClass::Ansi, {}}, false,
         familyMembers("edtText_", kCallSuffixes)},
        {QStringLiteral("edtValidateGsm0338KeyPress"), {CharClass::Gsm0338, {}}, false,
         {QStringLiteral("edtGPRSAPN"), QStringLiteral("edtGPRSUserName"), QStringLiteral("edtGPRSPassword"),
          QStringLiteral("edtGPRSServerAddress")}},
        {QStringLiteral("edtValidateGpsCentreKeyPress"), {CharClass::CentrePoint, {}}, true,
         {QStringLiteral("edtAreaTrackingCentrepoint")}},
    };
}

}  // namespace

const std::vector<KeyFilterRule>& keyFilterRules() {
    static const std::vector<KeyFilterRule> rules = buildRules();
    return rules;
}

QStringList keyFilterBoxes(const QString& handler) {
    // The first rule with a matching handler wins.
    for (const KeyFilterRule& rule : keyFilterRules())
        if (rule.handler == handler) return rule.boxes;
    return {};
}

QString admittedTypedText(const KeyFilterRule& rule, const QString& typed) {
    QString admitted;
    for (QChar c : typed) {
        // Only the refused character is dropped and the rest goes on: three typed characters with
        // the middle one refused leave the outer two, in order.
        if (!rule.characters.admitsKey(c)) continue;
        // Capitals are made after the check, so the filter judges each character in the case it
        // was typed.
        admitted += rule.upperCases ? c.toUpper() : c;
    }
    return admitted;
}

}  // namespace orvo
