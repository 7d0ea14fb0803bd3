#include "startup/TfrmChangePasswords.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/StandardCaptions.h"
#include "form/Prompts.h"
#include "startup/CheckSec.h"
#include "startup/WhileResponsive.h"
#include "startup/TfrmNewPassword.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

QLabel* infoLabel(const char* name, int textId, QWidget* parent) {
    auto* label = new QLabel(lookupText(textId), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TfrmChangePasswords::TfrmChangePasswords(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), newPassword_(new TfrmNewPassword(prompts, this)) {
    setObjectName("frmChangePasswords");
    setWindowTitle(lookupText(15601));

    auto* group = new QGroupBox(lookupText(15602), this);
    group->setObjectName("gbxChangePasswords");
    auto* grid = new QGridLayout(group);
    const struct {
        int slot;
        const char* info;
        int infoText;
        const char* infoB;
        int infoBText;
        const char* button;
    } rows[] = {{2, "lblInfoPass2", 15603, "lblInfoPass2b", 15604, "btnChangePass2"},
                {5, "lblInfoPass5", 15607, "lblInfoPass5b", 15608, "btnChangePass5"}};
    int line = 0;
    for (const auto& row : rows) {
        auto* button = new QPushButton(lookupText(15609), group);
        button->setObjectName(row.button);
        grid->addWidget(infoLabel(row.info, row.infoText, group), line, 0);
        grid->addWidget(button, line, 1);
        grid->addWidget(infoLabel(row.infoB, row.infoBText, group), line + 1, 0, 1, 2);
        connect(button, &QPushButton::clicked, this, [this, slot = row.slot] { btnChangePassClick(slot); });
        line += 2;
    }

    auto* ok = new QPushButton(QString::fromUtf16(captions::kOk), this);
    ok->setObjectName("btnOk");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

void TfrmChangePasswords::btnChangePassClick(int slot) {
    if (newPassword_->exec() != QDialog::Accepted) return;
    const QString password = newPassword_->newPassword();
    // Each hash takes argon2id a noticeable moment: the window keeps painting meanwhile.
    const auto inStore = [file = passwordFilePath_](auto job) {
        return runWhileResponsive([file, job] {
            CheckSec store;
            store.open(file);
            return job(store);
        });
    };
    if (inStore([&](const CheckSec& store) { return store.isUsedElsewhere(password, slot); }) &&
        prompts_.ask(PromptKind::Confirmation, lookupText(15610), PromptButtons::YesNo,
                     QuestionId::KeepDuplicatePassword) != PromptAnswer::Yes) {
        return;
    }
    if (!inStore([&](CheckSec& store) { return store.writePassword(password, slot); })) {
        // A password that silently stays the old one would lock its owner out later.
        prompts_.ask(PromptKind::Error,
                     QString::fromUtf8("Das Passwort konnte nicht gespeichert werden:\n%1").arg(passwordFilePath_),
                     PromptButtons::Ok);
    }
}

}  // namespace orvo
