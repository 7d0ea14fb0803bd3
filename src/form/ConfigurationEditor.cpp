#include "form/ConfigurationEditor.h"

#include <QSet>
#include <memory>

#include "model/ConfigBuffer.h"
#include "form/ControlFamilies.h"
#include "form/Controls.h"
#include "form/DependentControls.h"
#include "settings/OrvoIni.h"
#include "form/ParameterCatalogue.h"
#include "form/ReadOnlyControls.h"
#include "model/ParameterTable.h"
#include "form/VersionDefaults.h"

namespace orvo {
namespace {

constexpr uint8_t kVersionMark = 0x21;  // "!"
constexpr int kImageElements = 183;

// The family member's number for a name such as "cbTimeControl_3"; -1 when it is none.
int memberIndex(const QString& name, const QString& family, const char* suffixes) {
    if (!name.startsWith(family) || name.size() != family.size() + 1) return -1;
    const int index = QString::fromLatin1(suffixes).indexOf(name.back());
    return index;
}

}  // namespace

ConfigurationEditor::ConfigurationEditor(Controls& controls, Prompts& prompts)
    : controls_(controls), prompts_(prompts), context_{controls, lists_, memory_} {}

void ConfigurationEditor::takeStateOf(const ConfigurationEditor& other) {
    state_ = other.state_;
}

void ConfigurationEditor::fillLists(const QString& valuesIniPath) {
    OwnChanges own(ownChanges_);
    kept_.forget(controls_);
    OrvoIni ini;
    ini.setPath(valuesIniPath);
    lists_.fill(controls_, ini);
}

int32_t ConfigurationEditor::listCode(const QString& list) const { return lists_.codeOf(controls_, list); }

ApplyResult ConfigurationEditor::apply(ConfigBuffer& buffer) {
    OwnChanges own(ownChanges_);
    forgetKeptValues();
    buffer.rewind();
    controls_.setText(QStringLiteral("edtRadioTestAlarmInterval"), QString());
    // Each id and index counts once, so that a record given twice never stands in for a
    // missing one; a repeat still makes the stream incomplete, as before.
    QSet<uint32_t> handled;
    bool repeated = false;
    QByteArray record;
    while (buffer.nextRecord(record) > 0) {
        if (record.size() < 3) continue;  // the walk never hands on such a record; stay inside it
        const uint16_t id = uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8);
        const uint8_t index = uint8_t(record[2]);
        // The area-tracking slots are not applied, yet written back as they were while the
        // fields they are built from stay as they are.
        kept_.remember(id, index, QByteArrayView(record).sliced(3));
        if (!applyRecord(id, index, QByteArrayView(record).sliced(3))) continue;
        const uint32_t key = uint32_t(id) << 8 | index;
        repeated = repeated || handled.contains(key);
        handled.insert(key);
    }
    rules::postLoadRules(context_);
    settleKeptValues();

    const int expected = completeRecordCount(formatVersion_);
    if (expected == 0) return ApplyResult::UnknownVersion;
    return !repeated && int(handled.size()) == expected ? ApplyResult::Complete : ApplyResult::Incomplete;
}

bool ConfigurationEditor::applyRecord(uint16_t id, uint8_t index, QByteArrayView data) {
    if (id == kVersionRecordId) {
        applyVersionRecord(data);
        return true;
    }
    if (id == kEndRecordId) return true;
    const CatalogueEntry* entry = findCatalogueEntry(id);
    return entry && applyParameter(context_, *entry, index, data);
}

void ConfigurationEditor::applyVersionRecord(QByteArrayView data) {
    if (data.size() < 2 || uint8_t(data[0]) != kVersionMark) {
        formatVersion_ = 0;
        return;
    }
    formatVersion_ = uint8_t(data[1]);
    applyVersionDefaults(controls_);
}

bool ConfigurationEditor::applyImage(const ConfigBuffer& buffer) {
    OwnChanges own(ownChanges_);
    forgetKeptValues();
    kept_.rememberImage(buffer.image());
    const int handled = applyImageElements(buffer.image());
    rules::postLoadRules(context_);
    settleKeptValues();
    return handled == kImageElements;
}

bool ConfigurationEditor::applyImageAsEdit(const ConfigBuffer& buffer, const DeviceImage& before) {
    OwnChanges own(ownChanges_);
    const int handled = applyImageElements(buffer.image());
    rules::postLoadRules(context_);
    const std::map<RecordKey, QByteArray> edited = KeptValues::changedElements(buffer.image(), before);
    settleKeptValues(&edited);
    return handled == kImageElements;
}

int ConfigurationEditor::applyImageElements(const DeviceImage& image) {
    int handled = 0;
    RowCursor rows(RowCursor::Kind::Record);
    ParamRow row;
    for (bool restart = true; rows.next(restart, row); restart = false) {
        const CatalogueEntry* entry = findCatalogueEntry(row.id);
        for (int element = 0; element < row.count; ++element) {
            QByteArray bytes;
            if (!entry || !image.read(elementOffset(row, element), row.elementSize, bytes)) continue;
            const int index = row.count == 1 ? 0 : element + 1;
            if (applyParameter(context_, *entry, index, bytes)) ++handled;
        }
    }
    return handled;
}

void ConfigurationEditor::forgetKeptValues() {
    kept_.forget(controls_);
    lists_.dropKeptEntries(controls_);
}

