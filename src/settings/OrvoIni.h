#pragma once
// Access to the value lists file (Values.ini): the entries and codes of the drop-down lists, and
// the plain settings of other sections. Holds only the file's path: every operation sees the
// file as it is now (it may change between calls), read once and shared until it changes.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "settings/ChoiceList.h"
#include "settings/CodeMap.h"
#include "settings/SettingsFile.h"

namespace orvo {

class OrvoIni {
public:
    // Fill list tries the key numbers below this one; a section with neither "<END>" nor
    // enough entries for its list must still come to an end. 999 is the end mark, no code.
    static constexpr int kKeyLimit = CodeMap::kEndMark;

    void setPath(const QString& path);
    const QString& path() const { return path_; }

    // The key's value; empty when the file, the section or the key is missing or unreadable.
    QString readString(const QString& section, const QString& key) const;
    // Writes one key, creating the file or the section as needed; the rest of the file stays
    // as it was. False when the file cannot be read or written, or the names or the value
    // cannot be stored (see SettingsFile::setValue).
    bool writeString(const QString& section, const QString& key, const QString& value) const;
    bool hasSection(const QString& section) const;

    // Fills `list` from the numbered keys of `section` and returns the number of entries:
    // each key's number becomes its entry's code, "<EMPTY>" and missing keys are passed over,
    // "<END>" ends the list, and so does reaching `bound` (or the map's own bound, if lower).
    // The first entry is selected. A missing file or section leaves the list empty and the
    // map as it was.
    int fillList(ChoiceList& list, const QString& section, CodeMap& codes, int bound) const;
    // The same from a file read once (see loaded()), for filling many lists in a row; a null
    // file is a missing or unreadable one.
    static int fillList(ChoiceList& list, const SettingsFile* file, const QString& section, CodeMap& codes,
                        int bound);
    // The section of the first list of the editor that the file cannot fill (a missing section,
    // or one without an entry); empty when the file serves every list. A null file is a missing
    // or unreadable one.
    static QString firstMissingList(const SettingsFile* file);
    // The file as it is now; null when it is missing or unreadable.
    std::shared_ptr<const SettingsFile> loaded() const;
    static void clearList(ChoiceList& list, CodeMap& codes);
    // Appends an entry and returns its position; -1, adding nothing, when the code is already
    // in the map, is the end mark, the map is full, or list and map have fallen out of step.
    static int addEntry(ChoiceList& list, const QString& text, CodeMap& codes, int32_t code);
    // -1 when no entry has the code.
    static int codeToPosition(const CodeMap& codes, int32_t code);
    // 0 (the code of a list without selection) for a position without an entry.
    static int32_t positionToCode(const CodeMap& codes, int position);

private:
    // A section's entries in key order (code, text), at most `bound` of them.
    static std::vector<std::pair<int32_t, QString>> sectionEntries(const QHash<QString, QString>& values, int bound);

    QString path_ = QStringLiteral("Values.ini");
};

}  // namespace orvo
