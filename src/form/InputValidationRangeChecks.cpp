/*
 * Builds the table of range checks for numeric boxes and judges a box's text against one rule.
 * Checks on change run while the user types and carry a reset text for when they fail. Checks on
 * exit run when the box is left and send the focus back. Many boxes have both kinds of check: the
 * change check tests only what can hold part way through typing, and the exit check then tests the
 * full range. rangeCheck reads the text as a number, passing 0 as the fallback, and fills the
 * verdict from the rule.
 */
#include "form/InputValidationRangeChecks.h"

#include <initializer_list>

#include "form/ControlFamilies.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// Turns Latin-1 C strings into a list, used for the bounds and box names below.
QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list.append(QString::fromLatin1(item));
    return list;
}

enum class Focus { Stays, ToBox };
enum class EmptyBox { Checked, Accepted };

// The focus stays where the user sent it unless ToBox is given. The bounds are only the texts the
// message names; the test itself uses lowest and highest.
RangeCheckRule changeCheck(const char* handler, qint64 lowest, qint64 highest, QStringList bounds,
                           const char* resetText, QStringList boxes, Focus focus = Focus::Stays) {
    RangeCheckRule rule;
    rule.handler = QString::fromLatin1(handler);
    rule.moment = CheckMoment::OnChange;
    rule.lowest = lowest;
    rule.highest = highest;
    rule.bounds = std::move(bounds);
    rule.resetText = QString::fromLatin1(resetText);
    rule.focusesBox = focus == Focus::ToBox;
    rule.boxes = std::move(boxes);
    return rule;
}

// The box keeps its text and takes the focus back.
RangeCheckRule exitCheck(const char* handler, qint64 lowest, qint64 highest, QStringList bounds, QStringList boxes,
                         EmptyBox empty = EmptyBox::Checked) {
    // With Accepted, rangeCheck passes an empty box at once instead of reading it as a number.
    RangeCheckRule rule;
    rule.handler = QString::fromLatin1(handler);
    rule.moment = CheckMoment::OnExit;
    rule.lowest = lowest;
    rule.highest = highest;
    rule.skipsEmptyBox = empty == EmptyBox::Accepted;
    rule.bounds = std::move(bounds);
    rule.focusesBox = true;
    rule.boxes = std::move(boxes);
    return rule;
}

// 0 is allowed besides 20 to 65534.
RangeCheckRule withZeroAllowed(RangeCheckRule rule) {
    // Swaps in the three-bound message and fills its bounds, so a rule built with empty bounds
    // still names 0, 20 and 65534.
    rule.messageId = kRangeWithZeroMessageId;
    rule.bounds = texts({"0", "20", "65534"});
    return rule;
}

