#pragma once
// Every message box of the program goes through this seam: the window shows a real box, the
// tests script the answers, the command line prints the text and answers from its flags.

#include <QString>

namespace orvo {

enum class PromptKind { Error, Warning, Information, Confirmation };
// YesNoDefaultNo: a question whose Yes destroys or risks something (a factory reset, a write the
// unit cannot carry out); Enter and Escape answer No.
enum class PromptButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class PromptAnswer { Ok, Yes, No, Cancel };

// What a question asks, whatever its wording: whoever answers without a person reading it
// (orvo's --yes and --write-pin, a series replaying its first unit's answers) goes by this.
// A message with OK alone is no question and has None.
enum class QuestionId {
    None,
    ServerTextUnsupported,   // the unit knows no server name; write all the same?
    ManDownUnsupported,      // the unit knows no man-down alarm; write all the same?
    AreaTrackingUnsupported, // the unit knows no area tracking; write all the same?
    TooManyRouteNumbers,     // more route-tracking numbers than the unit serves; write all the same?
    ReplacePin,              // the unit has another PIN: write this one?
    PinUnreadable,           // the unit's PIN cannot be read: write this one?
    WriteWithoutBackup,      // the unit could not be backed up: write all the same?
    WriteUnitAgain,          // a series meets a unit it has written: write it again?
    SaveChanges,             // the configuration is changed: save it first?
    ReplaceFile,             // the file exists: replace it?
    RebootUnit,              // restart the unit?
    FactoryReset,            // reset the unit to its factory settings?
    DeletePassword,          // delete the password?
    KeepDuplicatePassword,   // the password is taken already: keep it all the same?
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows the text modally and returns the button pressed; a question says what it asks.
    virtual PromptAnswer ask(PromptKind kind, const QString& text, PromptButtons buttons,
                             QuestionId question = QuestionId::None) = 0;
};

// For work nobody watches (a conversion without a window): a box would have no one to answer
// it, so each gets its safe answer, OK or No.
class UnwatchedPrompts : public Prompts {
public:
    PromptAnswer ask(PromptKind, const QString&, PromptButtons buttons, QuestionId = QuestionId::None) override {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    }
};

}  // namespace orvo
