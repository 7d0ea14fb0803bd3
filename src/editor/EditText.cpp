#include "editor/EditText.h"

#include <QLineEdit>
#include <QVariant>

#include "form/ControlCatalogue.h"

namespace orvo {
namespace {

// Shown in empty positions; never a valid input of a digit position.
constexpr QChar kMaskBlank = u'_';
constexpr QChar kRuleBlank = u' ';

constexpr char kTypingLimitProperty[] = "typingLimit";

int typingLimit(const QLineEdit& box) { return box.property(kTypingLimitProperty).toInt(); }

// Qt cuts any text, set or typed, at the maximum length; the box's maximum therefore follows a
// longer stored text, and shrinks back as the user shortens it.
// Setting the maximum sets the text anew and puts the caret at its end, so it is set only when it
// changes, and the caret is put back.
void followText(QLineEdit& box) {
    const int limit = typingLimit(box);
    const int wanted = qMax(limit, int(box.text().size()));
    if (limit <= 0 || box.maxLength() == wanted) return;
    const int caret = box.cursorPosition();
    box.setMaxLength(wanted);
    box.setCursorPosition(caret);
}

}  // namespace

QString inputMaskFor(ControlKind kind) {
    switch (kind) {
    case ControlKind::TimeEdit:
        return QStringLiteral("00:00;_");
    case ControlKind::IpEdit:
        return QStringLiteral("000.000.000.000;_");
    default:
        return {};
    }
}

void setTypingLimit(QLineEdit& box, int maxLength) {
    if (maxLength <= 0) return;
    box.setProperty(kTypingLimitProperty, maxLength);
    followText(box);
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { followText(box); });
}

QString ruleText(const QLineEdit& box) {
    if (box.inputMask().isEmpty()) return box.text();
    QString text = box.displayText();
    return text.replace(kMaskBlank, kRuleBlank);
}

void setRuleText(QLineEdit& box, const QString& text) {
    if (box.inputMask().isEmpty()) {
        // Grown before, shrunk after (by followText): shrinking first would cut the old text
        // and report that cut text as a change of its own.
        if (typingLimit(box) > 0 && int(text.size()) > box.maxLength()) box.setMaxLength(int(text.size()));
        box.setText(text);
        return;
    }
    QString shown = text;
    box.setText(shown.replace(kRuleBlank, kMaskBlank));
}

}  // namespace orvo
