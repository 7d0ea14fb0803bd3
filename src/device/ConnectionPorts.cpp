/*
 * Forwards each port call to ports built by programConnection(). openHid and attachedDevices build
 * them anew from the connection in force, the serial calls reuse the current ones, and the problem
 * queries report nothing until ports exist.
 */
#include "device/ConnectionPorts.h"

#include "device/ConnectionSetup.h"

namespace orvo {

UnitPorts& ConnectionPorts::current() {
    if (!current_) current_ = programConnection().makePorts();
    return *current_;
}

// The ports are rebuilt here because a search for a unit starts with the HID unit, so the serial
// scan that follows asks these same fresh ports.
std::unique_ptr<HidReports> ConnectionPorts::openHid() {
    current_ = programConnection().makePorts();
    return current_->openHid();
}

QStringList ConnectionPorts::serialCandidates() { return current().serialCandidates(); }

std::unique_ptr<SerialBytes> ConnectionPorts::openSerial(const QString& name) { return current().openSerial(name); }

QString ConnectionPorts::problem() const { return current_ ? current_->problem() : QString(); }

PortProblem ConnectionPorts::problemKind() const { return current_ ? current_->problemKind() : PortProblem::None; }

QString ConnectionPorts::problemDevice() const { return current_ ? current_->problemDevice() : QString(); }

PortHolder ConnectionPorts::problemHolder() const { return current_ ? current_->problemHolder() : PortHolder{}; }

QList<AttachedDevice> ConnectionPorts::attachedDevices() {
    current_ = programConnection().makePorts();
    return current_->attachedDevices();
}

}  // namespace orvo
