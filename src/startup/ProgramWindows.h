#pragma once
// The program as it ships: the start window, the editor behind the login, and the commands
// that join them. main() only parses the command line and hands over.

#include <memory>

#include "startup/TfrmSelectProg.h"

namespace orvo {

class FileCommands;
class FileDialogs;
class Prompts;
class TfrmMain;

class ProgramWindows {
public:
    // Prompts and file dialogs are the platform's unless given (tests script them).
    explicit ProgramWindows(const StartupOptions& options, Prompts* prompts = nullptr,
                            FileDialogs* dialogs = nullptr);
    ~ProgramWindows();

    TfrmSelectProg& startWindow() { return *start_; }
    TfrmMain& editor() { return *editor_; }
    FileCommands& fileCommands() { return *fileCommands_; }

    // Shows the editor modally with the view of `accessLevel`, after New; returns when it closes.
    void openEditor(int accessLevel);

private:
    void mnuToolsChangePasswordsClick();
    void mnuCommConnectionClick();

    std::unique_ptr<Prompts> ownPrompts_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    Prompts& prompts_;
    std::unique_ptr<TfrmSelectProg> start_;
    std::unique_ptr<TfrmMain> editor_;
    std::unique_ptr<FileCommands> fileCommands_;
};

}  // namespace orvo
