#include "form/KeptValues.h"

#include <algorithm>
#include <iterator>

#include "codec/StoredNumber.h"
#include "form/AreaTrackingSlots.h"
#include "form/ControlCatalogue.h"
#include "form/EditorLists.h"
#include "form/Controls.h"
#include "form/KeptValueText.h"
#include "form/ParameterCatalogue.h"
#include "form/Prompts.h"
#include "model/DeviceImage.h"
#include "model/ParameterKinds.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr uint16_t kRadioTestId = 0x0105;
constexpr uint16_t kServerTextId = 0x0611;
constexpr uint16_t kServerIpId = 0x0605;
constexpr uint16_t kRadioTestIntervalId = 0x0514;
constexpr uint16_t kCommandSlotsId = 0xF004;
constexpr int kKeptValuesMessageId = 20782;

bool validIndex(const CatalogueEntry& entry, int index) {
    return isSingleValue(entry) ? index == 0 : index >= 1 && index <= entry.count;
}

int indexOf(const CatalogueEntry& entry, int element) { return isSingleValue(entry) ? 0 : element + 1; }

bool allZero(const QByteArray& bytes) { return bytes.count('\0') == bytes.size(); }

// Records the editor builds from other controls, for which zeros mean "none stored": the server's
// IP form (a read that took the text form leaves it zero), the radio test interval kept in files
// (never exchanged with the unit, so zero after a read) and the area-tracking slots.
bool zeroIsNothingStored(uint16_t id) {
    return id == kServerTextId || id == kServerIpId || id == kRadioTestIntervalId || id == kCommandSlotsId;
}

// A field as the lines name it: its records in the editor's order.
struct Field {
    QString name;
    std::vector<const KeptValue*> records;
};

std::vector<Field> fieldsOf(const std::vector<KeptValue>& values) {
    std::vector<Field> fields;
    for (const CatalogueEntry& entry : parameterCatalogue()) {
        for (const KeptValue& value : values) {
            if (value.key.first != entry.id || !value.named) continue;
            const QString name = recordName(value.key.first, value.key.second);
            auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == name; });
            if (field == fields.end()) field = fields.insert(fields.end(), Field{name, {}});
            field->records.push_back(&value);
        }
    }
    return fields;
}

// A list's code names itself, a text and a command slot read as words; anything else shows its
// stored bytes.
QString fieldText(const Field& field) {
    const KeptValue& first = *field.records.front();
    const CatalogueEntry* entry = findCatalogueEntry(first.key.first);
    const std::optional<ValueKind> kind = kindOf(first.key.first);
    if (field.records.size() == 1 && entry && entry->binding == Binding::ListCode)
        return keptCodeText(int32_t(storedNumber(first.stored, entry->width)));
    if (field.records.size() == 1 && kind == ValueKind::CommandSlot) return keptCommandSlotText(first.stored);
    // An address and a plain number read as the unit means them.
    if (field.records.size() == 1 && (kind == ValueKind::IpAddress || kind == ValueKind::ByteNumber ||
                                      kind == ValueKind::WordNumber || kind == ValueKind::LongNumber))
        return describeValue(*kind, first.stored);
    if (field.records.size() == 1 && showsStoredText(first.key.first))
        return keptTextText(describeValue(*kind, first.stored), first.refused);
    QByteArray bytes;
    for (const KeptValue* value : field.records) bytes += value->stored;
    return keptBytesText(bytes);
}

}  // namespace

bool showsStoredText(uint16_t id) {
    const std::optional<ValueKind> kind = kindOf(id);
    return kind == ValueKind::TerminatedText || kind == ValueKind::FullWidthText || kind == ValueKind::GsmText ||
           kind == ValueKind::CentrePoint;
}

QStringList recordInputs(uint16_t id, int index) {
    if (id == kCommandSlotsId) return rules::commandSlotInputs();
    QStringList inputs = recordControls(id, index);
    // A position's radio test byte is the one interval when its box is checked.
    if (id == kRadioTestId) inputs << QStringLiteral("edtRadioTestAlarmInterval");
    return inputs;
}

void KeptValues::forget(Controls& controls) {
    restoreCaptions(controls);
    remembered_.clear();
    unnamed_.clear();
    kept_.clear();
    applied_.clear();
    appliedElsewhere_.clear();
}

void KeptValues::remember(uint16_t id, int index, QByteArrayView data) {
    const CatalogueEntry* entry = findCatalogueEntry(id);
    if (!entry || data.size() != entry->width || !validIndex(*entry, index)) return;
    remembered_[{id, index}] = data.toByteArray();
}

std::map<RecordKey, QByteArray> KeptValues::elementsOf(const DeviceImage& image) {
    std::map<RecordKey, QByteArray> elements;
    for (const CatalogueEntry& entry : parameterCatalogue()) {
        for (int element = 0; element < entry.count; ++element) {
            QByteArray bytes;
            if (image.readElement(entry.id, element, bytes)) elements[{entry.id, indexOf(entry, element)}] = bytes;
        }
    }
    return elements;
}

