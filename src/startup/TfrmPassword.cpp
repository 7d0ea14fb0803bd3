#include "startup/TfrmPassword.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/StandardCaptions.h"
#include "texts/StringTable.h"

namespace orvo {

TfrmPassword::TfrmPassword(QWidget* parent)
    : QDialog(parent),
      lblEnterPassword_(new QLabel(lookupText(16202), this)),
      edtPassword_(new QLineEdit(this)),
      btnOK_(new QPushButton(QString::fromUtf16(captions::kOk), this)),
      btnCancel_(new QPushButton(QString::fromUtf16(captions::kCancel), this)) {
    setObjectName("frmPassword");
    setWindowTitle(lookupText(16201));
    lblEnterPassword_->setObjectName("lblEnterPassword");
    edtPassword_->setObjectName("edtPassword");
    edtPassword_->setEchoMode(QLineEdit::Password);
    btnOK_->setObjectName("btnOK");
    btnCancel_->setObjectName("btnCancel");
    btnOK_->setDefault(true);  // Enter in the password box closes with OK

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblEnterPassword_);
    layout->addWidget(edtPassword_);
    layout->addLayout(buttons);
    setFixedWidth(300);

    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPassword::clearEntry() { edtPassword_->clear(); }

QString TfrmPassword::entry() const { return edtPassword_->text(); }

void TfrmPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtPassword_->setFocus();
}

}  // namespace orvo
