#include "startup/ProgramWindows.h"

#include <QDir>
#include <QEventLoop>

#include "device/ConnectionPorts.h"
#include "device/ConnectionSetup.h"
#include "unitwindows/DeviceCommands.h"
#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/PrintDialogs.h"
#include "editor/ReportCommands.h"
#include "unitwindows/ServiceCommands.h"
#include "unitwindows/TfrmConnection.h"
#include "unitwindows/TfrmRestoreBackup.h"
#include "editor/TfrmMain.h"
#include "unitwindows/UnitAccess.h"
#include "editor/ZibImportCommand.h"
#include "form/ConfigurationEditor.h"
#include "form/Prompts.h"
#include "quick/TfrmBasicProgramming.h"
#include "startup/TfrmChangePasswords.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

template <typename Interface, typename Platform>
Interface& chosenOrOwn(Interface* given, std::unique_ptr<Interface>& own) {
    if (given) return *given;
    own = std::make_unique<Platform>();
    return *own;
}

}  // namespace

ProgramWindows::ProgramWindows(const StartupOptions& options, const ProgramSeams& seams)
    : prompts_(chosenOrOwn<Prompts, MessageBoxPrompts>(seams.prompts, ownPrompts_)) {
    UnitPorts* ports = seams.ports;
    if (!ports) {
        ownPorts_ = std::make_unique<ConnectionPorts>();
        ports = ownPorts_.get();
    }
    FileDialogs& fileDialogs = chosenOrOwn<FileDialogs, QtFileDialogs>(seams.fileDialogs, ownDialogs_);
    PrintDialogs& reportDialogs = chosenOrOwn<PrintDialogs, QtPrintDialogs>(seams.printDialogs, ownPrintDialogs_);
    start_ = std::make_unique<TfrmSelectProg>(options, prompts_);
    if (!start_->ready()) return;  // the start window told why; nothing else is built
    programConnection().setSettingsFile(start_->settingsPath());
    editor_ = std::make_unique<TfrmMain>(start_->appDir(), &prompts_);
    editor_->setWindowModality(Qt::ApplicationModal);
    editor_->setDemo(options.demo);
    fileCommands_ = std::make_unique<FileCommands>(*editor_, start_->configDir(), options.versionText, fileDialogs);
    zibImport_ = std::make_unique<ZibImportCommand>(*editor_, start_->configDir(), fileDialogs);
    // The report's logo is shipped with the templates, beside the program.
    reportCommands_ = std::make_unique<ReportCommands>(*editor_, options.templateDir, start_->configDir(),
                                                       reportDialogs, fileDialogs);
    unit_ = std::make_unique<UnitAccess>(*ports, editor_.get(), start_.get());
    deviceCommands_ = std::make_unique<DeviceCommands>(*editor_, *unit_);
    serviceCommands_ = std::make_unique<ServiceCommands>(*editor_, *unit_);
    guardEditorCommands();
    editor_->setMenuCommand("mnuToolsChangePasswords", [this] { mnuToolsChangePasswordsClick(); });
    editor_->setMenuCommand("mnuCommConnection", [this] { mnuCommConnectionClick(); });
    start_->setDetailedProgramming([this](int level) { openEditor(level); });
    quick_ = std::make_unique<TfrmBasicProgramming>(*editor_, *unit_, prompts_, reportDialogs, options.templateDir,
                                                    start_.get());
    deviceCommands_->setWriteLog([this](const WriteRecord& record) { logWrite(record); });
    quick_->setFileDialogs(&fileDialogs);
    quick_->setWriteLog([this](const WriteRecord& record) { logWrite(record); });
    connectBackups();
    start_->setQuickProgramming([this] { openQuickProgramming(); });
}

void ProgramWindows::guardEditorCommands() {
    const auto mayReplace = [this] { return fileCommands_->askToSaveBeforeReplacing(); };
    const auto inputsAccepted = [this] { return editor_->checkAllInputs(); };
    zibImport_->setMayReplaceConfiguration(mayReplace);
    zibImport_->setImported([this] { fileCommands_->guardExistingFileName(); });
    deviceCommands_->setBeforeRead(mayReplace);
    deviceCommands_->setBeforeWrite(inputsAccepted);
    reportCommands_->setInputCheck(inputsAccepted);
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

void ProgramWindows::connectBackups() {
    const auto configDirectory = [this] { return start_->configDir(); };
    deviceCommands_->setConfigDirectory(configDirectory);
    restoreBackup_ = std::make_unique<RestoreBackupCommand>(*editor_, *unit_, *fileCommands_, configDirectory);
}

void ProgramWindows::mnuCommConnectionClick() {
    TfrmConnection window(programConnection(), prompts_, editor_.get());
    window.exec();
}

void ProgramWindows::openQuickProgramming() {
    quick_->setConfigDirectory(start_->configDir());
    quick_->exec();
}

QString ProgramWindows::programmingLogPath() const {
    return QDir(start_->configDir()).filePath(QString::fromLatin1(kProgrammingLogName));
}

void ProgramWindows::logWrite(const WriteRecord& record) {
    const QString path = programmingLogPath();
    QString reason;
    if (!appendProgrammingLog(path, record, &reason))
        prompts_.ask(PromptKind::Error, formatText(20610, {QDir::toNativeSeparators(path), reason}), PromptButtons::Ok);
}

void ProgramWindows::mnuToolsChangePasswordsClick() {
    TfrmChangePasswords window(prompts_, editor_.get());
    window.setPasswordFilePath(start_->passwordFilePath());
    window.exec();
}

}  // namespace orvo
