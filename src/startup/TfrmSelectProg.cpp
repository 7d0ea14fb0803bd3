#include "startup/TfrmSelectProg.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/ProgramTitle.h"
#include "settings/OrvoIni.h"
#include "settings/PathNames.h"
#include "settings/SystemErrors.h"
#include "form/Prompts.h"
#include "startup/TfrmPassword.h"
#include "startup/UnitPicture.h"
#include "startup/WhileResponsive.h"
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
    QString text = formatText(kFolderProblemId, {QDir::toNativeSeparators(folder), reasonForMessage(reason)});
    if (!hint.isEmpty()) text += '\n' + hint;
    prompts_.ask(PromptKind::Error, text + '\n' + lookupText(kCannotStartId), PromptButtons::Ok);
}

QFuture<void> TfrmSelectProg::storeDefaultPasswords() {
    if (!defaultPasswordsStarted_) {
        defaultPasswordsStarted_ = true;
        defaultPasswords_ = passwordJobs_.storeDefaultPasswords(passwordFilePath(), settingsPath());
    }
    return defaultPasswords_;
}

void TfrmSelectProg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // After this paint has reached the screen.
    if (!defaultPasswordsStarted_) QTimer::singleShot(0, this, [this] { storeDefaultPasswords(); });
}

void TfrmSelectProg::buildWindow() {
    setObjectName("frmSelectProg");
    setProgramTitle(demo_);
    setWindowTitle(programTitle());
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
    showAgain();
}

void TfrmSelectProg::setMethodButtonsEnabled(bool enabled) {
    for (const char* name : {"btnDetailedProgramming", "btnBasicProgramming", "btnExit"}) {
        auto* button = findChild<QPushButton*>(QLatin1String(name));
        const bool available = QLatin1String(name) != QLatin1String("btnBasicProgramming") || bool(openQuick_);
        button->setEnabled(enabled && available);
    }
}

int TfrmSelectProg::checkWhileResponsive(const QString& entry) {
    const bool shown = isVisible();
    setMethodButtonsEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The default passwords are in place before the first check runs (the jobs run in order).
    storeDefaultPasswords();
    const QFuture<int> level = passwordJobs_.check(passwordFilePath(), settingsPath(), entry);
    waitWhileResponsive(QFuture<void>(level));
    QApplication::restoreOverrideCursor();
    setMethodButtonsEnabled(true);
    if (shown && !isVisible()) return -1;  // closed while the check ran: the program ends
    return level.result();
}

void TfrmSelectProg::btnDetailedProgrammingClick() {
    password_->clearEntry();
    if (passwordAsked_) passwordAsked_();
    if (password_->exec() != QDialog::Accepted) return;
    const int level = checkWhileResponsive(password_->entry());
    password_->clearEntry();  // the password leaves memory as soon as it served
    if (level < 0) return;
    if (level == 0) {
        prompts_.ask(PromptKind::Information, lookupText(16203), PromptButtons::Ok);
        return;
    }
    if (!openEditor_) return;
    hide();
    openEditor_(level);
    showAgain();
}

void TfrmSelectProg::showAgain() {
    show();
    auto* detailed = findChild<QPushButton*>(QStringLiteral("btnDetailedProgramming"));
    detailed->setFocus();
    detailed->setDefault(true);
}

}  // namespace orvo
