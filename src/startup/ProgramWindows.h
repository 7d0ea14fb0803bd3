#pragma once
// The program as it ships: the start window, the editor behind the login, and the commands
// that join them. main() only parses the command line and hands over.

#include <memory>

#include "startup/TfrmSelectProg.h"

namespace orvo {

class DeviceCommands;
class FileCommands;
class FileDialogs;
class Prompts;
class ServiceCommands;
class TfrmMain;
class UnitPorts;
struct UnitAccess;

class ProgramWindows {
public:
    // Prompts and file dialogs are the platform's unless given (tests script them). Units are
    // looked for on this machine (a serial device named by ORVO_PORT instead of the scan)
    // unless `ports` is given.
    explicit ProgramWindows(const StartupOptions& options, Prompts* prompts = nullptr,
                            FileDialogs* dialogs = nullptr, UnitPorts* ports = nullptr);
    ~ProgramWindows();

    TfrmSelectProg& startWindow() { return *start_; }
    TfrmMain& editor() { return *editor_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    DeviceCommands& deviceCommands() { return *deviceCommands_; }
    ServiceCommands& serviceCommands() { return *serviceCommands_; }

    // Shows the editor modally with the view of `accessLevel`, after New; returns when it closes.
    void openEditor(int accessLevel);

private:
    void mnuToolsChangePasswordsClick();

    std::unique_ptr<Prompts> ownPrompts_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<UnitPorts> ownPorts_;
    Prompts& prompts_;
    std::unique_ptr<TfrmSelectProg> start_;
    std::unique_ptr<TfrmMain> editor_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<UnitAccess> unit_;
    std::unique_ptr<DeviceCommands> deviceCommands_;
    std::unique_ptr<ServiceCommands> serviceCommands_;
};

}  // namespace orvo
