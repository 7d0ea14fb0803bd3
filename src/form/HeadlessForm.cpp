/*
 * Holds every catalogue control as a plain value in a vector and finds it by name through a map
 * from name to position. The private constructor walks the catalogue once and builds both. The
 * public constructor copies both from one static form made that way, so each form gets its own
 * values but shares the same map. Every getter and setter first looks the name up and then checks
 * the control's kind: an unknown name reads as empty, unchecked, disabled, hidden, -1 or no list,
 * and a set on it changes nothing.
 */
#include "form/HeadlessForm.h"

namespace orvo {
namespace {

// A null control counts as no list, so callers can pass what find returns without checking it
// first.
template <typename C>
bool isList(C* control) { return control && control->kind == ControlKind::List; }

template <typename C>
bool isCheckBox(C* control) { return control && control->kind == ControlKind::CheckBox; }

// Lists, panels and separators show no text of their own, as in the window.
template <typename C>
bool hasText(C* control) {
    // A null control, which find gives for an unknown name, has no text either.
    return control && control->kind != ControlKind::List && control->kind != ControlKind::Panel &&
           control->kind != ControlKind::MenuSeparator;
}

// Captioned controls start with their caption, edits with their initial text.
QString initialText(const ControlEntry& item) {
    // The three edit kinds start from the catalogue's initial text, a list starts empty, and every
    // other kind starts from its caption.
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
    // This is built on the first call only. Each later form copies its controls and shares its
    // positions map through the shared pointer.
    static const HeadlessForm initial{FromCatalogue{}};
    controls_ = initial.controls_;
    positions_ = initial.positions_;
}

HeadlessForm::HeadlessForm(FromCatalogue) {
    // Positions are filled while walking the catalogue and become const once moved into
    // positions_.
    auto positions = std::make_shared<std::unordered_map<QString, size_t, ControlNameHash>>();
    controls_.reserve(controlCatalogue().size());
    for (const ControlEntry& item : controlCatalogue()) {
        // A name given twice is one control, as in a map by name.
        if (positions->emplace(item.name, controls_.size()).second) controls_.emplace_back();
        // A repeated name goes through add again on the same control, so the last catalogue entry
        // for that name sets its state.
        add(item, controls_[positions->at(item.name)]);
    }
    positions_ = std::move(positions);
}

// This overwrites the kind, the text and the three flags but leaves the list member untouched.
void HeadlessForm::add(const ControlEntry& item, Control& control) {
    control.kind = item.kind;
    control.text = initialText(item);
    control.checked = item.initiallyChecked;
    control.enabled = item.initiallyEnabled;
    control.visible = item.initiallyVisible;
}

HeadlessForm::Control* HeadlessForm::find(const QString& name) {
    // The result is null for a name outside the catalogue.
    const auto found = positions_->find(name);
    return found == positions_->end() ? nullptr : &controls_[found->second];
}

const HeadlessForm::Control* HeadlessForm::find(const QString& name) const {
    const auto found = positions_->find(name);
    return found == positions_->end() ? nullptr : &controls_[found->second];
}

bool HeadlessForm::hasControl(const QString& name) const { return find(name) != nullptr; }

QString HeadlessForm::text(const QString& name) const {
    const Control* control = find(name);
    // The text is empty both for an unknown name and for a list, panel or separator.
    return hasText(control) ? control->text : QString();
}

void HeadlessForm::setText(const QString& name, const QString& text) {
    // Setting text on a control with no text is ignored.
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
    // The position is -1 for an unknown name or a control of any kind other than a list.
    return isList(control) ? control->list.selectedPosition() : -1;
}

void HeadlessForm::selectPosition(const QString& name, int position) {
    Control* control = find(name);
    if (isList(control)) control->list.selectPosition(position);
}

// The pointer points into controls_, which is never resized after construction, so it stays valid
// as long as this form lives.
ChoiceList* HeadlessForm::choiceList(const QString& name) {
    Control* control = find(name);
    return isList(control) ? &control->list : nullptr;
}

bool HeadlessForm::isEnabled(const QString& name) const {
    const Control* control = find(name);
    return control && control->enabled;
}

void HeadlessForm::setEnabled(const QString& name, bool enabled) {
    // This applies to a control of any kind, unlike the text, check and list setters.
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
