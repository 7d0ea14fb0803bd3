#pragma once
// Which connection the program's links use: "automatic" (the scan for a HID unit, then the
// serial converters) or one device the user named. The choice is kept in [Setup] Connection
// of the value lists file; ORVO_PORT, when set, wins over it. Every link of the program takes
// its ports from here, so the choice (and the demo's emulated unit) reaches all of them.

#include <QString>
#include <functional>
#include <memory>

#include "device/UnitPorts.h"

namespace orvo {

class ConnectionSetup {
public:
    static constexpr const char* kSection = "Setup";
    static constexpr const char* kKey = "Connection";
    static constexpr const char* kEnvironmentVariable = "ORVO_PORT";

    // Builds the ports for one link from the connection in force (empty = automatic).
    using PortsFactory = std::function<std::unique_ptr<UnitPorts>(const QString& connection)>;

    // The machine's own ports, the choice read from no file until one is given.
    ConnectionSetup();

    // The value lists file that keeps the choice.
    void setSettingsFile(const QString& valuesIniPath);
    const QString& settingsFile() const { return settingsFile_; }
    // Where a choice is kept once other ports stand behind the links.
    enum class ChoiceStore { ThisRun, SettingsFile };
    // Puts other ports behind every link (the demo's emulated unit). By default the choice is
    // then kept for this run only, so a demo never leaves its device names in the settings.
    void setPortsFactory(PortsFactory factory, ChoiceStore store = ChoiceStore::ThisRun);

    // The stored choice; empty = automatic.
    QString chosen() const;
    // Keeps a new choice (empty = automatic); false when the settings file cannot be written.
    bool choose(const QString& connection);
    // ORVO_PORT when set, else the choice. The demo's links never take ORVO_PORT.
    QString inForce() const;
    bool environmentWins() const;

    // Ports for one link, with the connection in force.
    std::unique_ptr<UnitPorts> makePorts() const { return makePorts(inForce()); }
    // Ports for `connection` (the connection window tries a choice before keeping it).
    std::unique_ptr<UnitPorts> makePorts(const QString& connection) const;

private:
    QString settingsFile_;
    PortsFactory factory_;
    bool keepInMemory_ = false;
    QString memoryChoice_;
};

// The one setup of this program run, which every link consults.
ConnectionSetup& programConnection();

// The message for a link that could not be opened: what the ports found wrong (no access,
// a unit without a port: both name the udev rule and how to install it), or that no unit
// answered.
QString noConnectionText(const UnitPorts& ports);

}  // namespace orvo
