#include "startup/TfrmNewPassword.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/StandardCaptions.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

constexpr int kMinimumLength = 4;
constexpr int kLengthsDifferId = 20201;
constexpr int kTooShortId = 20202;

QLineEdit* passwordEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Typed characters other than printable ones and backspace are refused; Tab is no character
// here but the way to the next control, and Escape closes the window as Cancel does.
bool isRefusedCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || isEnter(key)) return false;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape) return false;
    return !text.at(0).isPrint();
}

}  // namespace

TfrmNewPassword::TfrmNewPassword(Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      edtPassword_(passwordEdit("edtPassword", this)),
      edtPasswordRetype_(passwordEdit("edtPasswordRetype", this)),
      btnOk_(new QPushButton(QString::fromUtf16(captions::kOk), this)),
      btnCancel_(new QPushButton(QString::fromUtf16(captions::kCancel), this)) {
    setObjectName("frmNewPassword");
    setWindowTitle(lookupText(15621));
    btnOk_->setObjectName("btnOk");
    btnCancel_->setObjectName("btnCancel");
    // Enter presses the focused button; in the two boxes it walks on instead (eventFilter).

    auto* group = new QGroupBox(lookupText(15622), this);
    group->setObjectName("gbxSetNewPassword");
    auto* grid = new QGridLayout(group);
    auto* enter = new QLabel(lookupText(15623), group);
    enter->setObjectName("lblEnterNewPassword");
    auto* retype = new QLabel(lookupText(15624), group);
    retype->setObjectName("lblRetypeNewPassword");
    grid->addWidget(enter, 0, 0);
    grid->addWidget(edtPassword_, 0, 1);
    grid->addWidget(retype, 1, 0);
    grid->addWidget(edtPasswordRetype_, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    edtPassword_->installEventFilter(this);
    edtPasswordRetype_->installEventFilter(this);
    connect(edtPassword_, &QLineEdit::textChanged, this, &TfrmNewPassword::edtPasswordChange);
    connect(edtPasswordRetype_, &QLineEdit::textChanged, this, &TfrmNewPassword::edtPasswordChange);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmNewPassword::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmNewPassword::newPassword() const { return edtPassword_->text(); }

void TfrmNewPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtPassword_->clear();
    edtPasswordRetype_->clear();
    btnOk_->setEnabled(true);
    btnOk_->setToolTip(QString());
    edtPassword_->setFocus();
}

bool TfrmNewPassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isRefusedCharacter(key)) return true;
    if (!isEnter(key)) return false;
    // Enter walks on: from the password to its repetition, from there to OK.
    if (watched == edtPassword_) {
        edtPasswordRetype_->setFocus();
    } else if (btnOk_->isEnabled()) {
        btnOk_->setFocus();
    }
    return true;
}

// OK is off while the two lengths differ or the password is too short; its tool tip says which.
void TfrmNewPassword::edtPasswordChange() {
    const int length = int(edtPassword_->text().size());
    const bool tooShort = length > 0 && length < kMinimumLength;
    const bool lengthsDiffer = length != edtPasswordRetype_->text().size();
    btnOk_->setEnabled(!tooShort && !lengthsDiffer);
    btnOk_->setToolTip(tooShort ? lookupText(kTooShortId) : lengthsDiffer ? lookupText(kLengthsDifferId) : QString());
}

void TfrmNewPassword::btnOkClick() {
    if (edtPassword_->text() != edtPasswordRetype_->text()) {
        prompts_.ask(PromptKind::Information, lookupText(15625), PromptButtons::Ok);
        return;
    }
    if (edtPassword_->text().isEmpty() &&
        prompts_.ask(PromptKind::Confirmation, lookupText(16204), PromptButtons::YesNo, QuestionId::DeletePassword) != PromptAnswer::Yes) {
        return;
    }
    accept();
}

}  // namespace orvo