void ConfigurationEditor::settleKeptValues(const std::map<RecordKey, QByteArray>* edited) {
    ReadOnlyControls unchanged(controls_);
    EditorMemory memory = memory_;
    EditorContext trial{unchanged, lists_, memory};
    auto scratch = std::make_unique<ConfigBuffer>();
    scratch->reset();
    RecordSink sink(*scratch);
    collectAll(trial, sink, false, CollectFor::File);
    std::map<RecordKey, QByteArray> collected;
    scratch->rewind();
    QByteArray record;
    while (scratch->nextRecord(record) > 0) {
        if (record.size() < 3) continue;
        collected[{uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8), uint8_t(record[2])}] = record.mid(3);
    }
    std::set<uint16_t> refusedIds;
    for (const EncodingFailure& failure : sink.failures()) refusedIds.insert(failure.parameterId);
    if (edited)
        kept_.settleEdit(*edited, collected, refusedIds, controls_, lists_);
    else
        kept_.settle(collected, refusedIds, controls_, lists_);
}

void ConfigurationEditor::collectAll(EditorContext& context, RecordSink& sink, bool keepStored,
                                      CollectFor purpose) {
    for (const CatalogueEntry& entry : parameterCatalogue()) {
        if (!keepStored) {
            collectParameter(context, entry, sink);
            continue;
        }
        const bool whole = kept_.keepsWhole(entry, context.controls);
        const size_t failuresBefore = sink.failures().size();
        sink.keepStored(entry.id, kept_.unchangedElements(entry.id, context.controls));
        sink.putBackSpareBits(entry.id, kept_.spareBits(entry.id, context.controls));
        collectParameter(context, entry, sink);
        sink.appendKeptLeft();
        // A value the editor shows as its text is checked as shown: kept as read in a file, never
        // sent to a unit while it fails its check.
        if (whole && (purpose == CollectFor::File || !showsStoredText(entry.id)))
            sink.forgetValueFailuresAfter(failuresBefore);
    }
}

bool ConfigurationEditor::collect(ConfigBuffer& buffer, std::vector<EncodingFailure>* failures, CollectFor purpose) {
    OwnChanges own(ownChanges_);
    buffer.reset();
    RecordSink sink(buffer);
    const char version[3] = {char(kVersionMark), char(kCurrentFormatVersion), 0};
    sink.append(kVersionRecordId, 0, QByteArrayView(version, 3));
    collectAll(context_, sink, true, purpose);
    sink.append(kEndRecordId, 0, QByteArrayView("\0", 1));
    if (failures) *failures = sink.failures();
    return !sink.failed();
}

QString ConfigurationEditor::cbTimeControlClick(int row, bool byUser) {
    if (changingControls() || row < 0 || row > 7) return {};
    OwnChanges own(ownChanges_);
    return rules::timeWindow(context_, row, byUser);
}

void ConfigurationEditor::cbRadioTestAlarmCheckClick(int position, bool byUser) {
    if (changingControls() || position < 0 || position > 7) return;
    OwnChanges own(ownChanges_);
    rules::radioTestWarning(context_, prompts_, position, byUser);
}

void ConfigurationEditor::cbbxAlarmTypeGroup_9Change() {
    if (changingControls()) return;
    OwnChanges own(ownChanges_);
    rules::trackingSequence(context_);
}

void ConfigurationEditor::cbbxWhiteListModeClick() {
    if (changingControls()) return;
    OwnChanges own(ownChanges_);
    rules::whiteListMode(context_);
}

void ConfigurationEditor::cbGPRSActiveClick() {
    if (changingControls()) return;
    OwnChanges own(ownChanges_);
    rules::gprsActive(context_);
}

void ConfigurationEditor::cbMdSensorActiveClick() {
    if (changingControls()) return;
    OwnChanges own(ownChanges_);
    rules::manDownSensor(context_);
}

QString ConfigurationEditor::checkBoxChanged(const QString& name, bool byUser) {
    if (const int row = memberIndex(name, QStringLiteral("cbTimeControl_"), kPositionSuffixes); row >= 0)
        return cbTimeControlClick(row, byUser);
    if (const int position = memberIndex(name, QStringLiteral("cbRadioTestAlarmCheck_"), kPositionSuffixes);
        position >= 0)
        cbRadioTestAlarmCheckClick(position, byUser);
    else if (name == QLatin1String("cbGPRSActive"))
        cbGPRSActiveClick();
    else if (name == QLatin1String("cbMdSensorActive"))
        cbMdSensorActiveClick();
    return {};
}

void ConfigurationEditor::listPicked(const QString& name) {
    if (name == QLatin1String("cbbxAlarmTypeGroup_9"))
        cbbxAlarmTypeGroup_9Change();
    else if (name == QLatin1String("cbbxWhiteListMode"))
        cbbxWhiteListModeClick();
}

void ConfigurationEditor::coupleManDown() {
    OwnChanges own(ownChanges_);
    rules::manDownCoupling(context_);
}

void ConfigurationEditor::runPostLoadRules() {
    OwnChanges own(ownChanges_);
    rules::postLoadRules(context_);
}

void ConfigurationEditor::applyAccessLevel(int accessLevel) {
    OwnChanges own(ownChanges_);
    view_ = applyAccessLevelView(controls_, accessLevel);
}

}  // namespace orvo