std::map<RecordKey, QByteArray> KeptValues::changedElements(const DeviceImage& after, const DeviceImage& before) {
    std::map<RecordKey, QByteArray> changed;
    QByteArray now;
    QByteArray then;
    for (const CatalogueEntry& entry : parameterCatalogue()) {
        for (int element = 0; element < entry.count; ++element) {
            if (!after.readElement(entry.id, element, now)) continue;
            if (before.readElement(entry.id, element, then) && then == now) continue;
            changed[{entry.id, indexOf(entry, element)}] = now;
        }
    }
    return changed;
}

void KeptValues::rememberImage(const DeviceImage& image) {
    for (const auto& [key, bytes] : elementsOf(image)) {
        remember(key.first, key.second, bytes);
        // Records kept in files only, or derived from other blocks, are no value of the unit's
        // to name; they are kept all the same, so that no check refuses what was not changed.
        if (!reachesUnit(key)) unnamed_.insert(key);
    }
}

std::optional<KeptValue> KeptValues::keptValueOf(const RecordKey& key, const QByteArray& stored,
                                                 const std::map<RecordKey, QByteArray>& collected,
                                                 const std::set<uint16_t>& refusedIds, const Controls& controls,
                                                 const EditorLists& lists) const {
    const auto found = collected.find(key);
    const bool collectedAsStored = found != collected.end() && found->second == stored;
    // Most records come back from collect as stored: unless a list shows a stored code by an
    // entry of its own, nothing of them is kept, and their controls need no looking at.
    if (collectedAsStored && !lists.showsAnyKeptEntry()) return std::nullopt;
    const QStringList inputs = recordInputs(key.first, key.second);
    const bool ownEntry = std::any_of(inputs.begin(), inputs.end(),
                                      [&](const QString& input) { return lists.showsKeptEntry(controls, input); });
    if (collectedAsStored && !ownEntry) return std::nullopt;
    // Without its text form the server address shows, and keeps, its IP form; with it the IP
    // form is the text's, as collect gives it.
    if (zeroIsNothingStored(key.first) && allZero(stored)) return std::nullopt;
    const std::optional<ValueKind> kind = kindOf(key.first);
    const bool sameMeaning = found != collected.end() && kind && endsAtTerminator(*kind) &&
                             describeValue(*kind, stored) == describeValue(*kind, found->second);
    const bool refused = showsStoredText(key.first) && refusedIds.count(key.first) > 0;
    return KeptValue{key, stored, refused || (!sameMeaning && unnamed_.count(key) == 0), refused};
}

void KeptValues::settle(const std::map<RecordKey, QByteArray>& collected, const std::set<uint16_t>& refusedIds,
                        Controls& controls, const EditorLists& lists) {
    kept_.clear();
    for (const auto& [key, stored] : remembered_) {
        if (std::optional<KeptValue> value = keptValueOf(key, stored, collected, refusedIds, controls, lists))
            kept_.push_back(std::move(*value));
    }
    nameInCheckBoxes(controls);
    applied_.clear();
    appliedElsewhere_.clear();
    const auto& catalogue = controlCatalogue();
    applied_.resize(catalogue.size());
    // By position: a name the catalogue gives twice gets the same state at both.
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (holdsValue(catalogue[i].kind)) applied_[i] = stateOf(catalogue[i].name, controls);
    }
}

void KeptValues::settleEdit(const std::map<RecordKey, QByteArray>& edited,
                            const std::map<RecordKey, QByteArray>& collected, const std::set<uint16_t>& refusedIds,
                            Controls& controls, const EditorLists& lists) {
    restoreCaptions(controls);
    std::vector<RecordKey> newlyKept;
    for (const auto& [key, stored] : edited) {
        remembered_[key] = stored;
        // Captured by name: clang before 16 cannot capture a structured binding.
        std::erase_if(kept_, [&key = key](const KeptValue& value) { return value.key == key; });
        std::optional<KeptValue> value = keptValueOf(key, stored, collected, refusedIds, controls, lists);
        // What the edit gave and a control shows (bytes behind a text's end aside) is written as
        // shown.
        if (!value || !value->named) continue;
        kept_.push_back(std::move(*value));
        newlyKept.push_back(key);
    }
    nameInCheckBoxes(controls);
    for (const RecordKey& key : newlyKept) {
        for (const QString& input : recordInputs(key.first, key.second)) noteApplied(input, controls);
    }
}

KeptValues::ControlState KeptValues::stateOf(const QString& control, const Controls& controls) {
    return {controls.text(control), controls.isChecked(control), controls.selectedPosition(control)};
}

