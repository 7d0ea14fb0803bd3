#include "editor/CatalogueWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/EditText.h"
#include "form/ControlCatalogue.h"

namespace orvo {
namespace {

QLineEdit* createEdit(const ControlEntry& item, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    const QString mask = inputMaskFor(item.kind);
    if (!mask.isEmpty())
        edit->setInputMask(mask);
    else
        setTypingLimit(*edit, item.maxLength);
    // Digits-only boxes refuse other keys through the window's input checks.
    setRuleText(*edit, item.initialText);
    return edit;
}

QFrame* createPanel(QWidget* parent) {
    // The white list's dividing line and the marks beside its headings: one pixel wide.
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setFixedWidth(1);
    return line;
}

QWidget* createWidget(const ControlEntry& item, QWidget* parent) {
    switch (item.kind) {
    case ControlKind::Label:
        return new QLabel(captionText(item), parent);
    case ControlKind::Edit:
    case ControlKind::TimeEdit:
    case ControlKind::IpEdit:
        return createEdit(item, parent);
    case ControlKind::List:
        return new QComboBox(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(captionText(item), parent);
    case ControlKind::Button:
        return new QPushButton(captionText(item), parent);
    case ControlKind::Panel:
        return createPanel(parent);
    default:
        return nullptr;
    }
}

}  // namespace

QWidget* createControlWidget(const ControlEntry& item, QWidget* parent) {
    QWidget* widget = createWidget(item, parent);
    if (!widget) return nullptr;
    widget->setObjectName(item.name);
    if (item.familyIndex >= 0) widget->setProperty(kFamilyIndexProperty, item.familyIndex);
    setHint(*widget, hintText(item));
    return widget;
}

void setHint(QWidget& widget, const QString& hint) {
    // The texts break lines with "\n\r"; a tool tip wants "\n" alone, the status bar one line.
    QString lines = hint;
    lines.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).remove(QLatin1Char('\r'));
    widget.setToolTip(lines);
    widget.setStatusTip(lines.simplified());
}

}  // namespace orvo
