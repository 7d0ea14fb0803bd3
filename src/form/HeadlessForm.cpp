#include "form/HeadlessForm.h"

namespace orvo {
namespace {

template <typename C>
bool isList(C* control) { return control && control->kind == ControlKind::List; }

template <typename C>
bool isCheckBox(C* control) { return control && control->kind == ControlKind::CheckBox; }

// Lists, panels and separators show no text of their own, as in the window.
template <typename C>
bool hasText(C* control) {
    return control && control->kind != ControlKind::List && control->kind != ControlKind::Panel &&
           control->kind != ControlKind::MenuSeparator;
}

// Captioned controls start with their caption, edits with their initial text.
QString initialText(const ControlEntry& item) {
    switch (item.kind) {
    case ControlKind::Edit:
    case ControlKind::TimeEdit:
    case ControlKind::IpEdit:
        return item.initialText;
    case ControlKind::List:
        return {};
    default:
        return captionText(item);
    }
}

}  // namespace

// Every form starts as a copy of one built from the catalogue: the command line makes a form for
// each file of a batch, and the catalogue's texts need looking up only once.
HeadlessForm::HeadlessForm() {
    static const HeadlessForm initial{FromCatalogue{}};
    controls_ = initial.controls_;
}

HeadlessForm::HeadlessForm(FromCatalogue) {
    controls_.reserve(controlCatalogue().size());
    for (const ControlEntry& item : controlCatalogue()) add(item);
}

void HeadlessForm::add(const ControlEntry& item) {
    Control& control = controls_[item.name];
    control.kind = item.kind;
    control.text = initialText(item);
    control.checked = item.initiallyChecked;
    control.enabled = item.initiallyEnabled;
    control.visible = item.initiallyVisible;
}

HeadlessForm::Control* HeadlessForm::find(const QString& name) {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : &found->second;
}

const HeadlessForm::Control* HeadlessForm::find(const QString& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : &found->second;
}

bool HeadlessForm::hasControl(const QString& name) const { return find(name) != nullptr; }

QString HeadlessForm::text(const QString& name) const {
    const Control* control = find(name);
    return hasText(control) ? control->text : QString();
}

void HeadlessForm::setText(const QString& name, const QString& text) {
    if (Control* control = find(name); hasText(control)) control->text = text;
}

bool HeadlessForm::isChecked(const QString& name) const {
    const Control* control = find(name);
    return isCheckBox(control) && control->checked;
}

void HeadlessForm::setChecked(const QString& name, bool checked) {
    if (Control* control = find(name); isCheckBox(control)) control->checked = checked;
}

int HeadlessForm::selectedPosition(const QString& name) const {
    const Control* control = find(name);
    return isList(control) ? control->list.selectedPosition() : -1;
}

void HeadlessForm::selectPosition(const QString& name, int position) {
    Control* control = find(name);
    if (isList(control)) control->list.selectPosition(position);
}

ChoiceList* HeadlessForm::choiceList(const QString& name) {
    Control* control = find(name);
    return isList(control) ? &control->list : nullptr;
}

bool HeadlessForm::isEnabled(const QString& name) const {
    const Control* control = find(name);
    return control && control->enabled;
}

void HeadlessForm::setEnabled(const QString& name, bool enabled) {
    if (Control* control = find(name)) control->enabled = enabled;
}

bool HeadlessForm::isVisible(const QString& name) const {
    const Control* control = find(name);
    return control && control->visible;
}

void HeadlessForm::setVisible(const QString& name, bool visible) {
    if (Control* control = find(name)) control->visible = visible;
}

QStringList HeadlessForm::entries(const QString& name) const {
    const Control* control = find(name);
    return isList(control) ? control->list.entries() : QStringList();
}

}  // namespace orvo
