/*
 * Builds the names the editor shows for records from kNames, where each row gives text ids for the
 * page, the label and any trailing parts, plus how the element number is written; lookupText turns
 * each id into text. The same file maps a record to the controls that show it, using the parameter
 * catalogue and a few ids spread over several controls. It lists records in page order and finds
 * which record covers a byte of the device image using parameterTable. It also tells whether a
 * record falls inside a transferred block, and renders a record's value the way a HeadlessForm
 * shows it.
 */
#include "form/RecordNames.h"

#include <array>

#include "form/ControlCatalogue.h"
#include "form/ControlFamilies.h"
#include "form/HeadlessForm.h"
#include "form/ParameterCatalogue.h"
#include "model/ParameterTable.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// How the element of a family shows in its name.
enum class Element {
    None,        // a single value
    Number,      // "Sequenz 3"
    // The letter is computed as 'A' + n - 1, so element 3 gives "C".
    Letter,      // "Telefonnummer C"
    // The text id is kFirstGroupLabel + n - 1, so the group labels must have consecutive ids.
    GroupLabel,  // the alarm type group's own label ("Türalarm")
    WhiteList,   // "Weiße Liste 3."
    RadioPos,    // "Funkpos. 3"
};

// Page text, label text, element, and up to three texts after the element (joined by "/").
struct NameEntry {
    uint16_t id;
    int page;
    // A value of 0 means no label part; 0x0201 relies on this, so its name is the page text
    // followed by the group label.
    int label;
    Element element;
    // Unused slots are 0 and are skipped; the {} initialiser leaves all three at 0.
    std::array<int, 3> trailing;
};

// Text ids of the editor's pages, passed to lookupText as each row's page.
constexpr int kAlarmSources = 11101, kSequences = 11102, kCallNumbers = 11103, kIncomingCall = 11104,
              kParameters = 11105, kGprsGps = 11106, kManDown = 11108;
// Id of the first group label; element n of a GroupLabel row uses the id n - 1 above it.
constexpr int kFirstGroupLabel = 12201;
// Text put before the position number in RadioPos elements.
constexpr int kRadioPosLabel = 12101;

using E = Element;
// The row order is the page order that recordsInPageOrder returns. Families get their element
// counts from the parameter catalogue, not from this table.
const NameEntry kNames[] = {
    {0x0101, kAlarmSources, 12101, E::Number, {}},
    {0x0102, kAlarmSources, 12102, E::Number, {}},
    {0x0103, kAlarmSources, 11112, E::RadioPos, {12104}},
    {0x0104, kAlarmSources, 11112, E::RadioPos, {12105}},
    {0x0105, kAlarmSources, 12103, E::RadioPos, {}},
    {0x0201, kSequences, 0, E::GroupLabel, {}},
    {0x0202, kSequences, 12231, E::Number, {}},
    {0x0203, kSequences, 12232, E::None, {}},
    {0x0204, kSequences, 11115, E::None, {}},
    {0x0301, kCallNumbers, 12301, E::Letter, {}},
    {0x0302, kCallNumbers, 12302, E::Letter, {}},
    {0x0303, kCallNumbers, 12303, E::Letter, {}},
    {0x0304, kCallNumbers, 12304, E::Letter, {}},
    {0x0305, kCallNumbers, 12305, E::Letter, {}},
    {0x0401, kIncomingCall, 12401, E::None, {}},
    {0x0402, kIncomingCall, 12402, E::None, {}},
    {0x0403, kIncomingCall, 12403, E::None, {}},
    {0x0406, kIncomingCall, 12404, E::None, {}},
    {0x0404, kIncomingCall, 11118, E::WhiteList, {12301}},
    {0x0405, kIncomingCall, 11118, E::WhiteList, {12405, 12406, 12407}},
    {0x0501, kParameters, 12501, E::None, {}},
    {0x0502, kParameters, 12502, E::None, {}},
    {0x0503, kParameters, 12503, E::None, {}},
    {0x0504, kParameters, 12506, E::None, {}},
    {0x0505, kParameters, 12507, E::None, {}},
    {0x0506, kParameters, 12507, E::None, {}},
    {0x050D, kParameters, 12508, E::None, {}},
    {0x050E, kParameters, 12509, E::None, {}},
    {0x050F, kParameters, 12510, E::None, {}},
    {0x0510, kParameters, 12512, E::None, {}},
    {0x0511, kParameters, 12513, E::None, {}},
    {0x0512, kParameters, 12514, E::None, {}},
    {0x0513, kParameters, 12515, E::None, {}},
    {0x0514, kParameters, 12516, E::None, {}},
    {0x0515, kParameters, 12511, E::None, {}},
    {0x0516, kParameters, 12504, E::None, {}},
    {0x0517, kParameters, 12505, E::None, {}},
    {0x0601, kGprsGps, 12601, E::None, {}},
    {0x0602, kGprsGps, 12602, E::None, {}},
    {0x0603, kGprsGps, 12603, E::None, {}},
    {0x0604, kGprsGps, 12604, E::None, {}},
    {0x0611, kGprsGps, 12605, E::None, {}},
    {0x0605, kGprsGps, 12605, E::None, {}},
    {0x0606, kGprsGps, 12606, E::None, {}},
    {0x0607, kGprsGps, 12607, E::None, {}},
    {0x0608, kGprsGps, 12608, E::None, {}},
    {0x0609, kGprsGps, 12609, E::None, {}},
    {0x060A, kGprsGps, 12610, E::None, {}},
    {0x060B, kGprsGps, 12611, E::None, {}},
    {0x060C, kGprsGps, 12612, E::None, {}},
    {0x060D, kGprsGps, 12613, E::None, {}},
    {0x060E, kGprsGps, 12614, E::None, {}},
    {0x060F, kGprsGps, 12615, E::None, {}},
    {0x0610, kGprsGps, 13616, E::None, {}},
    {0x0621, kGprsGps, 13621, E::None, {}},
    {0x0622, kGprsGps, 13622, E::None, {}},
    {0x0623, kGprsGps, 13624, E::None, {}},
    {0x0624, kGprsGps, 13625, E::None, {}},
    {0xF004, kGprsGps, 11123, E::Number, {}},
    {0x0631, kGprsGps, 13626, E::None, {}},
    {0x0701, kManDown, 13631, E::None, {}},
    {0x0702, kManDown, 13632, E::None, {}},
    {0x0703, kManDown, 13633, E::None, {}},
    {0x0704, kManDown, 13634, E::None, {}},
    {0x0705, kManDown, 13635, E::None, {}},
    {0x0706, kManDown, 13636, E::None, {}},
};