// The checks on change let every text through that a reset sets ("", "1", "20", "90", "120"),
// so a reset never leads to a second message. Where a check on change tests no lower bound, its
// message still names the bounds finally required: a value is typed digit by digit.
std::vector<RangeCheckRule> buildRules() {
    // Typing 250 into edtTimeToWaitForAnswer passes through "2", which is below 20. That is why
    // its change check has no lower bound and only its exit check tests 20 to 300. Likewise, 5 in
    // edtGPRSReconnectionInterval passes the change check (0 to 86400) and is refused only on exit
    // (120 to 86400).
    const qint64 none = kNoLowerBound;
    std::vector<RangeCheckRule> rules{
        changeCheck("edtCheck_0_to_254_Value", 0, 254, texts({"0", "254"}), "",
                    texts({"edtPreCallSignalDuration", "edtRadioTestAlarmInterval"})),
        changeCheck("edtCheck_1_to_5_Value", 0, 5, texts({"1", "5"}), "1", texts({"edtRepeatSecuence"})),
        changeCheck("edtCheck_0_to_255_Value", 0, 255, texts({"0", "255"}), "",
                    familyMembers("edtCallAttempts_", kCallSuffixes)),
        changeCheck("edtCheck_0_to_65534_Value", 0, 65534, texts({"0", "65534"}), "", texts({"edtGPSSleepTime"})),
        changeCheck("edtCheck_0_to_1092_Value", 0, 1092, texts({"0", "1092"}), "",
                    texts({"edtPassiveAlarmInterval", "edtTestAlarmInterval"})),
        changeCheck("edtCheck_20_to_300_Value", none, 300, texts({"20", "300"}), "20",
                    texts({"edtTimeToWaitForAnswer"})),
        changeCheck("edtCheck_10_to_60_Value", none, 60, texts({"10", "60"}), "", texts({"edtWaitBetweenEvents"})),
        changeCheck("edtCheck_0_to_5_Value", 0, 5, texts({"0", "5"}), "", texts({"edtCancelAlarmFromButton"})),
        changeCheck("edtCheck_0_to_65535_Value", 0, 65535, texts({"0", "65535"}), "", texts({"edtGPRSPort"})),
        changeCheck("edtCheck_0_to_86400_Value", 0, 86400, texts({"120", "86400"}), "120",
                    texts({"edtGPRSReconnectionInterval"})),
        changeCheck("edtCheck_120_to_65534_Value", 0, 65534, texts({"120", "65534"}), "120",
                    texts({"edtMaxGPSSearchTime"})),
        changeCheck("edtCheck_0_to_90_Value", 0, 90, texts({"0", "90"}), "90", texts({"edtMdAngle"})),
        changeCheck("edtCheck_1_to_65534_Value", none, 65534, texts({"1", "65534"}), "",
                    texts({"edtMdNoAlarmDuration", "edtMdPreAlarmDuration"}), Focus::ToBox),
        changeCheck("edtCheck_1_to_65535_Value", none, 65535, texts({"1", "65535"}), "",
                    texts({"edtAreaTrackingInterval"}), Focus::ToBox),
        changeCheck("edtCheck_20_to_999_Value", none, 999, texts({"20", "999"}), "", texts({"edtMdMotionSensitivity"}),
                    Focus::ToBox),
        changeCheck("edtCheck_1_to_9999_Value", none, 9999, texts({"1", "9999"}), "", texts({"edtAreaTrackingRadius"}),
                    Focus::ToBox),
        changeCheck("edtCheck_25_to_75_Value", none, 75, texts({"25", "75"}), "", texts({"edtDisplayContrast"})),
        withZeroAllowed(changeCheck("edtLostGsmBeepToneIntervalChange", 0, 65534, {}, "",
                                    texts({"edtLostGsmBeepToneInterval"}))),

        exitCheck("edtCheck_20_to_300_Value_OnExit", 20, 300, texts({"20", "300"}), texts({"edtTimeToWaitForAnswer"})),
        exitCheck("edtCheck_10_to_60_Value_OnExit", 10, 60, texts({"10", "60"}), texts({"edtWaitBetweenEvents"})),
        exitCheck("edtCheck_120_to_86400_Value_OnExit", 120, 86400, texts({"120", "86400"}),
                  texts({"edtGPRSReconnectionInterval"})),
        exitCheck("edtCheck_120_to_65534_Value_OnExit", 120, 65534, texts({"120", "65534"}),
                  texts({"edtMaxGPSSearchTime"})),
        exitCheck("edtCheck_1_to_65534_Value_OnExit", 1, 65534, texts({"1", "65534"}),
                  texts({"edtMdNoAlarmDuration", "edtMdPreAlarmDuration"})),
        exitCheck("edtCheck_20_to_999_Value_OnExit", 20, 999, texts({"20", "999"}), texts({"edtMdMotionSensitivity"})),
        exitCheck("edtCheck_25_to_75_Value_OnExit", 25, 75, texts({"25", "75"}), texts({"edtDisplayContrast"}),
                  EmptyBox::Accepted),
        exitCheck("edtCheck_1_to_65535_Value_OnExit", 1, 65535, texts({"1", "65535"}),
                  texts({"edtAreaTrackingInterval"}), EmptyBox::Accepted),
        exitCheck("edtCheck_1_to_9999_Value_OnExit", 1, 9999, texts({"1", "9999"}), texts({"edtAreaTrackingRadius"}),
                  EmptyBox::Accepted),
    };

    // Refused: 1 to 19 and above 65534.
    RangeCheckRule beepTone = withZeroAllowed(exitCheck("edtCheck_0_and_20_to_65534_ValueOnExit", none, 65534, {},
                                                        texts({"edtLostGsmBeepToneInterval"})));
    // The gap is tested on its own, so values inside the overall range can still be refused. For
    // this box, 0 passes, 7 falls in the gap and is refused, 20 passes, and 65535 is refused as
    // above the highest.
    beepTone.gapLowest = 1;
    beepTone.gapHighest = 19;
    rules.push_back(beepTone);

    // A repeat count below 1 becomes 1, and the focus goes where the user sent it.
    RangeCheckRule repeat =
        exitCheck("edtValidate_1_to_5_OnExit", 1, 5, texts({"1", "5"}), texts({"edtRepeatSecuence"}));
    // This is the same reset text as the change check on this box, so a count of 0 gets "1" as its
    // new text rather than a message that sends the user back.
    repeat.resetText = QStringLiteral("1");
    repeat.focusesBox = false;
    rules.push_back(repeat);
    return rules;
}

bool isRefused(const RangeCheckRule& rule, qint64 value) {
    const bool inGap = value >= rule.gapLowest && value <= rule.gapHighest;
    return value < rule.lowest || value > rule.highest || inGap;
}

}  // namespace

const std::vector<RangeCheckRule>& rangeCheckRules() {
    // This is built on the first call only.
    static const std::vector<RangeCheckRule> rules = buildRules();
    return rules;
}

CheckVerdict rangeCheck(const RangeCheckRule& rule, const QString& text) {
    CheckVerdict verdict;
    // An empty edtDisplayContrast passes here; without skipsEmptyBox, an empty box would be judged
    // as whatever readBoxNumber returns with its fallback of 0.
    if (rule.skipsEmptyBox && text.isEmpty()) return verdict;
    if (!isRefused(rule, readBoxNumber(text, 0))) return verdict;
    const QStringList& b = rule.bounds;
    verdict.failed = true;
    // QStringList::value gives an empty string for a missing index, so two-bound rules pass an
    // empty third argument.
    verdict.message = formatText(rule.messageId, {b.value(0), b.value(1), b.value(2)});
    // The reset text is empty unless the rule sets one, as for "1", "20", "90" or "120".
    verdict.newText = rule.resetText;
    verdict.focusesBox = rule.focusesBox;
    return verdict;
}

}  // namespace orvo
