#include "editor/MessageBoxPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "editor/ProgramTitle.h"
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

// The window a box belongs to: the one it was made for while that is shown, else the modal
// window in front (the dialog the user works in, whichever program has the focus now), else the
// active window, else any shown window of the program. A box without a window would be a
// top-level window of its own, and the last one closed ends the program.
QWidget* ownerWindow(QWidget* given) {
    if (given && given->isVisible()) return given->window();
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !qobject_cast<QMessageBox*>(widget) && !widget->testAttribute(Qt::WA_DontShowOnScreen))
            return widget;
    return given;
}

}  // namespace

PromptAnswer MessageBoxPrompts::ask(PromptKind kind, const QString& text, PromptButtons buttons, QuestionId) {
    QWidget* parent = ownerWindow(parent_);
    // "\n\r" breaks of the message texts show as one new line each.
    QString shown = text;
    shown.replace("\n\r", "\n").replace('\r', '\n');
    QMessageBox box(iconOf(kind), programTitle(), shown, QMessageBox::NoButton, parent);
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
    // Only the user ends the program (Beenden, closing the start window), never a box's OK.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes) return PromptAnswer::Yes;
    if (clicked == no) return PromptAnswer::No;
    if (clicked == ok) return PromptAnswer::Ok;
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
}

}  // namespace orvo