// Linear scan that returns the first row with the id, or nullptr.
const NameEntry* findName(uint16_t id) {
    for (const NameEntry& entry : kNames)
        if (entry.id == id) return &entry;
    return nullptr;
}

QString elementText(const NameEntry& entry, int index) {
    // An index of 0 or below is treated as element 1, so a family member named without an index
    // still gets a readable name.
    const int n = index > 0 ? index : 1;
    switch (entry.element) {
    case Element::None:
        return {};
    case Element::Number:
        return QString::number(n);
    case Element::Letter:
        return QString(QChar(u'A' + (n - 1)));
    case Element::GroupLabel:
        return lookupText(kFirstGroupLabel + n - 1);
    case Element::WhiteList:
        return QString::number(n) + QLatin1Char('.');
    case Element::RadioPos:
        return lookupText(kRadioPosLabel) + QLatin1Char(' ') + QString::number(n);
    }
    return {};
}

// Records whose value the editor spreads over several controls.
QStringList groupControls(uint16_t id, int element) {
    // Only these three ids expand to several controls. 0x0204 returns all twelve activation boxes
    // whatever the element, because its single record holds all twelve bits. 0x0405 returns the
    // element's three white-list controls. 0x050D returns the interval edit and its unit list.
    switch (id) {
    case 0x0204: {
        QStringList boxes;
        for (int k = 0; k < 12; ++k) boxes << familyMember("cbAlarmTypeActivation_", kGroupSuffixes, k);
        return boxes;
    }
    case 0x0405:
        return {familyMember("cbWLLoc_", kWhiteListSuffixes, element),
                familyMember("cbWLTrack_", kWhiteListSuffixes, element),
                familyMember("cbbxWLCall_", kWhiteListSuffixes, element)};
    case 0x050D:
        return {QStringLiteral("edtPassiveAlarmInterval"), QStringLiteral("cbbxPassiveAlarmUnits")};
    default:
        return {};
    }
}

QString controlValue(const HeadlessForm& form, const QString& name) {
    // Names not found in the control catalogue show as an empty value.
    const ControlEntry* item = findControlEntry(name);
    if (!item) return {};
    switch (item->kind) {
    case ControlKind::CheckBox: {
        const QString mark = form.isChecked(name) ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        const QString caption = captionText(*item);
        return caption.isEmpty() ? mark : mark + QLatin1Char(' ') + caption;
    }
    case ControlKind::List:
        // When nothing is selected (-1), value() returns an empty string.
        return form.entries(name).value(form.selectedPosition(name));
    default:
        return form.text(name);
    }
}

}  // namespace

