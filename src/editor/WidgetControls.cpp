#include "editor/WidgetControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "editor/EditText.h"

namespace orvo {
namespace {

// Qt marks a widget hidden until its window is shown; only an explicit hide is the control's own.
bool ownVisibility(const QWidget& widget) {
    return !(widget.testAttribute(Qt::WA_WState_ExplicitShowHide) && widget.testAttribute(Qt::WA_WState_Hidden));
}

// The window's objects by name, gathered in one walk: a search of the whole window for each of
// the catalogue's controls would take long. A name that objects of the asked kind share is left
// to findChild, so the one found is always the one it finds.
class ObjectsByName {
public:
    explicit ObjectsByName(QWidget& window) : window_(window) {
        for (QObject* object : window.findChildren<QObject*>()) objects_[object->objectName()].append(object);
    }

    template <typename T>
    T* find(const QString& name) const {
        T* found = nullptr;
        for (QObject* object : objects_.value(name)) {
            T* candidate = qobject_cast<T*>(object);
            if (!candidate) continue;
            if (found) return window_.findChild<T*>(name);
            found = candidate;
        }
        return found;
    }

private:
    QWidget& window_;
    QHash<QString, QList<QObject*>> objects_;
};

}  // namespace

WidgetControls::WidgetControls(QWidget& window, QTabWidget& pages) : pages_(pages) {
    const ObjectsByName byName(window);
    const auto& catalogue = controlCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const ControlEntry& item = catalogue[i];
        Entry entry;
        entry.kind = item.kind;
        entry.catalogueIndex = i;
        if (isMenuEntry(item.kind)) {
            entry.action = byName.find<QAction>(item.name);
            if (!entry.action) continue;
            if (isInMenu(item.kind)) {
                entry.menu = byName.find<QMenu>(item.parent);
                if (!entry.menu) continue;
            }
        } else {
            entry.widget = byName.find<QWidget>(item.name);
            if (!entry.widget) continue;
            if (auto* box = qobject_cast<QComboBox*>(entry.widget.data()))
                entry.list = std::make_unique<ComboChoiceList>(*box);
        }
        entries_.emplace(item.name, std::move(entry));
    }
}

WidgetControls::~WidgetControls() = default;

const WidgetControls::Entry* WidgetControls::find(const QString& name) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return nullptr;
    const Entry& entry = found->second;
    // A widget destroyed with its window leaves the name without control.
    return (entry.widget || entry.action) ? &entry : nullptr;
}

int WidgetControls::pageIndex(const Entry& entry) const { return pages_.indexOf(entry.widget); }

bool WidgetControls::hasControl(const QString& name) const { return find(name) != nullptr; }

QWidget* WidgetControls::widget(const QString& name) const {
    const Entry* entry = find(name);
    return entry ? entry->widget.data() : nullptr;
}

QAction* WidgetControls::action(const QString& name) const {
    const Entry* entry = find(name);
    return entry ? entry->action.data() : nullptr;
}

QString WidgetControls::text(const QString& name) const {
    const Entry* entry = find(name);
    if (!entry) return {};
    if (entry->action) return entry->action->text();
    QWidget* w = entry->widget;
    if (entry->kind == ControlKind::Page) return pages_.tabText(pageIndex(*entry));
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return ruleText(*edit);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    return {};
}

void WidgetControls::setText(const QString& name, const QString& text) {
    const Entry* entry = find(name);
    if (!entry) return;
    if (entry->action) {
        entry->action->setText(text);
        return;
    }
    QWidget* w = entry->widget;
    if (entry->kind == ControlKind::Page) {
        pages_.setTabText(pageIndex(*entry), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        setRuleText(*edit, text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    }
}

bool WidgetControls::isChecked(const QString& name) const {
    const Entry* entry = find(name);
    if (!entry || entry->kind != ControlKind::CheckBox) return false;
    return static_cast<QAbstractButton*>(entry->widget.data())->isChecked();
}

void WidgetControls::setChecked(const QString& name, bool checked) {
    const Entry* entry = find(name);
    if (entry && entry->kind == ControlKind::CheckBox)
        static_cast<QAbstractButton*>(entry->widget.data())->setChecked(checked);
}

int WidgetControls::selectedPosition(const QString& name) const {
    const Entry* entry = find(name);
    if (!entry || !entry->list) return -1;
    return static_cast<QComboBox*>(entry->widget.data())->currentIndex();
}

void WidgetControls::selectPosition(const QString& name, int position) {
    const Entry* entry = find(name);
    if (entry && entry->list) entry->list->selectPosition(position);
}

ChoiceList* WidgetControls::choiceList(const QString& name) {
    const Entry* entry = find(name);
    return entry ? entry->list.get() : nullptr;
}

bool WidgetControls::isEnabled(const QString& name) const {
    const Entry* entry = find(name);
    if (!entry) return false;
    if (entry->action) return entry->action->isEnabled();
    if (entry->kind == ControlKind::Page) return pages_.isTabEnabled(pageIndex(*entry));
    return !entry->widget->testAttribute(Qt::WA_ForceDisabled);
}

void WidgetControls::setEnabled(const QString& name, bool enabled) {
    const Entry* entry = find(name);
    if (!entry) return;
    if (entry->action)
        entry->action->setEnabled(enabled);
    else if (entry->kind == ControlKind::Page)
        pages_.setTabEnabled(pageIndex(*entry), enabled);
    else
        entry->widget->setEnabled(enabled);
}

bool WidgetControls::isVisible(const QString& name) const {
    const Entry* entry = find(name);
    if (!entry) return false;
    if (entry->menu) return entry->menu->actions().contains(entry->action.data());
    if (entry->action) return entry->action->isVisible();
    if (entry->kind == ControlKind::Page) return pages_.isTabVisible(pageIndex(*entry));
    return ownVisibility(*entry->widget);
}

void WidgetControls::setVisible(const QString& name, bool visible) {
    const Entry* entry = find(name);
    if (!entry) return;
    if (entry->menu) {
        if (!visible)
            entry->menu->removeAction(entry->action);
        else if (!isVisible(name))
            showInMenu(*entry);
    } else if (entry->action) {
        entry->action->setVisible(visible);
    } else if (entry->kind == ControlKind::Page) {
        pages_.setTabVisible(pageIndex(*entry), visible);
    } else {
        entry->widget->setVisible(visible);
    }
}

// Puts the entry back in front of the next entry of its menu that is shown.
void WidgetControls::showInMenu(const Entry& entry) {
    const auto& catalogue = controlCatalogue();
    const QString& menuName = catalogue[entry.catalogueIndex].parent;
    const QList<QAction*> shown = entry.menu->actions();
    QAction* before = nullptr;
    for (size_t i = entry.catalogueIndex + 1; i < catalogue.size() && !before; ++i) {
        if (catalogue[i].parent != menuName) continue;
        const Entry* next = find(catalogue[i].name);
        if (next && shown.contains(next->action.data())) before = next->action;
    }
    entry.menu->insertAction(before, entry.action);
}

}  // namespace orvo
