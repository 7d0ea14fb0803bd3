#pragma once
// Fields set by name as a person sets them in the editor: a text typed into its box, a check box
// ticked, a list entry picked (by its text or its code), each through the controls with the
// editor's own key filters, text filters, range and format checks, and the rules that follow a
// click or a pick. A value a check refuses changes nothing and comes back with the editor's
// message. Works on the headless form and on the editor window alike.

#include <QString>
#include <optional>
#include <vector>

namespace orvo {

class ConfigurationEditor;
class Controls;
struct EditorField;

struct FieldRefusal {
    QString field;
    QString message;
};

class FieldSetter {
public:
    FieldSetter(Controls& controls, ConfigurationEditor& editor) : controls_(controls), editor_(editor) {}

    // Sets the field; a refusal leaves every control of the field as it was. A value equal to the
    // one shown changes nothing and is never refused.
    std::optional<FieldRefusal> set(const QString& name, const QString& value);
    // After the last field: a control that the view hides is never set, but the value asked of it
    // may have come about by the rules (the man-down sensor sets its hidden activation); any other
    // is refused now.
    std::optional<FieldRefusal> finish();

private:
    struct Change {
        QString control;
        QString text;       // edits
        bool checked = false;
        int position = -1;  // lists
    };
    struct HiddenWish {
        QString field;
        QString control;
        QString value;
    };

    // The change that shows `value` in `control`, or the editor's message why not.
    std::optional<QString> prepare(const QString& control, const QString& value, Change& change) const;
    std::optional<QString> prepareText(const QString& control, QString value, Change& change) const;
    std::optional<QString> prepareList(const QString& control, const QString& value, Change& change) const;
    void carryOut(const Change& change);
    bool isShown(const QString& control) const;

    Controls& controls_;
    ConfigurationEditor& editor_;
    std::vector<HiddenWish> hidden_;
};

// The message for a record collect could not encode, named by its field.
FieldRefusal encodingRefusal(const QString& control, const QString& reason);

}  // namespace orvo
