#pragma once
// Where this desk keeps its history and which server it shares it with: Verlauf.sqlite in the
// application directory, and the server that ORVO_HISTORY names, else [History] Database of the
// value lists (Values.ini) in that directory.

#include <QString>
#include <optional>

#include "history/HistoryServer.h"

namespace orvo {

inline constexpr char kLocalHistoryName[] = "Verlauf.sqlite";

struct HistoryPlaces {
    QString localPath;                    // this desk's SQLite file
    QString serverSetting;                // the URL as set; empty: the history stays on this desk
    QString serverOrigin;                 // "ORVO_HISTORY" or "[History] Database in PATH"
    std::optional<HistoryServer> server;  // parsed; nullopt when none is set or it is refused
    QString serverProblem;                // why a set URL was refused, in words

    bool shared() const { return !serverSetting.isEmpty(); }
};

// The places for the application directory `appDir`.
HistoryPlaces historyPlaces(const QString& appDir);

}  // namespace orvo
