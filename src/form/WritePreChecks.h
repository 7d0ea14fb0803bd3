#pragma once
// The questions before a configuration is written to a unit: what the unit supports against
// what the configuration uses, the route-tracking numbers and the SIM PIN. The editor window
// and `orvo write` run the same checks; the unit is asked through UnitQuestions.

#include <QString>

namespace orvo {

class ConfigurationEditor;
class Controls;
class Prompts;
enum class PromptAnswer;

// What the checks ask the connected unit. Each call is one exchange of its own.
class UnitQuestions {
public:
    virtual ~UnitQuestions() = default;
    virtual bool supportsServerText() = 0;   // true when no unit answers
    virtual bool supportsManDown() = 0;      // false when no unit answers
    virtual bool supportsAreaTracking() = 0; // true when no unit answers
    // The unit's current SIM PIN; false when it could not be read.
    virtual bool readPin(QString& pin) = 0;
    // A question got no answer at all from a unit that is there (it stopped answering): what
    // it supports is not known, so the checks end without asking the user anything more.
    virtual bool unanswered() const { return false; }
};

struct WritePlan {
    bool goOn = true;       // false: a question was answered No or Cancel; nothing is written
    bool writePin = false;  // the PIN block goes to the unit
    bool unanswered = false;  // the unit did not answer a question; nothing is written
};

// The places of the route-tracking sequence whose call number has a telephone number and the
// protocol of code 1; a letter given twice counts twice.
int countRouteTrackingNumbers(const ConfigurationEditor& editor, const Controls& controls);

// The questions about what the unit supports (server text, man down, area tracking and the
// route-tracking numbers), without the man-down coupling and without the PIN; false when one
// was answered No, or the unit did not answer (unit.unanswered()). For quick programming,
// whose controls come straight from a file.
bool unitSupportAccepted(ConfigurationEditor& editor, Controls& controls, Prompts& prompts, UnitQuestions& unit);

// The answer to a PIN question (Yes, No, Cancel): Yes writes the PIN, No leaves the unit's,
// Cancel writes nothing.
WritePlan planOfPinAnswer(PromptAnswer answer);

// The question when the unit's PIN could not be read but `pin` is to be written: Yes writes it,
// No leaves the unit's, Cancel writes nothing.
QString unreadablePinQuestion(const QString& pin);
// Asks it; the plan says whether the PIN is written, or that nothing is.
WritePlan askUnreadablePin(Prompts& prompts, const QString& pin);

// When `pin` replaces the configuration's PIN (quick programming's PIN box, a table row's PIN,
// orvo's --pin): nothing is asked when the unit holds it already; another PIN of the unit is
// replaced without a question unless `askWhenOther`; a PIN that cannot be read makes the
// unreadable-PIN question decide. A unit that stops answering ends it (plan.unanswered).
WritePlan settleReplacementPin(Prompts& prompts, UnitQuestions& unit, const QString& pin, bool askWhenOther);

// Runs the checks in their order, asking through `prompts`; couples the man-down boxes on the
// way, whatever the answers. When the configuration holds a PIN of four characters and the
// unit's cannot be read, the unreadable-PIN question decides (nothing is written silently
// without it). A question the unit leaves unanswered ends the checks (plan.unanswered).
WritePlan checkBeforeWrite(ConfigurationEditor& editor, Controls& controls, Prompts& prompts, UnitQuestions& unit);

}  // namespace orvo
