#pragma once
// The text filters of the editor's edit boxes: characters outside a box's characters that
// arrive other than by typing (pasted, dropped, set by the program) are removed again.

#include <QString>
#include <QStringList>
#include <vector>

#include "form/InputValidationRules.h"

namespace orvo {

struct TextFilterRule {
    QString handler;  // the window's name for the filter
    AdmittedCharacters characters;
    QStringList boxes;
};

// One rule per filter, each with the boxes it serves.
const std::vector<TextFilterRule>& textFilterRules();

// The text without the characters the rule does not admit; the rest keep their order and case.
QString filteredText(const TextFilterRule& rule, const QString& text);

}  // namespace orvo
