#pragma once
// The code maps of the editor's drop-down lists: for each list, the stored code of every entry.
// Filled with the lists from the value lists file; the passive alarm unit list has two fixed
// entries. A list's value is the code of its selected entry, 0 when nothing is selected.

#include <QString>
#include <cstdint>
#include <map>
#include <set>

#include "settings/CodeMap.h"

namespace orvo {

class ChoiceList;
class Controls;
class OrvoIni;

inline constexpr char kPassiveAlarmUnits[] = "cbbxPassiveAlarmUnits";
inline constexpr int32_t kMinutesCode = 0;
inline constexpr int32_t kHoursCode = 1;

class EditorLists {
public:
    EditorLists();

    // Fills every list from the sections of the value lists file, in the editor's order, and sets
    // up the passive alarm units between the handsfree volume and the battery level lists.
    void fill(Controls& controls, const OrvoIni& ini);

    // The code of the list's selected entry; 0 for no selection or an unknown list.
    int32_t codeOf(const Controls& controls, const QString& list) const;
    // Selects the entry with that code, or nothing when no entry has it.
    void selectCode(Controls& controls, const QString& list, int32_t code) const;
    // Shows a stored code: selects its entry, or, when the value lists have none, an entry of its
    // own that names the code ("Wert 20 (nicht in der Werteliste)") and stands for it until the
    // next configuration is shown.
    void showCode(Controls& controls, const QString& list, int32_t code);
    // Whether the list shows a stored code by an entry of its own.
    bool showsKeptEntry(const Controls& controls, const QString& list) const;
    // Whether any list has such an entry.
    bool showsAnyKeptEntry() const { return !withKeptEntry_.empty(); }
    // Removes the entries that showCode added.
    void dropKeptEntries(Controls& controls);

    // nullptr for a name that is no list of the editor.
    const CodeMap* codeMap(const QString& list) const;

private:
    void setUpPassiveAlarmUnits(Controls& controls);
    void dropKeptEntry(ChoiceList& choices, const QString& list);

    std::map<QString, CodeMap> maps_;
    std::set<QString> withKeptEntry_;
};

}  // namespace orvo
