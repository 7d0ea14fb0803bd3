/*
 * Before a write, asks the user about settings the unit may not support and about its PIN, and
 * turns the answers into a WritePlan. checkBeforeWrite runs the server address, man-down and area
 * tracking checks in that order, then compares the wanted PIN with the one read from the unit.
 * unitSupportAccepted runs the same three checks alone. After each check unanswered() is tested,
 * and a silent unit stops everything with plan.unanswered set.
 */
#include "form/WritePreChecks.h"

#include <QByteArray>

#include "codec/ValueCodec.h"
#include "form/ConfigurationEditor.h"
#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kServerTextQuestion = 15213;
constexpr int kManDownQuestion = 15214;
constexpr int kAreaTrackingQuestion = 15215;
constexpr int kRouteTrackingQuestion = 15217;
constexpr int kPinQuestion = 15211;
constexpr int kNewPinQuestion = 15212;
constexpr int kUnreadablePinQuestion = 20705;
// A route tracking number is counted only when its protocol list has this code.
constexpr int kSmsMptpProtocol = 1;
constexpr int kMaxRouteTrackingNumbers = 4;
constexpr int kPinLength = 4;

const QString kTrackingGroup = QStringLiteral("cbbxAlarmTypeGroup_9");

bool answeredYes(Prompts& prompts, int textId, QuestionId question, PromptButtons buttons = PromptButtons::YesNo) {
    return prompts.ask(PromptKind::Warning, lookupText(textId), buttons, question) == PromptAnswer::Yes;
}

bool serverAddressAccepted(Controls& controls, Prompts& prompts, UnitQuestions& unit) {
    if (!controls.isChecked(QStringLiteral("cbGPRSActive"))) return true;
    QByteArray ip;
    // An address that encodes as an IP needs no support for the text form.
    if (codec::encodeIpAddress(controls.text(QStringLiteral("edtGPRSServerAddress")), ip)) return true;
    return unit.supportsServerText() || answeredYes(prompts, kServerTextQuestion, QuestionId::ServerTextUnsupported);
}

bool manDownAccepted(Controls& controls, Prompts& prompts, UnitQuestions& unit) {
    const bool used = controls.isChecked(QStringLiteral("cbAlarmTypeActivation_B")) ||
                      controls.isChecked(QStringLiteral("cbMdSensorActive"));
    return !used || unit.supportsManDown() || answeredYes(prompts, kManDownQuestion, QuestionId::ManDownUnsupported,
                                                                  PromptButtons::YesNoDefaultNo);
}

bool areaTrackingAccepted(const ConfigurationEditor& editor, Controls& controls, Prompts& prompts,
                          UnitQuestions& unit) {
    // Area tracking counts as used only when the tracking group code is nonzero, an in/out choice
    // is selected and all three boxes hold text.
    const bool used = editor.listCode(kTrackingGroup) != 0 &&
                      controls.selectedPosition(QStringLiteral("cbbxAreaTrackingAlarmInOut")) >= 0 &&
                      !controls.text(QStringLiteral("edtAreaTrackingCentrepoint")).isEmpty() &&
                      !controls.text(QStringLiteral("edtAreaTrackingRadius")).isEmpty() &&
                      !controls.text(QStringLiteral("edtAreaTrackingInterval")).isEmpty();
    if (!used) return true;
    if (!unit.supportsAreaTracking() && !answeredYes(prompts, kAreaTrackingQuestion, QuestionId::AreaTrackingUnsupported)) return false;
    const int numbers = countRouteTrackingNumbers(editor, controls);
    // Between 1 and 4 route numbers pass; none, or more than four, need a yes.
    return (numbers > 0 && numbers <= kMaxRouteTrackingNumbers) || answeredYes(prompts, kRouteTrackingQuestion, QuestionId::TooManyRouteNumbers);
}

}  // namespace

