#pragma once
// The editor's controls as the configuration rules see them: by name (the objectName of the
// window's widget, e.g. "edtRadioPos_0", "cbbxProtocol_A"). The editor window implements it on
// its widgets, the headless form on plain values; one set of rules serves both.

#include <QString>

namespace orvo {

class ChoiceList;

class Controls {
public:
    virtual ~Controls() = default;

    // Whether a control of that name exists; every other call on an unknown name is a no-op
    // returning an empty value, so a misspelt name shows up in tests, never as a crash.
    virtual bool hasControl(const QString& name) const = 0;

    // Edits and masked edits.
    virtual QString text(const QString& name) const = 0;
    virtual void setText(const QString& name, const QString& text) = 0;

    // Check boxes.
    virtual bool isChecked(const QString& name) const = 0;
    virtual void setChecked(const QString& name, bool checked) = 0;

    // Drop-down lists: the selected position, -1 for none. The codes beside the entries are
    // kept by the rules, not by the controls.
    virtual int selectedPosition(const QString& name) const = 0;
    virtual void selectPosition(const QString& name, int position) = 0;
    // The list itself, for filling it from the value lists; nullptr for an unknown name.
    virtual ChoiceList* choiceList(const QString& name) = 0;

    virtual bool isEnabled(const QString& name) const = 0;
    virtual void setEnabled(const QString& name, bool enabled) = 0;
    virtual bool isVisible(const QString& name) const = 0;
    virtual void setVisible(const QString& name, bool visible) = 0;
};

}  // namespace orvo
