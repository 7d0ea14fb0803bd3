// Choosing the connection, and what the user is told when a unit cannot be reached: the
// machine's real ports (a device without rights, a unit without a port), the choice kept in
// the value lists, and the demo's emulated unit behind every link.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "codec/ValueCodec.h"
#include "device/ConfigTransfer.h"
#include "device/ConnectionSetup.h"
#include "device/DeviceLink.h"
#include "device/ServiceRequests.h"
#include "device/SystemPorts.h"
#include "device/TechnicalInfo.h"
#include "device/UnitIdentity.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"
#include "settings/OrvoIni.h"
#include "sim/DemoUnit.h"
#include "support/InaccessibleDevice.h"
#include "texts/StringTable.h"

using namespace orvo;

namespace {

constexpr int kNoAccessText = 20501;
constexpr int kUnitWithoutPortText = 20502;
constexpr int kUdevRuleText = 20503;
constexpr int kNoConnectionText = 15005;

// A USB device list as the system keeps it: one folder per device with its vendor id.
QString usbDevices(const QTemporaryDir& dir, const QByteArray& vendor) {
    const QString device = dir.filePath("usb/1-4");
    QDir().mkpath(device);
    QFile file(device + "/idVendor");
    file.open(QIODevice::WriteOnly);
    file.write(vendor + "\n");
    return dir.filePath("usb");
}

std::unique_ptr<sim::DemoUnit> demoUnit() {
    QString error;
    auto unit = sim::DemoUnit::create(QStringLiteral(ORVO_DATA_DIR "/Default.b"), error);
    EXPECT_TRUE(unit) << error.toStdString();
    return unit;
}

}  // namespace

TEST(Connection, ADeviceWithoutRightsNamesTheUdevRule) {
    QTemporaryDir dir;
    const QString path = orvo::testing::inaccessibleDevicePath(dir.path());
    if (path.isEmpty()) GTEST_SKIP() << "no device path this process is refused";
    SystemPorts ports(path);
    DeviceLink link(ports);
    EXPECT_EQ(link.Open(), 1);
    EXPECT_EQ(ports.problemKind(), PortProblem::NoAccess);
    EXPECT_TRUE(link.openProblem().contains("permission denied")) << link.openProblem().toStdString();
    EXPECT_TRUE(link.openProblem().contains("70-orvo.rules"));
    EXPECT_EQ(noConnectionText(ports), lookupText(kNoAccessText) + "\n\n" + lookupText(kUdevRuleText));
}

TEST(Connection, ANamedHidUnitIsTheOnlyDeviceTried) {
    SystemPorts ports("hid:/dev/orvo-test-missing-hidraw");
    EXPECT_TRUE(ports.serialCandidates().isEmpty()) << "a HID choice never falls back to a serial device";
    DeviceLink link(ports);
    EXPECT_EQ(link.Open(), 1);
    EXPECT_TRUE(link.openProblem().contains("/dev/orvo-test-missing-hidraw does not exist"))
        << link.openProblem().toStdString();
    EXPECT_EQ(noConnectionText(ports), lookupText(kNoConnectionText));
}

TEST(Connection, AUnitWithoutAPortIsToldApartFromNoUnitAtAll) {
    const struct {
        QByteArray vendor;
        PortProblem kind;
        int textId;
    } cases[] = {
        {"2f6b", PortProblem::UnitWithoutPort, kUnitWithoutPortText},  // the maker's device, no driver bound
        {"046d", PortProblem::None, kNoConnectionText},                // something else entirely
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendor.toStdString());
        QTemporaryDir dir;
        SystemPorts ports(QString(), usbDevices(dir, c.vendor));
        DeviceLink link(ports);
        ASSERT_EQ(link.Open(), 1) << "this test needs a machine without an ORVO attached";
        EXPECT_EQ(ports.problemKind(), c.kind);
        EXPECT_TRUE(noConnectionText(ports).startsWith(lookupText(c.textId)));
        EXPECT_EQ(link.openProblem().contains("70-orvo.rules"), c.kind != PortProblem::None);
    }
}

TEST(Connection, TheChoiceIsKeptInTheValueListsAndOrvoPortWins) {
    QTemporaryDir dir;
    const QString values = dir.filePath("Values.ini");
    ConnectionSetup setup;
    setup.setSettingsFile(values);
    EXPECT_EQ(setup.chosen(), QString()) << "automatic until something is chosen";
    ASSERT_TRUE(setup.choose("/dev/ttyUSB2"));
    OrvoIni ini;
    ini.setPath(values);
    EXPECT_EQ(ini.readString("Setup", "Connection"), "/dev/ttyUSB2");
    EXPECT_EQ(setup.inForce(), "/dev/ttyUSB2");

    qputenv("ORVO_PORT", "/dev/pts/7");
    EXPECT_EQ(setup.inForce(), "/dev/pts/7");
    EXPECT_TRUE(setup.environmentWins());
    qunsetenv("ORVO_PORT");

    // The demo keeps its choice for the run: the settings keep the user's own device.
    auto unit = demoUnit();
    ASSERT_TRUE(unit);
    setup.setPortsFactory(unit->portsFactory());
    ASSERT_TRUE(setup.choose("sim0"));
    qputenv("ORVO_PORT", "/dev/pts/7");
    EXPECT_EQ(setup.inForce(), "sim0") << "a demo opens no device of the machine";
    qunsetenv("ORVO_PORT");
    EXPECT_EQ(ini.readString("Setup", "Connection"), "/dev/ttyUSB2");
}

TEST(Connection, EveryLinkOfTheDemoReachesTheEmulatedUnit) {
    auto unit = demoUnit();
    ASSERT_TRUE(unit);
    const struct {
        const char* connection;
        int mode;
    } cases[] = {{"", DeviceLink::kModeHid}, {sim::DemoUnit::kHidPath, DeviceLink::kModeHid}, {"sim0", DeviceLink::kModeVcp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connection);
        std::unique_ptr<UnitPorts> ports = unit->ports(c.connection);
        DeviceLink link(*ports);
        TechnicalInfo info;
        ASSERT_EQ(readTechnicalInfo(link, info), 0);
        EXPECT_EQ(link.GetMode(), c.mode);
        const QString serial = identity::serialNumber("=" + sim::UnitOptions::defaultIdentity());
        EXPECT_FALSE(serial.isEmpty());
        EXPECT_TRUE(info.serial.contains(serial)) << info.serial.toStdString();
        QString pin;
        ASSERT_TRUE(readPin(link, pin));
        EXPECT_EQ(pin, sim::DemoUnit::kPin);
    }
    // A device the demo does not have is refused, and nothing real is opened.
    std::unique_ptr<UnitPorts> elsewhere = unit->ports("/dev/ttyUSB0");
    DeviceLink link(*elsewhere);
    EXPECT_EQ(link.Open(), 1);
    EXPECT_TRUE(link.openProblem().contains("not a device of the demo")) << link.openProblem().toStdString();

    // Its memory is the default configuration with transmitter codes in the first positions.
    std::unique_ptr<UnitPorts> ports = unit->ports({});
    DeviceLink reader(*ports);
    ConfigBuffer buffer;
    ASSERT_EQ(ReadAll(reader, buffer), 0);
    ParamRow codes;
    ASSERT_TRUE(getRow(0x0101, codes));
    const QByteArray image = buffer.image().bytes();
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(codec::decodeTransmitterCode(image.mid(elementOffset(codes, position), 2)),
                  sim::DemoUnit::kTransmitterCodes[position]);
    }
}
