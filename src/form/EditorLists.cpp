/*
 * Keeps one CodeMap per drop-down list name, made in the constructor, and uses it to translate
 * between a list's selected position and the stored code. fill loads every list from the value
 * lists file through these maps. showCode can append one entry of its own per list for a code the
 * file lacks; withKeptEntry_ names the lists that have one. Such an entry is always the list's
 * last entry and the map's last code, which is how showsKeptEntry recognises it and dropKeptEntry
 * removes it.
 */
#include "form/EditorLists.h"

#include "settings/ChoiceList.h"
#include "form/Controls.h"
#include "form/KeptValueText.h"
#include "settings/OrvoIni.h"
#include "settings/ValueListSections.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kMinutesTextId = 15018;
constexpr int kHoursTextId = 15017;
constexpr int kPassiveAlarmUnitCount = 2;

}  // namespace

EditorLists::EditorLists() {
    for (const ValueListSection& section : kValueListSections) {
        // One place more than the value lists fill, for an entry that shows a stored code they lack.
        for (const QString& list : valueListNames(section)) maps_.emplace(list, CodeMap(section.bound + 1));
    }
    maps_.emplace(QString::fromLatin1(kPassiveAlarmUnits), CodeMap(kPassiveAlarmUnitCount));
}

void EditorLists::fill(Controls& controls, const OrvoIni& ini) {
    // One read of the file serves every list.
    const std::shared_ptr<const SettingsFile> file = ini.loaded();
    // The set is emptied before the lists are filled again.
    withKeptEntry_.clear();
    for (const ValueListSection& section : kValueListSections) {
        // Set up just before the battery level section so the units come in the editor's order of
        // lists.
        if (QLatin1String(section.section) == QLatin1String("BatteryLowLevel")) setUpPassiveAlarmUnits(controls);
        for (const QString& name : valueListNames(section)) {
            ChoiceList* list = controls.choiceList(name);
            // A list name the controls lack is skipped.
            if (!list) continue;
            OrvoIni::fillList(*list, file.get(), QString::fromLatin1(section.section), maps_.at(name),
                              section.bound);
        }
    }
}

void EditorLists::setUpPassiveAlarmUnits(Controls& controls) {
    ChoiceList* list = controls.choiceList(QString::fromLatin1(kPassiveAlarmUnits));
    if (!list) return;
    CodeMap& codes = maps_.at(QString::fromLatin1(kPassiveAlarmUnits));
    OrvoIni::clearList(*list, codes);
    OrvoIni::addEntry(*list, lookupText(kMinutesTextId), codes, kMinutesCode);
    OrvoIni::addEntry(*list, lookupText(kHoursTextId), codes, kHoursCode);
}

int32_t EditorLists::codeOf(const Controls& controls, const QString& list) const {
    const CodeMap* codes = codeMap(list);
    // An unknown list reads as code 0, the same as no selection.
    return codes ? OrvoIni::positionToCode(*codes, controls.selectedPosition(list)) : 0;
}

void EditorLists::selectCode(Controls& controls, const QString& list, int32_t code) const {
    const CodeMap* codes = codeMap(list);
    // An unknown list or code selects nothing (-1).
    controls.selectPosition(list, codes ? OrvoIni::codeToPosition(*codes, code) : -1);
}

void EditorLists::showCode(Controls& controls, const QString& list, int32_t code) {
    const auto found = maps_.find(list);
    ChoiceList* choices = controls.choiceList(list);
    // An entry is added only for a known list the controls have and a code its map does not hold
    // yet.
    if (found != maps_.end() && choices && found->second.positionOf(code) < 0) {
        // A list names one stored code of its own at a time.
        dropKeptEntry(*choices, list);
        // The list is recorded only when the entry was added, so dropKeptEntry never removes an
        // entry the file filled.
        if (OrvoIni::addEntry(*choices, keptCodeText(code), found->second, code) >= 0) withKeptEntry_.insert(list);
    }
    selectCode(controls, list, code);
}

bool EditorLists::showsKeptEntry(const Controls& controls, const QString& list) const {
    if (withKeptEntry_.count(list) == 0) return false;
    // The kept entry is last, so with five codes in the map it sits at position 4.
    return controls.selectedPosition(list) == maps_.at(list).size() - 1;
}

void EditorLists::dropKeptEntries(Controls& controls) {
    // Iterates a copy because dropKeptEntry erases from withKeptEntry_.
    const std::set<QString> lists = withKeptEntry_;
    for (const QString& list : lists) {
        if (ChoiceList* choices = controls.choiceList(list)) dropKeptEntry(*choices, list);
    }
    withKeptEntry_.clear();
}

void EditorLists::dropKeptEntry(ChoiceList& choices, const QString& list) {
    // A list without a kept entry loses nothing.
    if (withKeptEntry_.erase(list) == 0) return;
    choices.removeLastEntry();
    maps_.at(list).removeLast();
}

const CodeMap* EditorLists::codeMap(const QString& list) const {
    const auto found = maps_.find(list);
    return found == maps_.end() ? nullptr : &found->second;
}

}  // namespace orvo
