/*
 * Finds this desk's history file in the application directory and the shared server named by
 * ORVO_HISTORY, or else by Values.ini, and either parses that server or explains in words why it
 * was refused.
 */
#include "history/HistoryPlaces.h"

#include <QDir>

#include "settings/OrvoIni.h"

namespace orvo {

HistoryPlaces historyPlaces(const QString& appDir) {
    HistoryPlaces places;
    places.localPath = QDir(appDir).filePath(QString::fromLatin1(kLocalHistoryName));
    places.serverSetting = qEnvironmentVariable("ORVO_HISTORY").trimmed();
    places.serverOrigin = QStringLiteral("ORVO_HISTORY");
    // ORVO_HISTORY is trimmed, so a blank one falls through to the ini setting, and serverOrigin
    // then names that file.
    if (places.serverSetting.isEmpty()) {
        OrvoIni ini;
        ini.setPath(QDir(appDir).filePath(QStringLiteral("Values.ini")));
        places.serverSetting = ini.readString(QStringLiteral("History"), QStringLiteral("Database"));
        places.serverOrigin = QStringLiteral("[History] Database in %1").arg(QDir::toNativeSeparators(ini.path()));
    }
    if (!places.shared()) return places;
    HistoryServer server;
    QString error;
    // The message shows the URL through urlForMessages, so a password in it is masked.
    if (parseHistoryServer(places.serverSetting, server, error)) places.server = server;
    else places.serverProblem =
        QStringLiteral("%1 (%2) %3").arg(places.serverOrigin, urlForMessages(places.serverSetting), error);
    return places;
}

}  // namespace orvo
