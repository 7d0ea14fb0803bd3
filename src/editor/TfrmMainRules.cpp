// The widgets' signals that run the rules between controls.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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
                QWidget* target = controls_->widget(focusTarget);
                if (!target) return;
                target->setFocus(Qt::OtherFocusReason);
                // A masked box takes typing from its first position, as after Tab; at its end the
                // digits typed would find no place and be dropped.
                if (auto* edit = qobject_cast<QLineEdit*>(target); edit && !edit->inputMask().isEmpty())
                    edit->setCursorPosition(0);
            });
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            // Only the user's pick; the editor's own selections are followed by its post-load rules.
            connect(list, &QComboBox::activated, this, [this, name] { editor_->listPicked(name); });
        }
    }
}

}  // namespace orvo
