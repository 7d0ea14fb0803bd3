#include "settings/UserFolders.h"

#include <QStandardPaths>

#include "settings/OrvoIni.h"
#include "settings/PathNames.h"

namespace orvo {
namespace {

QString rootOf(const char* overrideName, QStandardPaths::StandardLocation location) {
    const QString given = qEnvironmentVariable(overrideName);
    return given.isEmpty() ? QStandardPaths::writableLocation(location) : given;
}

}  // namespace

QString userDataRoot() { return rootOf("ORVO_DATA_ROOT", QStandardPaths::GenericDataLocation); }

QString userDocumentsRoot() { return rootOf("ORVO_DOCUMENTS_ROOT", QStandardPaths::DocumentsLocation); }

QString chosenConfigDirectory(const QString& valuesIniPath, const QString& proposed) {
    OrvoIni ini;
    ini.setPath(valuesIniPath);
    const QString chosen = ini.readString(QStringLiteral("Setup"), QStringLiteral("ConfigDirectory"));
    return withoutTrailingSeparator(chosen.isEmpty() ? proposed : chosen);
}

}  // namespace orvo
