#include "editor/MessageBoxPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "editor/StandardCaptions.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

QMessageBox::Icon iconOf(PromptKind kind) {
    switch (kind) {
    case PromptKind::Error: return QMessageBox::Critical;
    case PromptKind::Warning: return QMessageBox::Warning;
    case PromptKind::Information: return QMessageBox::Information;
    case PromptKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

PromptAnswer MessageBoxPrompts::ask(PromptKind kind, const QString& text, PromptButtons buttons) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    // "\n\r" breaks of the message texts show as one new line each.
    QString shown = text;
    shown.replace("\n\r", "\n").replace('\r', '\n');
    QMessageBox box(iconOf(kind), lookupText(10001), shown, QMessageBox::NoButton, parent);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    if (buttons == PromptButtons::Ok) {
        ok = box.addButton(QString::fromUtf16(captions::kOk), QMessageBox::AcceptRole);
    } else {
        yes = box.addButton(QString::fromUtf16(captions::kYes), QMessageBox::YesRole);
        no = box.addButton(QString::fromUtf16(captions::kNo), QMessageBox::NoRole);
        if (buttons == PromptButtons::YesNoCancel) {
            cancel = box.addButton(QString::fromUtf16(captions::kCancel), QMessageBox::RejectRole);
        }
    }
    box.setDefaultButton(ok ? ok : (buttons == PromptButtons::YesNoDefaultNo ? no : yes));
    box.setEscapeButton(cancel ? cancel : (no ? no : ok));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes) return PromptAnswer::Yes;
    if (clicked == no) return PromptAnswer::No;
    if (clicked == ok) return PromptAnswer::Ok;
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
}

}  // namespace orvo
