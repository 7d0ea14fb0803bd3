#include "form/FieldSetter.h"

#include "codec/ValueCodec.h"
#include "form/ConfigurationEditor.h"
#include "form/ControlCatalogue.h"
#include "form/Controls.h"
#include "form/EditorFields.h"
#include "form/InputValidationFormatChecks.h"
#include "form/InputValidationKeyFilters.h"
#include "form/InputValidationRangeChecks.h"
#include "form/InputValidationTextFilters.h"
#include "settings/ChoiceList.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kYesId = 20608;  // "ja"
constexpr int kNoId = 20609;   // "nein"
constexpr int kUnknownFieldId = 20740;
constexpr int kRefusedCharacterId = 20741;
constexpr int kTooLongId = 20742;
constexpr int kNoSuchEntryId = 20743;
constexpr int kNotYesNoId = 20744;
constexpr int kHiddenId = 20745;
constexpr int kValueCountId = 20746;
constexpr int kNotEncodedId = 15101;
constexpr int kOneLineId = 20771;

// Every field is one line of the unit's memory: a line break would be lost on export and a NUL
// would end the text where it stands.
bool breaksOneLine(const QString& value) {
    for (QChar c : value)
        if (c == u'\n' || c == u'\r' || c == QChar(0)) return true;
    return false;
}

QString refusedCharacter(QChar c) { return formatText(kRefusedCharacterId, {QString(c)}); }

// The first character that `admits` refuses, as the editor's refusal; nothing when all pass.
template <typename Admits>
std::optional<QString> firstRefused(const QString& text, Admits admits) {
    for (QChar c : text)
        if (!admits(c)) return refusedCharacter(c);
    return std::nullopt;
}

// A dotted address as the address boxes hold it, blanks padding each group. A text that is no
// address stays as typed, for the check.
QString addressBoxText(const QString& value) {
    QByteArray bytes;
    return codec::encodeIpAddress(value, bytes) ? codec::decodeIpPadded(bytes) : value;
}

}  // namespace

std::optional<FieldRefusal> FieldSetter::set(const QString& name, const QString& value) {
    const EditorField* field = findEditorField(name);
    if (!field) return FieldRefusal{name, formatText(kUnknownFieldId, {name})};
    if (breaksOneLine(value)) return FieldRefusal{name, lookupText(kOneLineId)};
    const int count = int(field->controls.size());
    const QStringList parts = splitFieldValue(value, count);
    if (int(parts.size()) != count)
        return FieldRefusal{name, formatText(kValueCountId, {QString::number(count)})};

    std::vector<Change> changes;
    for (int i = 0; i < count; ++i) {
        const QString& control = field->controls[i];
        if (parts[i] == fieldControlValue(controls_, control)) continue;
        if (!isShown(control)) {
            hidden_.push_back({name, control, parts[i]});
            continue;
        }
        Change change;
        if (const std::optional<QString> refusal = prepare(control, parts[i], change)) return FieldRefusal{name, *refusal};
        changes.push_back(change);
    }
    for (const Change& change : changes) carryOut(change);
    return std::nullopt;
}

std::optional<FieldRefusal> FieldSetter::finish() {
    for (const HiddenWish& wish : hidden_)
        if (fieldControlValue(controls_, wish.control) != wish.value) return FieldRefusal{wish.field, lookupText(kHiddenId)};
    hidden_.clear();
    return std::nullopt;
}

std::optional<QString> FieldSetter::prepare(const QString& control, const QString& value, Change& change) const {
    change.control = control;
    const ControlEntry* item = findControlEntry(control);
    switch (item ? item->kind : ControlKind::Label) {
    case ControlKind::CheckBox:
        if (value != lookupText(kYesId) && value != lookupText(kNoId)) return formatText(kNotYesNoId, {value});
        change.checked = value == lookupText(kYesId);
        return std::nullopt;
    case ControlKind::List:
        return prepareList(control, value, change);
    case ControlKind::IpEdit:
        // Nothing is the unit's "no address", which the box shows empty.
        if (value.isEmpty()) {
            change.text = QString::fromUtf16(kEmptyIpText);
            return std::nullopt;
        }
        return prepareText(control, addressBoxText(value), change);
    default:
        return prepareText(control, value, change);
    }
}

