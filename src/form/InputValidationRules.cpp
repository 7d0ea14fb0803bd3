/*
 * Reads a box's text as a decimal number after its leading spaces, and names a control family's
 * members, one per suffix character.
 */
#include "form/InputValidationRules.h"

#include <cstring>

#include "form/ControlFamilies.h"
#include "codec/DecimalNumber.h"

namespace orvo {

qint64 readBoxNumber(const QString& text, qint64 notANumber) {
    qsizetype firstNonBlank = 0;
    while (firstNonBlank < text.size() && text[firstNonBlank] == u' ') ++firstNonBlank;
    qint64 value = 0;
    return readDecimal(text.mid(firstNonBlank), value) ? value : notANumber;
}

QStringList familyMembers(const char* family, const char* suffixes) {
    QStringList names;
    // One member per character of suffixes: "01234567" gives eight names.
    const int count = int(std::strlen(suffixes));
    for (int index = 0; index < count; ++index) names.append(familyMember(family, suffixes, index));
    return names;
}

}  // namespace orvo
