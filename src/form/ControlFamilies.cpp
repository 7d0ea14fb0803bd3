#include "form/ControlFamilies.h"

#include <cstring>

namespace orvo {

QString familyMember(const char* family, const char* suffixes, int index) {
    const QString name = QString::fromLatin1(family);
    const int count = int(std::strlen(suffixes));
    if (count == 0 || index < 0 || index >= count) return name;
    return name + QLatin1Char(suffixes[index]);
}

}  // namespace orvo
