#include "editor/EditText.h"

#include <QLineEdit>
#include <QVariant>

#include "model/ControlCatalogue.h"

namespace orvo {
namespace {

// Shown in empty positions; never a valid input of a digit position.
constexpr QChar kMaskBlank = u'_';
constexpr QChar kRuleBlank = u' ';

constexpr char kTypingLimitProperty[] = "typingLimit";

int typingLimit(const QLineEdit& box) { return box.property(kTypingLimitProperty).toInt(); }

// Qt cuts any text, set or typed, at the maximum length; the box's maximum therefore follows a
// longer stored text, and shrinks back as the user shortens it.
void followText(QLineEdit& box) {
    const int limit = typingLimit(box);
    if (limit > 0) box.setMaxLength(qMax(limit, int(box.text().size())));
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
        if (typingLimit(box) > 0) box.setMaxLength(qMax(typingLimit(box), int(text.size())));
        box.setText(text);
        return;
    }
    QString shown = text;
    box.setText(shown.replace(kRuleBlank, kMaskBlank));
}

}  // namespace orvo
