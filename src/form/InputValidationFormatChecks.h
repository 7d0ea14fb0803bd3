#pragma once
// The format checks made when the user leaves a box: time of day, IP address, radio
// transmitter code, SIM PIN and the centre point of the tracking area.

#include <QString>
#include <QStringList>
#include <vector>

#include "form/InputValidationRules.h"

namespace orvo {

enum class TextFormat { TimeOfDay, IpAddress, RadioCode, PinCode, CentrePoint };

struct FormatCheckRule {
    QString handler;  // the window's name for the check
    TextFormat format = TextFormat::TimeOfDay;
    QStringList boxes;
};

// One rule per check, each with the boxes it serves.
const std::vector<FormatCheckRule>& formatCheckRules();

// The verdict on the box's text as the rules read it (masked boxes with their blanks).
CheckVerdict formatCheck(const FormatCheckRule& rule, const QString& text);

}  // namespace orvo