// Example: 0x0301 with index 3 joins the page text of kCallNumbers, ": ", the label text of 12301
// and "C". For 0x0405 with index 2, the parts after "2." are three texts joined by "/". An unknown
// id returns an empty string.
QString recordName(uint16_t id, int index) {
    const NameEntry* entry = findName(id);
    if (!entry) return {};
    QStringList parts;
    if (entry->label != 0) parts << lookupText(entry->label);
    if (const QString element = elementText(*entry, index); !element.isEmpty()) parts << element;
    QStringList trailing;
    for (int text : entry->trailing)
        if (text != 0) trailing << lookupText(text);
    if (!trailing.isEmpty()) parts << trailing.join(QLatin1Char('/'));
    // The page text always leads, followed by the non-empty parts separated by single spaces.
    return lookupText(entry->page) + QStringLiteral(": ") + parts.join(QLatin1Char(' '));
}

QString recordPage(uint16_t id) {
    const NameEntry* entry = findName(id);
    return entry ? lookupText(entry->page) : QString();
}

// Entries with no family name, such as the command slots, return no controls, as do ids the
// catalogue lacks. Indexes 0 and 1 both map to element 0.
QStringList recordControls(uint16_t id, int index) {
    const CatalogueEntry* entry = findCatalogueEntry(id);
    if (!entry || entry->family[0] == '\0') return {};
    const int element = index > 0 ? index - 1 : 0;
    // Multi-control records take precedence over the catalogue's single family member.
    if (const QStringList group = groupControls(id, element); !group.isEmpty()) return group;
    return {familyMember(entry->family, entry->suffixes, element)};
}

// Each kNames row gives one key with index 0 when its count is 1, otherwise keys 1..count. Rows
// whose id the catalogue lacks count as single values.
std::vector<RecordKey> recordsInPageOrder() {
    std::vector<RecordKey> keys;
    for (const NameEntry& entry : kNames) {
        const CatalogueEntry* parameter = findCatalogueEntry(entry.id);
        const int count = parameter ? parameter->count : 1;
        if (count == 1) keys.push_back({entry.id, 0});
        else
            for (int k = 1; k <= count; ++k) keys.push_back({entry.id, k});
    }
    return keys;
}

// Two passes. The first checks every element of rows marked as records and uses index 0 when the
// row's count is 1. The second covers multi-element transfer rows that no record row matched,
// computing the element directly. Example: a row at offset 100 with 10-byte elements and count 4
// maps offset 125 to index (125 - 100) / 10 + 1 = 3.
std::optional<RecordKey> recordAtImageOffset(int offset) {
    for (const ParamRow& row : parameterTable()) {
        // Rows not marked as records belong to no stream record in this pass.
        if (!row.record) continue;
        for (int k = 0; k < row.count; ++k) {
            const int start = elementOffset(row, k);
            if (offset >= start && offset < start + row.elementSize) return RecordKey{row.id, row.count == 1 ? 0 : k + 1};
        }
    }
    // The blocks that no record covers (the area-tracking command slots).
    for (const ParamRow& row : parameterTable()) {
        // Single-element transfer rows are not searched here; only offsets outside every record
        // row reach this pass.
        if (!row.transfer || row.count < 2) continue;
        const int end = row.offset + row.count * row.elementSize;
        if (offset >= row.offset && offset < end) return RecordKey{row.id, (offset - row.offset) / row.elementSize + 1};
    }
    return std::nullopt;
}

// Finds the image offset where the record's element starts and asks whether any transfer row's
// span covers it. Ids that getRow does not know return false.
bool reachesUnit(const RecordKey& key) {
    ParamRow record;
    if (!getRow(key.first, record)) return false;
    // Indexes 0 and 1 both give element 0, the row's first element.
    const int at = elementOffset(record, key.second > 0 ? key.second - 1 : 0);
    for (const ParamRow& row : parameterTable()) {
        if (row.transfer && at >= row.offset && at < row.offset + row.count * row.elementSize) return true;
    }
    return false;
}

// Each control's value is rendered by controlValue and joined with ", ". Records with no controls
// give an empty string.
QString shownValue(const HeadlessForm& form, uint16_t id, int index) {
    QStringList values;
    for (const QString& control : recordControls(id, index)) values << controlValue(form, control);
    return values.join(QStringLiteral(", "));
}

}  // namespace orvo
