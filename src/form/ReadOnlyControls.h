#pragma once
// The controls as a rule may read them, with every change left out: collect can then be tried on
// the editor's controls without touching what they show.

#include "form/Controls.h"

namespace orvo {

class ReadOnlyControls : public Controls {
public:
    explicit ReadOnlyControls(const Controls& controls) : controls_(controls) {}

    bool hasControl(const QString& name) const override { return controls_.hasControl(name); }
    QString text(const QString& name) const override { return controls_.text(name); }
    void setText(const QString&, const QString&) override {}
    bool isChecked(const QString& name) const override { return controls_.isChecked(name); }
    void setChecked(const QString&, bool) override {}
    int selectedPosition(const QString& name) const override { return controls_.selectedPosition(name); }
    void selectPosition(const QString&, int) override {}
    ChoiceList* choiceList(const QString&) override { return nullptr; }
    bool isEnabled(const QString& name) const override { return controls_.isEnabled(name); }
    void setEnabled(const QString&, bool) override {}
    bool isVisible(const QString& name) const override { return controls_.isVisible(name); }
    void setVisible(const QString&, bool) override {}

private:
    const Controls& controls_;
};

}  // namespace orvo
