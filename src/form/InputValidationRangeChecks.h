#pragma once
// The range checks of the editor's number boxes: on every change of the text, where a value is
// typed digit by digit and only the upper bound can be judged yet, and when the box is left.

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

#include "form/InputValidationRules.h"

namespace orvo {

enum class CheckMoment { OnChange, OnExit };

inline constexpr qint64 kNoLowerBound = std::numeric_limits<qint64>::min();
inline constexpr int kRangeMessageId = 15104;       // "... zwischen %s und %s liegen."
inline constexpr int kRangeWithZeroMessageId = 15105;  // "... ist: %s, %s...%s."

struct RangeCheckRule {
    QString handler;  // the window's name for the check
    CheckMoment moment = CheckMoment::OnChange;
    // The value v fails below `lowest`, above `highest`, and inside the gap when it has one.
    qint64 lowest = kNoLowerBound;
    qint64 highest = 0;
    qint64 gapLowest = 1;
    qint64 gapHighest = 0;
    bool skipsEmptyBox = false;
    int messageId = kRangeMessageId;
    QStringList bounds;  // the message's arguments: the bounds finally required
    std::optional<QString> resetText = std::nullopt;  // the text after the message; unchanged when none
    bool focusesBox = false;
    QStringList boxes;
};

// One rule per check, each with the boxes it serves.
const std::vector<RangeCheckRule>& rangeCheckRules();

// The verdict on the box's text; a text that is not a number counts as 0.
CheckVerdict rangeCheck(const RangeCheckRule& rule, const QString& text);

}  // namespace orvo
