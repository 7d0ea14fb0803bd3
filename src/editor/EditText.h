#pragma once
// The one place where the texts of the window's line edits meet the texts the configuration
// rules read and set.
// - Masked boxes: the rules see every position, a blank as " " ("  :  " for an empty time,
//   "192.168.1  .20 " for a padded address); Qt shows blanks as "_" and its text() drops them.
// - Plain boxes: the maximum length limits what the user types, never what the program sets:
//   a stored value longer than the limit is shown whole, so it cannot be cut on its way back.

#include <QString>

class QLineEdit;

namespace orvo {

enum class ControlKind;

// The Qt input mask of a time or IP edit; empty for every other kind. Every digit position is
// optional, so any text the rules may set (blanks in any position) shows position by position,
// and the range checks on leaving the box judge the text, not the mask.
QString inputMaskFor(ControlKind kind);

// Limits what the user can type into a plain box to `maxLength` characters (0: no limit).
void setTypingLimit(QLineEdit& box, int maxLength);

// The box's text as the rules read it.
QString ruleText(const QLineEdit& box);
// Shows a rule text in the box: position by position in a masked box, whole in a plain one.
void setRuleText(QLineEdit& box, const QString& text);

}  // namespace orvo
