// The widgets' signals that run the rules between controls.

#include <QCheckBox>
#include <QComboBox>

#include "editor/TfrmMain.h"
#include "editor/WidgetControls.h"
#include "form/ConfigurationEditor.h"
#include "form/ControlCatalogue.h"

namespace orvo {

void TfrmMain::connectRules() {
    for (const ControlEntry& item : controlCatalogue()) {
        QWidget* widget = controls_->widget(item.name);
        const QString name = item.name;
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // Every state change counts, the editor's own included; the box has the focus only
            // when the user changed it.
            connect(box, &QCheckBox::toggled, this, [this, box, name] {
                const QString focusTarget = editor_->checkBoxChanged(name, box->hasFocus());
                if (QWidget* target = controls_->widget(focusTarget)) target->setFocus(Qt::OtherFocusReason);
            });
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            // Only the user's pick; the editor's own selections are followed by its post-load rules.
            connect(list, &QComboBox::activated, this, [this, name] { editor_->listPicked(name); });
        }
    }
}

}  // namespace orvo
