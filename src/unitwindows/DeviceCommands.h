#pragma once
// The editor's Communication menu: Read (the unit's configuration into the editor) and Write
// (the editor's configuration to the unit, after the questions, then verified, the unit's
// clock and its reboot).

#include <QString>
#include <functional>

#include "device/ProgrammingLog.h"

namespace orvo {

class TfrmMain;
struct UnitAccess;

class DeviceCommands {
public:
    DeviceCommands(TfrmMain& window, UnitAccess& unit);

    void mnuCommReadClick();
    void mnuCommWriteClick();

    // Asked first by Read: false ends it before the unit is touched (the save question of
    // unsaved changes belongs here).
    void setBeforeRead(std::function<bool()> check) { beforeRead_ = std::move(check); }
    // Asked first by Write: false ends it before the unit is touched (the check of every
    // control's value belongs here).
    void setBeforeWrite(std::function<bool()> check) { beforeWrite_ = std::move(check); }

    // Receives the record of every write that reached the point of sending (the programming log).
    void setWriteLog(std::function<void(const WriteRecord&)> log) { writeLog_ = std::move(log); }
    // The configuration folder, under which the backups before each write are kept.
    void setConfigDirectory(std::function<QString()> directory) { configDirectory_ = std::move(directory); }

private:
    void noUnit();
    void failure(int textId, const QString& detail = {});

    TfrmMain& window_;
    UnitAccess& unit_;
    std::function<bool()> beforeRead_;
    std::function<bool()> beforeWrite_;
    std::function<void(const WriteRecord&)> writeLog_;
    std::function<QString()> configDirectory_;
};

}  // namespace orvo
