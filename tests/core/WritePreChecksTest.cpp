// The questions before a write, on the headless editor with a scripted unit.

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "form/WritePreChecks.h"
#include "texts/StringTable.h"

using namespace orvo;
using namespace orvo::test;

namespace {

// A unit that answers from fields the test sets, counting every question. Once `asked` reaches
// `silentFrom`, it answers nothing.
struct ScriptedUnit : UnitQuestions {
    bool serverText = true;
    bool manDown = true;
    bool areaTracking = true;
    bool pinReadable = true;
    QString pin = QStringLiteral("1234");
    int pinReads = 0;
    int silentFrom = 99;  // the question (counted from 1) from which the unit answers nothing
    // Raised by every capability question and every PIN read, whether answered or not.
    int asked = 0;

    // Without an answer a question reads as the answer that asks nothing, as LinkQuestions has it.
    bool supportsServerText() override { return answers() ? serverText : true; }
    bool supportsManDown() override { return answers() ? manDown : true; }
    bool supportsAreaTracking() override { return answers() ? areaTracking : true; }
    // Counts the read even when the unit is silent. When the PIN is unreadable, it returns false
    // and leaves `out` untouched.
    bool readPin(QString& out) override {
        ++pinReads;
        if (!answers()) return false;
        if (pinReadable) out = pin;
        return pinReadable;
    }
    // Stays true from the first silent question on, because `asked` only grows.
    bool unanswered() const override { return asked >= silentFrom; }

private:
    // Increments before comparing. With silentFrom 2, the first question sees asked 1 and is
    // answered; the second sees asked 2, goes unanswered, and unanswered() is true from then on.
    bool answers() { return ++asked < silentFrom; }
};

QStringList shownTexts(const ScriptedPrompts& prompts) {
    QStringList texts;
    for (const auto& shown : prompts.shown()) texts << shown.text;
    return texts;
}

}  // namespace

// In "ABAxC", only A has both a number and protocol code 1: B is voice and C has no number. A
// appears twice, which gives 2. With group code 0 the count falls to 0, so counting depends on
// that group selection.
TEST(WritePreChecks, RouteTrackingCountsEveryLetterWithANumberAndSmsProtocol) {
    HeadlessEditor h;
    h.selectCode("cbbxAlarmTypeGroup_9", 3);
    h.form.setText("edtSequence_2", "ABAxC");
    h.form.setText("edtTele_A", "0301");
    h.selectCode("cbbxProtocol_A", 1);
    h.form.setText("edtTele_B", "0302");
    h.selectCode("cbbxProtocol_B", 0);  // voice
    h.selectCode("cbbxProtocol_C", 1);  // no number
    EXPECT_EQ(countRouteTrackingNumbers(h.editor, h.form), 2);
    h.selectCode("cbbxAlarmTypeGroup_9", 0);
    EXPECT_EQ(countRouteTrackingNumbers(h.editor, h.form), 0);
}

TEST(WritePreChecks, QuestionsComeOnlyWhereTheUnitLacksWhatIsUsed) {
    struct Case {
        const char* name;
        const char* server;  // GPRS on with this address
        bool manDownOn;
        bool unitHasServerText;
        bool unitHasManDown;
        QList<int> questions;
    };
    const Case cases[] = {
        {"dotted address, old unit", "10.0.0.1", false, false, true, {}},
        {"host name, old unit", "alarm.example.net", false, false, true, {15213}},
        {"host name, new unit", "alarm.example.net", false, true, true, {}},
        {"man down on a unit without", "", true, true, false, {15214}},
        {"both", "alarm.example.net", true, false, false, {15213, 15214}},
    };
    for (const Case& c : cases) {
        HeadlessEditor h;
        // GPRS is switched on only for cases with an address; the empty address is the
        // man-down-only case.
        h.form.setChecked("cbGPRSActive", QString(c.server) != "");
        h.form.setText("edtGPRSServerAddress", c.server);
        h.form.setChecked("cbMdSensorActive", c.manDownOn);
        ScriptedUnit unit;
        unit.serverText = c.unitHasServerText;
        unit.manDown = c.unitHasManDown;
        // One Yes is queued per expected question, so every question shown is answered and the
        // checks go on.
        for (int i = 0; i < c.questions.size(); ++i) h.prompts.queueAnswer(PromptAnswer::Yes);
        const WritePlan plan = checkBeforeWrite(h.editor, h.form, h.prompts, unit);
        QStringList expected;
        for (int id : c.questions) expected << lookupText(id);
        EXPECT_EQ(shownTexts(h.prompts), expected) << c.name;
        EXPECT_TRUE(plan.goOn) << c.name;
        // The man-down boxes are coupled whatever was asked.
        EXPECT_EQ(h.form.isChecked("cbAlarmTypeActivation_B"), c.manDownOn) << c.name;
    }
}

