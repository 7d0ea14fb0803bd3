#include "startup/ProgramWindows.h"

#include <QEventLoop>

#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/PrintDialogs.h"
#include "editor/ReportCommands.h"
#include "editor/TfrmMain.h"
#include "editor/ZibImportCommand.h"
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

ProgramWindows::ProgramWindows(const StartupOptions& options, Prompts* prompts, FileDialogs* dialogs,
                               PrintDialogs* printDialogs)
    : prompts_(chosenOrOwn<Prompts, MessageBoxPrompts>(prompts, ownPrompts_)) {
    FileDialogs& fileDialogs = chosenOrOwn<FileDialogs, QtFileDialogs>(dialogs, ownDialogs_);
    PrintDialogs& reportDialogs = chosenOrOwn<PrintDialogs, QtPrintDialogs>(printDialogs, ownPrintDialogs_);
    start_ = std::make_unique<TfrmSelectProg>(options, prompts_);
    editor_ = std::make_unique<TfrmMain>(start_->appDir(), &prompts_);
    editor_->setWindowModality(Qt::ApplicationModal);
    fileCommands_ = std::make_unique<FileCommands>(*editor_, start_->configDir(), options.versionText, fileDialogs);
    zibImport_ = std::make_unique<ZibImportCommand>(*editor_, start_->configDir(), fileDialogs);
    // The report's logo is shipped with the templates, beside the program.
    reportCommands_ = std::make_unique<ReportCommands>(*editor_, options.templateDir, start_->configDir(),
                                                       reportDialogs, fileDialogs);
    // Work that is not saved is never replaced without asking, and nothing leaves the editor
    // while a box holds a value that its own check refuses.
    zibImport_->setMayReplaceConfiguration([this] { return fileCommands_->askToSaveBeforeReplacing(); });
    zibImport_->setImported([this] { fileCommands_->guardExistingFileName(); });
    reportCommands_->setInputCheck([this] { return editor_->checkAllInputs(); });
    editor_->setMenuCommand("mnuToolsChangePasswords", [this] { mnuToolsChangePasswordsClick(); });
    start_->setDetailedProgramming([this](int level) { openEditor(level); });
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::openEditor(int accessLevel) {
    editor_->editor().applyAccessLevel(accessLevel);
    fileCommands_->loadDefaultConfiguration();
    QEventLoop untilClosed;
    const auto connection = QObject::connect(editor_.get(), &TfrmMain::closed, &untilClosed, &QEventLoop::quit);
    editor_->show();
    untilClosed.exec();
    QObject::disconnect(connection);
}

void ProgramWindows::mnuToolsChangePasswordsClick() {
    TfrmChangePasswords window(prompts_, editor_.get());
    window.setPasswordFilePath(start_->passwordFilePath());
    window.exec();
}

}  // namespace orvo
