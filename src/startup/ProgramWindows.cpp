#include "startup/ProgramWindows.h"

#include <QDir>
#include <QTimer>
#include <utility>

#include "device/ConnectionPorts.h"
#include "device/ConnectionSetup.h"
#include "unitwindows/DeviceCommands.h"
#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/PrintDialogs.h"
#include "editor/RecentFilesMenu.h"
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
#include "settings/OrvoIni.h"
#include "settings/SystemErrors.h"
#include "startup/TfrmChangePasswords.h"
#include "startup/WhileResponsive.h"
#include "startup/WorkingFolders.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

constexpr int kValueListsIncompleteId = 20783;

template <typename Interface, typename Platform>
Interface& chosenOrOwn(Interface* given, std::unique_ptr<Interface>& own) {
    if (given) return *given;
    own = std::make_unique<Platform>();
    return *own;
}

}  // namespace

ProgramWindows::ProgramWindows(const StartupOptions& options, const ProgramSeams& seams)
    : prompts_(chosenOrOwn<Prompts, MessageBoxPrompts>(seams.prompts, ownPrompts_)), options_(options) {
    ports_ = seams.ports;
    if (!ports_) {
        ownPorts_ = std::make_unique<ConnectionPorts>();
        ports_ = ownPorts_.get();
    }
    fileDialogs_ = &chosenOrOwn<FileDialogs, QtFileDialogs>(seams.fileDialogs, ownDialogs_);
    printDialogs_ = &chosenOrOwn<PrintDialogs, QtPrintDialogs>(seams.printDialogs, ownPrintDialogs_);
    start_ = std::make_unique<TfrmSelectProg>(options, prompts_);
    if (!start_->ready()) return;  // the start window told why; nothing else is built
    programConnection().setSettingsFile(start_->settingsPath());
    start_->setDetailedProgramming([this](int level) { openEditor(level); });
    start_->setQuickProgramming([this] { openQuickProgramming(); });
    start_->setPasswordAsked([this] { prepareEditor(); });
    fileToOpen_ = fileNamedOnCommandLine(options.arguments);
}

void ProgramWindows::show() {
    start_->show();
    if (fileToOpen_.isEmpty()) return;
    // From the message loop, so the start window is up behind the password window.
    QTimer::singleShot(0, start_.get(), [this] { start_->btnDetailedProgrammingClick(); });
}

void ProgramWindows::prepareEditor() {
    if (editor_ || preparedEditor_) return;
    preparedEditor_ = TfrmMain::startBuilding(start_->appDir(), &prompts_);
    preparation_ = std::make_unique<QTimer>();
    QObject::connect(preparation_.get(), &QTimer::timeout, [this] {
        if (!preparedEditor_ || !preparedEditor_->buildStep()) preparation_->stop();
    });
    preparation_->start(0);
}

void ProgramWindows::buildEditor() {
    if (editor_) return;
    if (preparedEditor_) {
        while (preparedEditor_->buildStep()) {
        }
        preparation_.reset();
        editor_ = std::move(preparedEditor_);
    } else {
        editor_ = std::make_unique<TfrmMain>(start_->appDir(), &prompts_);
    }
    editor_->setWindowModality(Qt::ApplicationModal);
    editor_->setDemo(options_.demo);
    fileCommands_ = std::make_unique<FileCommands>(*editor_, start_->configDir(), options_.versionText, *fileDialogs_);
    zibImport_ = std::make_unique<ZibImportCommand>(*editor_, start_->configDir(), *fileDialogs_);
    // The report's logo is shipped with the templates, beside the program.
    reportCommands_ = std::make_unique<ReportCommands>(*editor_, options_.templateDir, start_->configDir(),
                                                       *printDialogs_, *fileDialogs_);
    unit_ = std::make_unique<UnitAccess>(*ports_, editor_.get(), start_.get());
    deviceCommands_ = std::make_unique<DeviceCommands>(*editor_, *unit_);
    serviceCommands_ = std::make_unique<ServiceCommands>(*editor_, *unit_);
    guardEditorCommands();
    editor_->setMenuCommand("mnuToolsChangePasswords", [this] { mnuToolsChangePasswordsClick(); });
    editor_->setMenuCommand("mnuCommConnection", [this] { mnuCommConnectionClick(); });
    deviceCommands_->setWriteLog([this](const WriteRecord& record) { logWrite(record); });
    connectBackups();
    keepRecentFiles();
}