// The PIN in the field differs, so the PIN would otherwise be asked about. A read count of 0 shows
// that No to the man-down question ends the checks before the PIN is read.
TEST(WritePreChecks, NoEndsTheChecksBeforeThePinIsRead) {
    HeadlessEditor h;
    h.form.setChecked("cbMdSensorActive", true);
    h.form.setText("edtPinCode", "9999");
    ScriptedUnit unit;
    unit.manDown = false;
    h.prompts.queueAnswer(PromptAnswer::No);
    EXPECT_FALSE(checkBeforeWrite(h.editor, h.form, h.prompts, unit).goOn);
    EXPECT_EQ(unit.pinReads, 0);
}

// The PIN is asked about when it differs from the unit's, and when the unit's cannot be read:
// then the answer decides, and Cancel writes nothing.
TEST(WritePreChecks, ThePinIsOfferedWhenItDiffersOrTheUnitsCannotBeRead) {
    struct Case {
        const char* name;
        const char* field;
        bool readable;
        PromptAnswer answer;
        int question;  // 0: none
        bool goOn;
        bool writePin;
    };
    // A three-digit field is never offered, whether the unit's PIN is readable or not.
    const Case cases[] = {
        {"yes", "9999", true, PromptAnswer::Yes, 15211, true, true},
        {"no", "9999", true, PromptAnswer::No, 15211, true, false},
        {"cancel", "9999", true, PromptAnswer::Cancel, 15211, false, false},
        {"same PIN", "1234", true, PromptAnswer::Yes, 0, true, false},
        {"three digits", "999", true, PromptAnswer::Yes, 0, true, false},
        {"unreadable, yes", "9999", false, PromptAnswer::Yes, 20705, true, true},
        {"unreadable, no", "9999", false, PromptAnswer::No, 20705, true, false},
        {"unreadable, cancel", "9999", false, PromptAnswer::Cancel, 20705, false, false},
        {"unreadable, three digits", "999", false, PromptAnswer::Yes, 0, true, false},
    };
    for (const Case& c : cases) {
        HeadlessEditor h;
        h.form.setText("edtPinCode", c.field);
        ScriptedUnit unit;
        unit.pinReadable = c.readable;
        // One answer is queued even in cases that expect no question; it is then simply left
        // unused.
        h.prompts.queueAnswer(c.answer);
        const WritePlan plan = checkBeforeWrite(h.editor, h.form, h.prompts, unit);
        EXPECT_EQ(plan.goOn, c.goOn) << c.name;
        EXPECT_EQ(plan.writePin, c.writePin) << c.name;
        // Stops the case here when the count is wrong, so first() below is only read when exactly
        // one prompt exists.
        ASSERT_EQ(h.prompts.shown().size(), c.question ? 1 : 0) << c.name;
        // The PIN question is formatted with the unit's PIN ("1234") first and the field's PIN
        // second.
        if (c.question == 15211)
            EXPECT_EQ(h.prompts.shown().first().text, formatText(15211, {QString("1234"), QString(c.field)}));
        if (c.question == 20705) {
            EXPECT_EQ(h.prompts.shown().first().text, formatText(20705, {QString(c.field)})) << c.name;
            EXPECT_EQ(h.prompts.shown().first().buttons, PromptButtons::YesNoCancel);
        }
    }
}

// A unit that stops answering ends the checks at the question it left unanswered: nothing is
// asked about what it may lack, the unreadable PIN included, and nothing is written.
TEST(WritePreChecks, AnUnansweredQuestionEndsTheChecksWithoutAskingTheUser) {
    // The form uses a server host name, man down, route tracking, area tracking and a differing
    // PIN, so each of the four unit questions would be asked. Each pass silences the unit from the
    // next question on.
    for (int silentFrom = 1; silentFrom <= 4; ++silentFrom) {
        HeadlessEditor h;
        h.form.setChecked("cbGPRSActive", true);
        h.form.setText("edtGPRSServerAddress", "alarm.example.net");
        h.form.setChecked("cbMdSensorActive", true);
        h.selectCode("cbbxAlarmTypeGroup_9", 3);
        h.form.setText("edtSequence_2", "A");
        h.form.setText("edtTele_A", "0301");
        h.selectCode("cbbxProtocol_A", 1);
        h.selectCode("cbbxAreaTrackingAlarmInOut", 1);
        h.form.setText("edtAreaTrackingCentrepoint", "N52.5_E13.4");
        h.form.setText("edtAreaTrackingRadius", "100");
        h.form.setText("edtAreaTrackingInterval", "10");
        h.form.setText("edtPinCode", "9999");
        ScriptedUnit unit;
        unit.silentFrom = silentFrom;
        // No answers are queued; a prompt shown here would be a question the test does not allow.
        const WritePlan plan = checkBeforeWrite(h.editor, h.form, h.prompts, unit);
        EXPECT_FALSE(plan.goOn) << silentFrom;
        EXPECT_TRUE(plan.unanswered) << silentFrom;
        EXPECT_TRUE(shownTexts(h.prompts).isEmpty()) << silentFrom << ": " << shownTexts(h.prompts).join("|").toStdString();
        // Equality shows that the checks stop at the first unanswered question and ask the unit
        // nothing more.
        EXPECT_EQ(unit.asked, silentFrom) << silentFrom;
    }
}
