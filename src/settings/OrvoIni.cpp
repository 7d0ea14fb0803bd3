/*
 * Reads the value lists file through the shared cache on each call, and writes single keys by
 * reading the file afresh, saving it whole and updating the cache. List filling turns a section's
 * numbered keys into entries. Each key's number is kept in the CodeMap at the same position as its
 * entry in the ChoiceList, and the other list helpers keep that pairing.
 */
#include "settings/OrvoIni.h"

#include <algorithm>

#include "settings/SettingsCache.h"
#include "settings/SettingsFile.h"
#include "settings/ValueListSections.h"

namespace orvo {
namespace {

// Reserved values of a value-list section.
const QString kEmptyValue = QStringLiteral("<EMPTY>");
const QString kEndValue = QStringLiteral("<END>");

}  // namespace

void OrvoIni::setPath(const QString& path) { path_ = path; }

QString OrvoIni::readString(const QString& section, const QString& key) const {
    const std::shared_ptr<const SettingsFile> file = loaded();
    return file ? file->value(section, key).value_or(QString()) : QString();
}

bool OrvoIni::writeString(const QString& section, const QString& key, const QString& value) const {
    // Read afresh: a write keeps every other line as the file holds it now.
    SettingsFile file;
    // Never save over a file that exists but could not be read: its contents would be lost.
    if (file.load(path_) == SettingsFile::LoadResult::Unreadable) return false;
    // Nothing is saved when setValue refuses. After a save, the cache gets this file, so the next
    // read need not parse it.
    if (!file.setValue(section, key, value) || !file.save(path_)) return false;
    rememberSavedSettings(path_, file);
    return true;
}

bool OrvoIni::hasSection(const QString& section) const {
    const std::shared_ptr<const SettingsFile> file = loaded();
    return file && file->hasSection(section);
}

std::shared_ptr<const SettingsFile> OrvoIni::loaded() const {
    CachedSettings current = cachedSettings(path_);
    // Missing and Unreadable both give null, so callers cannot tell them apart.
    if (current.result != SettingsFile::LoadResult::Loaded) return nullptr;
    return std::move(current.file);
}

int OrvoIni::fillList(ChoiceList& list, const QString& section, CodeMap& codes, int bound) const {
    const std::shared_ptr<const SettingsFile> file = loaded();
    return fillList(list, file.get(), section, codes, bound);
}

int OrvoIni::fillList(ChoiceList& list, const SettingsFile* file, const QString& section, CodeMap& codes,
                      int bound) {
    list.clearEntries();
    if (!file) return 0;
    const auto values = file->sectionValues(section);
    if (!values) return 0;

    // The map is cleared only once the section is found, while the list was already cleared above.
    codes.clear();
    // With bound 10 and a map bounded at 5, at most 5 entries are taken.
    for (const auto& [code, text] : sectionEntries(*values, std::min(bound, codes.bound()))) {
        codes.append(code);
        list.addEntry(text);
    }
    if (codes.size() > 0) list.selectPosition(0);
    return codes.size();
}

QString OrvoIni::firstMissingList(const SettingsFile* file) {
    for (const ValueListSection& row : kValueListSections) {
        const QString section = QString::fromLatin1(row.section);
        const auto values = file ? file->sectionValues(section) : std::nullopt;
        // A section counts as missing when it yields no entry, for example one whose key 0 is
        // "<END>".
        if (!values || sectionEntries(*values, 1).empty()) return section;
    }
    return {};
}

std::vector<std::pair<int32_t, QString>> OrvoIni::sectionEntries(const QHash<QString, QString>& values, int bound) {
    std::vector<std::pair<int32_t, QString>> entries;
    // A missing key reads as <EMPTY> and is skipped, so keys 0=A and 2=B give codes 0 and 2.
    for (int key = 0; key < kKeyLimit && int(entries.size()) < bound; ++key) {
        // Key names are digits only, so their case-folded form is the number itself.
        const QString text = values.value(QString::number(key), kEmptyValue);
        if (text == kEndValue) break;
        if (text != kEmptyValue) entries.emplace_back(key, text);
    }
    return entries;
}

void OrvoIni::clearList(ChoiceList& list, CodeMap& codes) {
    list.clearEntries();
    codes.clear();
}

int OrvoIni::addEntry(ChoiceList& list, const QString& text, CodeMap& codes, int32_t code) {
    // Entries must match map positions one to one, so a list already out of step with the map is
    // refused.
    if (codes.positionOf(code) >= 0 || list.entryCount() != codes.size()) return -1;
    if (!codes.append(code)) return -1;
    list.addEntry(text);
    return codes.size() - 1;
}

int OrvoIni::codeToPosition(const CodeMap& codes, int32_t code) { return codes.positionOf(code); }

int32_t OrvoIni::positionToCode(const CodeMap& codes, int position) {
    return codes.codeAt(position);
}

}  // namespace orvo
