#pragma once
// The program as it ships: the start window, the editor behind the login, and the commands
// that join them. main() only parses the command line and hands over.

#include <QTimer>
#include <memory>

#include "startup/TfrmSelectProg.h"

namespace orvo {

class DeviceCommands;
class FileCommands;
class FileDialogs;
class PrintDialogs;
class RecentFilesMenu;
class Prompts;
class ReportCommands;
class RestoreBackupCommand;
class ServiceCommands;
class TfrmBasicProgramming;
class TfrmMain;
class UnitPorts;
class ZibImportCommand;
struct UnitAccess;
struct WriteRecord;

// What the program talks to outside itself. Each left empty is the platform's own: message
// boxes, file and print dialogs, and units looked for as the connection setup says (the chosen
// device, ORVO_PORT, the scan, or the demo's emulated unit). Tests script them.
struct ProgramSeams {
    Prompts* prompts = nullptr;
    FileDialogs* fileDialogs = nullptr;
    PrintDialogs* printDialogs = nullptr;
    UnitPorts* ports = nullptr;
};

// Only the start window is built at start; the editor and quick programming are built when
// first needed, so the start window shows at once. The accessors build what they hand out.
class ProgramWindows {
public:
    explicit ProgramWindows(const StartupOptions& options, const ProgramSeams& seams = {});
    ~ProgramWindows();

    // False when the start-up stopped (a folder the program needs cannot be used; the user was
    // told): only the start window exists then, and the program must end.
    bool started() const { return start_->ready(); }

    TfrmSelectProg& startWindow() { return *start_; }
    // Shows the start window. With a configuration file named on the command line the password
    // is asked for at once, as "Profi Programmierung" asks it.
    void show();
    // The file the editor opens at its next opening after a login, once; empty when none.
    const QString& fileToOpen() const { return fileToOpen_; }
    TfrmMain& editor();
    FileCommands& fileCommands();
    ZibImportCommand& zibImport();
    ReportCommands& reportCommands();
    DeviceCommands& deviceCommands();
    ServiceCommands& serviceCommands();
    TfrmBasicProgramming& quickProgramming();
    // Whether the editor has been built yet.
    bool editorBuilt() const { return editor_ != nullptr; }

    // False, after an error box that names the file and the first list it lacks, when the value
    // lists cannot fill every list of the editor: the program must not go on with empty lists.
    bool valueListsServe();

    // Shows the editor modally with the view of `accessLevel`, after New (and then the file
    // named on the command line, the first time); returns when it closes.
    void openEditor(int accessLevel);
    // Shows quick programming modally on the configuration directory; returns when it closes.
    void openQuickProgramming();
    // Where the programming log and the backups go: the configuration directory, or in the demo
    // its folder "Demo", so the demo's writes never mix with a real unit's records.
    QString recordsDirectory() const;
    // The programming log of the records directory.
    QString programmingLogPath() const;

private:
    // Builds the editor with its commands and wires them, once: every menu command of the
    // editor and what it works with is connected here. An editor prepared in steps is finished
    // and taken.
    void buildEditor();
    // Starts building the editor in steps of a few milliseconds from the event loop while the
    // password is typed and checked; nothing when it is built or under way.
    void prepareEditor();
    void buildQuickProgramming();
    void mnuToolsChangePasswordsClick();
    // Work that is not saved is never replaced without asking, and nothing leaves the editor
    // while a box holds a value that its own check refuses.
    void guardEditorCommands();
    void mnuCommConnectionClick();
    // Datei lists the configurations last opened or saved, kept for this user.
    void keepRecentFiles();
    // The backups before each write: where they go, and Datei > Sicherung wiederherstellen.
    void connectBackups();
    // Appends the write's line to the programming log; says so when it cannot.
    void logWrite(const WriteRecord& record);

    std::unique_ptr<Prompts> ownPrompts_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<PrintDialogs> ownPrintDialogs_;
    std::unique_ptr<UnitPorts> ownPorts_;
    Prompts& prompts_;
    StartupOptions options_;
    QString fileToOpen_;
    UnitPorts* ports_ = nullptr;
    FileDialogs* fileDialogs_ = nullptr;
    PrintDialogs* printDialogs_ = nullptr;
    std::unique_ptr<TfrmSelectProg> start_;
    std::unique_ptr<TfrmMain> editor_;
    std::unique_ptr<TfrmMain> preparedEditor_;  // under way, or built and not yet taken
    std::unique_ptr<QTimer> preparation_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<ZibImportCommand> zibImport_;
    std::unique_ptr<ReportCommands> reportCommands_;
    std::unique_ptr<UnitAccess> unit_;
    std::unique_ptr<DeviceCommands> deviceCommands_;
    std::unique_ptr<ServiceCommands> serviceCommands_;
    std::unique_ptr<RestoreBackupCommand> restoreBackup_;
    std::unique_ptr<TfrmBasicProgramming> quick_;
    std::unique_ptr<RecentFilesMenu> recentFiles_;
};

}  // namespace orvo
