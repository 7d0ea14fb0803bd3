#include "startup/TfrmSelectProg.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/OrvoIni.h"
#include "settings/PathNames.h"
#include "form/Prompts.h"
#include "startup/CheckSec.h"
#include "startup/SecuritySettings.h"
#include "startup/TfrmPassword.h"
#include "startup/UnitPicture.h"
#include "startup/WorkingFolders.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

constexpr int kPanelWidth = 401;
constexpr int kFolderProblemId = 20645;
constexpr int kCannotStartId = 20646;
constexpr int kConfigDirectorySetId = 20648;

QLabel* wrappedLabel(const char* name, int textId, int width, QWidget* parent) {
    auto* label = new QLabel(lookupText(textId), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    return label;
}

QPushButton* methodButton(const char* name, int textId, QWidget* parent) {
    auto* button = new QPushButton(lookupText(textId), parent);
    button->setObjectName(name);
    button->setMinimumSize(145, 33);
    return button;
}

}  // namespace

TfrmSelectProg::TfrmSelectProg(const StartupOptions& options, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), password_(new TfrmPassword(this)), demo_(options.demo) {
    formCreate(options);
    buildWindow();
}

void TfrmSelectProg::formCreate(const StartupOptions& options) {
    const WorkingFolders folders = prepareWorkingFolders(platformRoots());
    if (folders.problem) {
        refuseToStart(folders.problem->folder, folders.problem->reason);
        return;
    }
    appDir_ = folders.appDir;
    defaultConfigDir_ = folders.defaultConfigDir;
    copyTemplates(options.templateDir, appDir_, options.versionText);
    storeDefaultPasswords();
    configDir_ = settleConfigDirectory(folders, options.arguments);
    if (const auto problem = prepareConfigDirectory(configDir_)) {
        // A chosen folder may be on a medium that is gone: say where the choice is kept.
        const bool chosen = withTrailingSlash(configDir_) != defaultConfigDir_;
        refuseToStart(problem->folder, problem->reason,
                      chosen ? formatText(kConfigDirectorySetId, {QDir::toNativeSeparators(settingsPath())}) : QString());
        return;
    }
    ready_ = true;
}

void TfrmSelectProg::refuseToStart(const QString& folder, const QString& reason, const QString& hint) {
    QString text = formatText(kFolderProblemId, {QDir::toNativeSeparators(folder), reason});
    if (!hint.isEmpty()) text += '\n' + hint;
    prompts_.ask(PromptKind::Error, text + '\n' + lookupText(kCannotStartId), PromptButtons::Ok);
}

void TfrmSelectProg::storeDefaultPasswords() {
    const SecuritySettings settings = readSecuritySettings(settingsPath());
    CheckSec store;
    store.open(passwordFilePath());
    for (const auto& [slot, password] : settings.defaultPasswords) {
        if (store.isEmpty(slot)) store.writePassword(password, slot);
    }
}

void TfrmSelectProg::buildWindow() {
    setObjectName("frmSelectProg");
    setWindowTitle(demo_ ? lookupText(10001) + " - " + lookupText(20516) : lookupText(10001));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* picture = new QLabel(this);
    picture->setObjectName("imgSelectProg");
    picture->setPixmap(unitPicture(QSize(226, 265)));

    auto* panel = new QWidget(this);
    panel->setObjectName("pnlSelectProg");
    panel->setFixedWidth(kPanelWidth);
    const int wide = int(0.9 * kPanelWidth + 0.5);
    const int half = kPanelWidth / 2;
    auto* detailed = methodButton("btnDetailedProgramming", 16003, panel);
    auto* basic = methodButton("btnBasicProgramming", 16005, panel);
    auto* exit = methodButton("btnExit", 16007, panel);
    detailed->setDefault(true);
    basic->setEnabled(false);  // until quick programming is given

    auto* rows = new QVBoxLayout(panel);
    rows->addWidget(wrappedLabel("lblWelcome", 16001, wide, panel));
    rows->addWidget(wrappedLabel("lblPleaseSelect", 16002, wide, panel));
    if (demo_) {
        QLabel* note = wrappedLabel("lblDemo", 20517, wide, panel);
        note->setStyleSheet("font-weight: bold; color: #a04000;");
        rows->addWidget(note);
    }
    rows->addStretch();
    for (auto [button, name, textId] : {std::tuple{detailed, "lblEditAllParameters", 16004},
                                        std::tuple{basic, "lblSelectAConfig", 16006}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(button);
        row->addWidget(wrappedLabel(name, textId, half, panel));
        rows->addLayout(row);
    }
    rows->addStretch();
    rows->addWidget(exit, 0, Qt::AlignLeft);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(panel);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(detailed, &QPushButton::clicked, this, &TfrmSelectProg::btnDetailedProgrammingClick);
    connect(basic, &QPushButton::clicked, this, &TfrmSelectProg::btnBasicProgrammingClick);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectProg::setQuickProgramming(std::function<void()> open) {
    openQuick_ = std::move(open);
    findChild<QPushButton*>(QStringLiteral("btnBasicProgramming"))->setEnabled(bool(openQuick_));
}

void TfrmSelectProg::btnBasicProgrammingClick() {
    if (!openQuick_) return;
    hide();
    openQuick_();
    show();
}

void TfrmSelectProg::btnDetailedProgrammingClick() {
    CheckSec store;
    store.open(passwordFilePath());
    const SecuritySettings settings = readSecuritySettings(settingsPath());
    store.setMasterHashes(settings.masterHash4, settings.masterHash5);
    password_->clearEntry();
    if (password_->exec() != QDialog::Accepted) return;
    const int level = store.check(password_->entry());
    password_->clearEntry();  // the password leaves memory as soon as it served
    if (level == 0) {
        prompts_.ask(PromptKind::Information, lookupText(16203), PromptButtons::Ok);
        return;
    }
    if (!openEditor_) return;
    hide();
    openEditor_(level);
    show();
}

}  // namespace orvo
