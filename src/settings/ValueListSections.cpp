#include "settings/ValueListSections.h"

namespace orvo {

QStringList valueListNames(const ValueListSection& row) {
    const QString name = QString::fromLatin1(row.listName);
    const QString suffixes = QString::fromLatin1(row.suffixes);
    if (suffixes.isEmpty()) return {name};
    QStringList names;
    for (const QChar suffix : suffixes) names.append(name + suffix);
    return names;
}

}  // namespace orvo
