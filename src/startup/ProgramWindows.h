#pragma once
// The program as it ships: the start window, the editor behind the login, and the commands
// that join them. main() only parses the command line and hands over.

#include <memory>

#include "startup/TfrmSelectProg.h"

namespace orvo {

class FileCommands;
class FileDialogs;
class PrintDialogs;
class Prompts;
class ReportCommands;
class TfrmMain;
class ZibImportCommand;

class ProgramWindows {
public:
    // Prompts, file dialogs and print dialogs are the platform's unless given (tests script them).
    explicit ProgramWindows(const StartupOptions& options, Prompts* prompts = nullptr,
                            FileDialogs* dialogs = nullptr, PrintDialogs* printDialogs = nullptr);
    ~ProgramWindows();

    TfrmSelectProg& startWindow() { return *start_; }
    TfrmMain& editor() { return *editor_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    ZibImportCommand& zibImport() { return *zibImport_; }
    ReportCommands& reportCommands() { return *reportCommands_; }

    // Shows the editor modally with the view of `accessLevel`, after New; returns when it closes.
    void openEditor(int accessLevel);

private:
    void mnuToolsChangePasswordsClick();

    std::unique_ptr<Prompts> ownPrompts_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<PrintDialogs> ownPrintDialogs_;
    Prompts& prompts_;
    std::unique_ptr<TfrmSelectProg> start_;
    std::unique_ptr<TfrmMain> editor_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<ZibImportCommand> zibImport_;
    std::unique_ptr<ReportCommands> reportCommands_;
};

}  // namespace orvo