// As typed: the box's limit and key filter, its text filter, then the checks on change and on
// leaving the box. A key filter's capitals are kept, as typing gives them; a character it would
// drop refuses the value rather than silently changing it.
std::optional<QString> FieldSetter::prepareText(const QString& control, QString value, Change& change) const {
    const ControlEntry* item = findControlEntry(control);
    if (item->maxLength > 0 && value.size() > item->maxLength)
        return formatText(kTooLongId, {QString::number(item->maxLength)});
    if (item->digitsOnly)
        if (auto refusal = firstRefused(value, [](QChar c) { return c >= u'0' && c <= u'9'; })) return refusal;
    for (const KeyFilterRule& rule : keyFilterRules()) {
        if (!rule.boxes.contains(control)) continue;
        if (auto refusal = firstRefused(value, [&](QChar c) { return rule.characters.admitsChar(c); })) return refusal;
        value = admittedTypedText(rule, value);
    }
    for (const TextFilterRule& rule : textFilterRules()) {
        if (!rule.boxes.contains(control)) continue;
        if (auto refusal = firstRefused(value, [&](QChar c) { return rule.characters.admitsChar(c); })) return refusal;
    }
    for (const RangeCheckRule& rule : rangeCheckRules()) {
        if (!rule.boxes.contains(control)) continue;
        if (const CheckVerdict verdict = rangeCheck(rule, value); verdict.failed) return verdict.message;
    }
    for (const FormatCheckRule& rule : formatCheckRules()) {
        if (!rule.boxes.contains(control)) continue;
        const CheckVerdict verdict = formatCheck(rule, value);
        if (verdict.failed) return verdict.message;
        if (verdict.newText) value = *verdict.newText;
    }
    change.text = value;
    return std::nullopt;
}

// An entry by its text as the list shows it, else by its stored code.
std::optional<QString> FieldSetter::prepareList(const QString& control, const QString& value, Change& change) const {
    const ChoiceList* list = controls_.choiceList(control);
    for (int position = 0; list && position < list->entryCount(); ++position) {
        if (list->entryText(position) != value) continue;
        change.position = position;
        return std::nullopt;
    }
    bool isNumber = false;
    const int code = value.toInt(&isNumber);
    const CodeMap* codes = editor_.lists().codeMap(control);
    if (isNumber && codes && list) {
        const int position = codes->positionOf(code);
        if (position >= 0 && position < list->entryCount()) {
            change.position = position;
            return std::nullopt;
        }
    }
    return formatText(kNoSuchEntryId, {value});
}

void FieldSetter::carryOut(const Change& change) {
    switch (findControlEntry(change.control)->kind) {
    case ControlKind::CheckBox:
        if (controls_.isChecked(change.control) == change.checked) return;
        controls_.setChecked(change.control, change.checked);
        editor_.checkBoxChanged(change.control, false);
        return;
    case ControlKind::List:
        controls_.selectPosition(change.control, change.position);
        editor_.listPicked(change.control);
        return;
    default:
        controls_.setText(change.control, change.text);
    }
}

// Shown when neither the control nor a group box or page around it is hidden.
bool FieldSetter::isShown(const QString& control) const {
    for (const ControlEntry* item = findControlEntry(control); item; item = findControlEntry(item->parent))
        if (!controls_.isVisible(item->name)) return false;
    return true;
}

FieldRefusal encodingRefusal(const QString& control, const QString& reason) {
    QString name = control;
    for (const EditorField& field : editorFields())
        if (field.controls.contains(control)) name = field.name;
    return {name, lookupText(kNotEncodedId) + QStringLiteral(" (") + reason + QLatin1Char(')')};
}

}  // namespace orvo