std::optional<KeptValues::ControlState>* KeptValues::appliedState(const QString& control) {
    const ControlEntry* item = findControlEntry(control);
    if (!item) return &appliedElsewhere_[control];
    const size_t index = size_t(item - controlCatalogue().data());
    if (applied_.size() <= index) applied_.resize(controlCatalogue().size());
    return &applied_[index];
}

const std::optional<KeptValues::ControlState>* KeptValues::appliedState(const QString& control) const {
    const ControlEntry* item = findControlEntry(control);
    if (!item) {
        const auto found = appliedElsewhere_.find(control);
        return found == appliedElsewhere_.end() ? nullptr : &found->second;
    }
    const size_t index = size_t(item - controlCatalogue().data());
    return index < applied_.size() ? &applied_[index] : nullptr;
}

void KeptValues::noteApplied(const QString& control, const Controls& controls) {
    *appliedState(control) = stateOf(control, controls);
}

void KeptValues::restoreCaptions(Controls& controls) {
    for (const QString& box : namingBoxes_) {
        if (const ControlEntry* item = findControlEntry(box)) controls.setText(box, captionText(*item));
    }
    namingBoxes_.clear();
}

// A check box can show only on or off: one that alone stands for a kept value names it.
void KeptValues::nameInCheckBoxes(Controls& controls) {
    for (const Field& field : fieldsOf(kept_)) {
        const QStringList inputs = recordInputs(field.records.front()->key.first, field.records.front()->key.second);
        const ControlEntry* item = inputs.size() == 1 ? findControlEntry(inputs.first()) : nullptr;
        if (!item || item->kind != ControlKind::CheckBox) continue;
        controls.setText(item->name, fieldText(field));
        namingBoxes_ << item->name;
    }
}

bool KeptValues::isUnchanged(const RecordKey& key, const Controls& controls) const {
    const QStringList inputs = recordInputs(key.first, key.second);
    return std::all_of(inputs.begin(), inputs.end(), [&](const QString& name) { return isUnchanged(name, controls); });
}

bool KeptValues::isUnchanged(const QString& control, const Controls& controls) const {
    const std::optional<ControlState>* applied = appliedState(control);
    return applied && *applied && stateOf(control, controls) == **applied;
}

std::map<int, SpareBits> KeptValues::spareBits(uint16_t id, const Controls& controls) const {
    std::map<int, SpareBits> elements;
    for (auto at = remembered_.lower_bound({id, 0}); at != remembered_.end() && at->first.first == id; ++at) {
        const int index = at->first.second;
        SpareBits spare = spareBitsOf(id, index == 0 ? 0 : index - 1, at->second);
        if (spare.mask.isEmpty()) return elements;  // the parameter's controls show every bit
        if (spare.tiedList.isEmpty() || isUnchanged(spare.tiedList, controls)) elements[index] = std::move(spare);
    }
    return elements;
}

std::map<int, QByteArray> KeptValues::unchangedElements(uint16_t id, const Controls& controls) const {
    std::map<int, QByteArray> elements;
    for (const KeptValue& value : kept_) {
        if (value.key.first == id && isUnchanged(value.key, controls)) elements[value.key.second] = value.stored;
    }
    return elements;
}

bool KeptValues::keepsWhole(const CatalogueEntry& entry, const Controls& controls) const {
    const bool anyKept =
        std::any_of(kept_.begin(), kept_.end(), [&](const KeptValue& value) { return value.key.first == entry.id; });
    if (!anyKept) return false;
    for (int element = 0; element < entry.count; ++element) {
        const RecordKey key{entry.id, indexOf(entry, element)};
        if (remembered_.count(key) == 0 || !isUnchanged(key, controls)) return false;
    }
    return true;
}

QStringList keptValueLines(const std::vector<KeptValue>& values) {
    QStringList lines;
    for (const Field& field : fieldsOf(values)) lines << field.name + QStringLiteral(": ") + fieldText(field);
    return lines;
}

QStringList refusedValueLines(const std::vector<KeptValue>& values) {
    std::vector<KeptValue> refused;
    std::copy_if(values.begin(), values.end(), std::back_inserter(refused),
                 [](const KeptValue& value) { return value.refused; });
    return keptValueLines(refused);
}

std::map<RecordKey, QString> keptValueTexts(const std::vector<KeptValue>& values) {
    std::map<RecordKey, QString> texts;
    for (const Field& field : fieldsOf(values)) {
        const QString text = fieldText(field);
        for (const KeptValue* value : field.records) texts[value->key] = text;
    }
    return texts;
}

void tellKeptValues(const std::vector<KeptValue>& values, Prompts& prompts) {
    const QStringList lines = keptValueLines(values);
    if (lines.isEmpty()) return;
    prompts.ask(PromptKind::Information, formatText(kKeptValuesMessageId, {lines.join('\n')}), PromptButtons::Ok);
}

}  // namespace orvo
