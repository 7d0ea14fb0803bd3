#include "startup/ProgramWindows.h"

#include <QEventLoop>

#include "device/ConnectionSetup.h"
#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/TfrmConnection.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "startup/TfrmChangePasswords.h"

namespace orvo {

namespace {

template <typename Interface, typename Platform>
Interface& chosenOrOwn(Interface* given, std::unique_ptr<Interface>& own) {
    if (given) return *given;
    own = std::make_unique<Platform>();
    return *own;
}

}  // namespace

ProgramWindows::ProgramWindows(const StartupOptions& options, Prompts* prompts, FileDialogs* dialogs)
    : prompts_(chosenOrOwn<Prompts, MessageBoxPrompts>(prompts, ownPrompts_)) {
    FileDialogs& fileDialogs = chosenOrOwn<FileDialogs, QtFileDialogs>(dialogs, ownDialogs_);
    start_ = std::make_unique<TfrmSelectProg>(options, prompts_);
    programConnection().setSettingsFile(start_->settingsPath());
    editor_ = std::make_unique<TfrmMain>(start_->appDir(), &prompts_);
    editor_->setWindowModality(Qt::ApplicationModal);
    editor_->setDemo(options.demo);
    fileCommands_ = std::make_unique<FileCommands>(*editor_, start_->configDir(), options.versionText, fileDialogs);
    editor_->setMenuCommand("mnuToolsChangePasswords", [this] { mnuToolsChangePasswordsClick(); });
    editor_->setMenuCommand("mnuCommConnection", [this] { mnuCommConnectionClick(); });
    start_->setDetailedProgramming([this](int level) { openEditor(level); });
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::openEditor(int accessLevel) {
    editor_->editor().applyAccessLevel(accessLevel);
    fileCommands_->mnuFileNewClick();
    QEventLoop untilClosed;
    const auto connection = QObject::connect(editor_.get(), &TfrmMain::closed, &untilClosed, &QEventLoop::quit);
    editor_->show();
    untilClosed.exec();
    QObject::disconnect(connection);
}

void ProgramWindows::mnuCommConnectionClick() {
    TfrmConnection window(programConnection(), prompts_, editor_.get());
    window.exec();
}

void ProgramWindows::mnuToolsChangePasswordsClick() {
    TfrmChangePasswords window(prompts_, editor_.get());
    window.setPasswordFilePath(start_->passwordFilePath());
    window.exec();
}

}  // namespace orvo
