#pragma once
// The editor's controls on the window's widgets, found by objectName: line edits (masked ones
// read and set through the rule texts), combo boxes, check boxes, captions of labels, buttons,
// group boxes, pages and menu entries.

#include <QHash>  // std::hash<QString> for the map below
#include <QPointer>
#include <memory>
#include <unordered_map>

#include "editor/ComboChoiceList.h"
#include "form/ControlCatalogue.h"
#include "form/Controls.h"

class QAction;
class QMenu;
class QTabWidget;
class QWidget;

namespace orvo {

class WidgetControls : public Controls {
public:
    // Finds every control of the catalogue below `window` (widgets and menu actions); the pages
    // are the tabs of `pages`. Names without a widget are left out, so hasControl tells.
    WidgetControls(QWidget& window, QTabWidget& pages);
    ~WidgetControls() override;

    bool hasControl(const QString& name) const override;

    QString text(const QString& name) const override;
    void setText(const QString& name, const QString& text) override;

    bool isChecked(const QString& name) const override;
    void setChecked(const QString& name, bool checked) override;

    int selectedPosition(const QString& name) const override;
    void selectPosition(const QString& name, int position) override;
    ChoiceList* choiceList(const QString& name) override;

    bool isEnabled(const QString& name) const override;
    void setEnabled(const QString& name, bool enabled) override;
    // The control's own flag: a control inside a hidden group or on another page still counts
    // as visible unless it was hidden itself. A hidden menu entry leaves its menu but keeps its
    // enabled state and shortcut (Qt would disable a hidden action).
    bool isVisible(const QString& name) const override;
    void setVisible(const QString& name, bool visible) override;

    // The widget of a control (nullptr for menu entries and unknown names).
    QWidget* widget(const QString& name) const;
    // The action of a menu entry (nullptr for everything else).
    QAction* action(const QString& name) const;

private:
    struct Entry {
        ControlKind kind;
        QPointer<QWidget> widget;
        QPointer<QAction> action;
        QPointer<QMenu> menu;  // menu entries: the menu they belong to
        size_t catalogueIndex = 0;
        std::unique_ptr<ComboChoiceList> list;
    };

    const Entry* find(const QString& name) const;
    int pageIndex(const Entry& entry) const;
    void showInMenu(const Entry& entry);

    QTabWidget& pages_;
    std::unordered_map<QString, Entry> entries_;
};

}  // namespace orvo