int countRouteTrackingNumbers(const ConfigurationEditor& editor, const Controls& controls) {
    const int sequence = editor.listCode(kTrackingGroup);
    // Codes 1 to 8 pick the sequence boxes at positions 0 to 7; any other code means no sequence
    // and 0 numbers.
    if (sequence < 1 || sequence > 8) return 0;
    const QString letters = controls.text(familyMember("edtSequence_", kPositionSuffixes, sequence - 1));
    int count = 0;
    for (QChar letter : letters) {
        // Letters A to H stand for call entries 0 to 7, and other characters, lower case ones
        // among them, are skipped. A letter that appears twice is counted twice: "ABA" with only
        // entry A filled and on SMS MPTP counts 2.
        const int k = letter.unicode() - u'A';
        if (k < 0 || k > 7) continue;
        const QString telephone = familyMember("edtTele_", kCallSuffixes, k);
        const QString protocol = familyMember("cbbxProtocol_", kCallSuffixes, k);
        if (!controls.text(telephone).isEmpty() && editor.listCode(protocol) == kSmsMptpProtocol) ++count;
    }
    return count;
}

QString unreadablePinQuestion(const QString& pin) { return formatText(kUnreadablePinQuestion, {pin}); }

WritePlan planOfPinAnswer(PromptAnswer answer) {
    WritePlan plan;
    // Yes writes the PIN and goes on, No goes on without it, and any other answer, such as Cancel,
    // stops the write.
    plan.writePin = answer == PromptAnswer::Yes;
    plan.goOn = answer == PromptAnswer::Yes || answer == PromptAnswer::No;
    return plan;
}

WritePlan askUnreadablePin(Prompts& prompts, const QString& pin) {
    return planOfPinAnswer(prompts.ask(PromptKind::Warning, unreadablePinQuestion(pin), PromptButtons::YesNoCancel,
                                       QuestionId::PinUnreadable));
}

bool unitSupportAccepted(ConfigurationEditor& editor, Controls& controls, Prompts& prompts, UnitQuestions& unit) {
    // Each check short-circuits, so a refusal or a silent unit ends the chain before the next
    // question.
    return serverAddressAccepted(controls, prompts, unit) && !unit.unanswered() &&
           manDownAccepted(controls, prompts, unit) && !unit.unanswered() &&
           areaTrackingAccepted(editor, controls, prompts, unit) && !unit.unanswered();
}

WritePlan checkBeforeWrite(ConfigurationEditor& editor, Controls& controls, Prompts& prompts, UnitQuestions& unit) {
    WritePlan plan;
    const auto stopped = [&plan, &unit] {
        if (!unit.unanswered()) return false;
        plan.goOn = false;
        plan.unanswered = true;
        return true;
    };
    plan.goOn = serverAddressAccepted(controls, prompts, unit);
    // This runs after the server check, whatever its result, and before manDownAccepted reads the
    // man-down boxes.
    editor.coupleManDown();
    if (stopped()) return plan;
    plan.goOn = plan.goOn && manDownAccepted(controls, prompts, unit);
    if (stopped()) return plan;
    plan.goOn = plan.goOn && areaTrackingAccepted(editor, controls, prompts, unit);
    if (stopped() || !plan.goOn) return plan;

    const QString wanted = controls.text(QStringLiteral("edtPinCode"));
    // Without exactly four characters in the PIN box, no PIN is read or asked about.
    if (wanted.size() != kPinLength) return plan;
    QString current;
    const bool read = unit.readPin(current);
    if (stopped()) return plan;
    // The unit answered but gave no PIN, so the user chooses whether the wanted one is written.
    if (!read) return askUnreadablePin(prompts, wanted);
    if (current == wanted) return plan;
    return planOfPinAnswer(prompts.ask(PromptKind::Information, formatText(kPinQuestion, {current, wanted}),
                                       PromptButtons::YesNoCancel, QuestionId::ReplacePin));
}

WritePlan settleReplacementPin(Prompts& prompts, UnitQuestions& unit, const QString& pin, bool askWhenOther) {
    WritePlan plan;
    QString current;
    if (unit.readPin(current)) {
        plan.writePin = current != pin;
        // A matching PIN needs no write. A different one is written without asking unless
        // askWhenOther is set.
        if (!plan.writePin || !askWhenOther) return plan;
        return planOfPinAnswer(prompts.ask(PromptKind::Information, formatText(kNewPinQuestion, {pin}),
                                           PromptButtons::YesNoCancel, QuestionId::ReplacePin));
    }
    if (unit.unanswered()) {
        plan.goOn = false;
        plan.unanswered = true;
        return plan;
    }
    // The unit answered, but not with its PIN: whether this one goes is the user's call.
    return askUnreadablePin(prompts, pin);
}

}  // namespace orvo
