#include "texts/StringTable.h"

#include <algorithm>

#include "texts/StringTableData.h"

namespace orvo {

QString lookupText(int id) {
    const StringEntry* end = kStringEntries + kStringEntryCount;
    const StringEntry* found = std::lower_bound(
        kStringEntries, end, id, [](const StringEntry& entry, int key) { return entry.id < key; });
    if (found == end || found->id != id) return {};
    return QString::fromUtf16(found->text);
}

QString formatText(int id, std::initializer_list<QVariant> arguments) {
    const QString pattern = lookupText(id);
    QString result;
    auto next = arguments.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const bool placeholder = c == '%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (!placeholder) {
            result += c;
            continue;
        }
        if (next != arguments.end()) {
            result += pattern[i + 1] == 'd' ? QString::number(next->toLongLong()) : next->toString();
            ++next;
        }
        ++i;
    }
    return result;
}

}  // namespace orvo
