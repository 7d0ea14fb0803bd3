#pragma once
// The key filters of the editor's edit boxes: a typed character outside the box's characters
// never reaches the box; some boxes take letters as capitals.

#include <QString>
#include <QStringList>
#include <vector>

#include "form/InputValidationRules.h"

namespace orvo {

struct KeyFilterRule {
    QString handler;  // the window's name for the filter
    AdmittedCharacters characters;
    bool upperCases = false;
    QStringList boxes;
};

// One rule per filter, each with the boxes it serves.
const std::vector<KeyFilterRule>& keyFilterRules();

// The boxes of the filter named `handler`; empty for an unknown name.
QStringList keyFilterBoxes(const QString& handler);

// What of a typed text reaches the box: the admitted characters, in capitals where the rule
// says; empty when nothing is admitted.
QString admittedTypedText(const KeyFilterRule& rule, const QString& typed);

}  // namespace orvo
