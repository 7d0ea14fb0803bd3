#include "startup/DemoMode.h"

#include <QDir>

#include "device/ConnectionSetup.h"

namespace orvo {

std::unique_ptr<sim::DemoUnit> startDemoUnit(const QString& templateDir, QString& error) {
    QString why;
    std::unique_ptr<sim::DemoUnit> unit = sim::DemoUnit::create(QDir(templateDir).filePath("Default.b"), why);
    if (!unit) {
        error = QStringLiteral("the demo needs the default configuration Default.b: %1").arg(why);
        return nullptr;
    }
    programConnection().setPortsFactory(unit->portsFactory());
    return unit;
}

}  // namespace orvo