void ProgramWindows::buildQuickProgramming() {
    if (quick_) return;
    buildEditor();  // quick programming converts its files through the editor's controls
    quick_ = std::make_unique<TfrmBasicProgramming>(*editor_, *unit_, prompts_, *printDialogs_, options_.templateDir,
                                                    start_.get());
    quick_->setFileDialogs(fileDialogs_);
    quick_->setWriteLog([this](const WriteRecord& record) { logWrite(record); });
}

TfrmMain& ProgramWindows::editor() {
    buildEditor();
    return *editor_;
}

FileCommands& ProgramWindows::fileCommands() {
    buildEditor();
    return *fileCommands_;
}

ZibImportCommand& ProgramWindows::zibImport() {
    buildEditor();
    return *zibImport_;
}

ReportCommands& ProgramWindows::reportCommands() {
    buildEditor();
    return *reportCommands_;
}

DeviceCommands& ProgramWindows::deviceCommands() {
    buildEditor();
    return *deviceCommands_;
}

ServiceCommands& ProgramWindows::serviceCommands() {
    buildEditor();
    return *serviceCommands_;
}

TfrmBasicProgramming& ProgramWindows::quickProgramming() {
    buildQuickProgramming();
    return *quick_;
}

void ProgramWindows::keepRecentFiles() {
    recentFiles_ = std::make_unique<RecentFilesMenu>(
        *editor_, QDir(start_->appDir()).filePath(QString::fromLatin1(RecentFiles::kFileName)),
        [this](const QString& path) { return fileCommands_->openFile(path); });
    fileCommands_->setFileUsed([this](const QString& path) { recentFiles_->fileUsed(path); });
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
    buildEditor();
    editor_->editor().applyAccessLevel(accessLevel);
    fileCommands_->loadDefaultConfiguration();
    QEventLoop untilClosed;
    const auto connection = QObject::connect(editor_.get(), &TfrmMain::closed, &untilClosed, &QEventLoop::quit);
    editor_->show();
    // Opened in the shown editor, so that a missing or damaged file gets the editor's own messages.
    // A login that failed or was cancelled leaves the file for the next one.
    if (!fileToOpen_.isEmpty()) fileCommands_->openChosenFile(std::exchange(fileToOpen_, QString()));
    untilClosed.exec();
    QObject::disconnect(connection);
}

bool ProgramWindows::valueListsServe() {
    OrvoIni ini;
    ini.setPath(start_->settingsPath());
    const std::shared_ptr<const SettingsFile> file = ini.loaded();
    const QString missing = OrvoIni::firstMissingList(file.get());
    if (missing.isEmpty()) return true;
    prompts_.ask(PromptKind::Error, formatText(kValueListsIncompleteId, {QDir::toNativeSeparators(ini.path()), missing}),
                 PromptButtons::Ok);
    return false;
}

void ProgramWindows::connectBackups() {
    const auto configDirectory = [this] { return recordsDirectory(); };
    deviceCommands_->setConfigDirectory(configDirectory);
    restoreBackup_ = std::make_unique<RestoreBackupCommand>(*editor_, *unit_, *fileCommands_, configDirectory);
}

void ProgramWindows::mnuCommConnectionClick() {
    TfrmConnection window(programConnection(), prompts_, editor_.get());
    window.exec();
}

void ProgramWindows::openQuickProgramming() {
    buildQuickProgramming();
    quick_->setConfigDirectory(start_->configDir());
    quick_->setRecordsDirectory(recordsDirectory());
    quick_->exec();
}

QString ProgramWindows::recordsDirectory() const {
    if (!options_.demo) return start_->configDir();
    // The demo's writes are kept apart, so a service's records hold only real units.
    const QString demo = QDir(start_->configDir()).filePath(QStringLiteral("Demo"));
    QDir().mkpath(demo);
    return demo;
}

QString ProgramWindows::programmingLogPath() const {
    return QDir(recordsDirectory()).filePath(QString::fromLatin1(kProgrammingLogName));
}

void ProgramWindows::logWrite(const WriteRecord& record) {
    const QString path = programmingLogPath();
    QString reason;
    // The line is synced to the disk, which can take long on a slow or network disk: the
    // windows keep painting meanwhile.
    if (!runWhileResponsive([&] { return appendProgrammingLog(path, record, &reason); }))
        prompts_.ask(PromptKind::Error, formatText(20610, {QDir::toNativeSeparators(path), reasonForMessage(reason)}), PromptButtons::Ok);
}

void ProgramWindows::mnuToolsChangePasswordsClick() {
    TfrmChangePasswords window(prompts_, editor_.get());
    window.setPasswordFilePath(start_->passwordFilePath());
    window.exec();
}

}  // namespace orvo
