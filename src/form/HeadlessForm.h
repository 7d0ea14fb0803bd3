#pragma once
// The editor's controls held as plain values: texts, check states, lists with their selection,
// enabled and visible flags. The command line, quick programming and the tests run the
// configuration rules on it without a window. It is built from the control catalogue, so it has
// exactly the window's controls with the window's initial state.

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "form/ControlCatalogue.h"
#include "form/Controls.h"
#include "form/PlainChoiceList.h"

namespace orvo {

class HeadlessForm : public Controls {
public:
    // Every control of the editor's catalogue, in its initial state; no other name exists.
    HeadlessForm();

    bool hasControl(const QString& name) const override;

    // An edit's maximum length limits what the user types, not what the program sets: a stored
    // value is shown whole, so it is never cut short on its way back.
    QString text(const QString& name) const override;
    void setText(const QString& name, const QString& text) override;

    bool isChecked(const QString& name) const override;
    void setChecked(const QString& name, bool checked) override;

    int selectedPosition(const QString& name) const override;
    void selectPosition(const QString& name, int position) override;
    ChoiceList* choiceList(const QString& name) override;

    bool isEnabled(const QString& name) const override;
    void setEnabled(const QString& name, bool enabled) override;
    bool isVisible(const QString& name) const override;
    void setVisible(const QString& name, bool visible) override;

    // The entries of a list (empty for a name that is no list).
    QStringList entries(const QString& name) const;

private:
    struct Control {
        ControlKind kind = ControlKind::Label;
        QString text;
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        PlainChoiceList list;  // lists only
    };

    struct FromCatalogue {};
    explicit HeadlessForm(FromCatalogue);
    static void add(const ControlEntry& item, Control& control);
    Control* find(const QString& name);
    const Control* find(const QString& name) const;

    // The controls in catalogue order, never added to or removed after the form is made, so a
    // list handed out by choiceList() stays where it is, and a copy of a form is a copy of the
    // values alone; the positions by name are shared by every form.
    std::vector<Control> controls_;
    std::shared_ptr<const std::unordered_map<QString, size_t, ControlNameHash>> positions_;
};

}  // namespace orvo
