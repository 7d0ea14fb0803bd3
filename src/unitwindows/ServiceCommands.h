#pragma once
// The editor's service commands: the Tools menu (date and time, technical information,
// reboot, factory reset), the display contrast buttons and the eight "..." buttons that learn
// a radio transmitter's code.

namespace orvo {

class TfrmMain;
struct UnitAccess;

class ServiceCommands {
public:
    ServiceCommands(TfrmMain& window, UnitAccess& unit);

    void mnuToolsDateAndTimeSetClick();
    void mnuToolsTechnicalInfoClick();
    void mnuToolsRebootDeviceClick();
    void mnuToolsFactoryResetClick();
    void btnReadDisplayContrastClick();
    void btnWriteDisplayContrastClick();
    // `position` 1..8, the tag of the button.
    void btnGetRadioClick(int position);

private:
    void noUnit();
    void noUnitWithStatus();

    TfrmMain& window_;
    UnitAccess& unit_;
};

}  // namespace orvo
