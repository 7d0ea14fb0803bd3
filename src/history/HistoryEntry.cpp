/*
 * Converts the four history outcomes to and from the short texts the stores keep, and fills the
 * fields of a new entry that come from the running desk: a fresh id, the current time in UTC with
 * the local offset, the host name and the login name.
 */
#include "history/HistoryEntry.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace orvo {

QString outcomeKey(HistoryResult outcome) {
    switch (outcome) {
    case HistoryResult::Verified: return QStringLiteral("verified");
    case HistoryResult::Unverified: return QStringLiteral("written");
    case HistoryResult::Failed: return QStringLiteral("failed");
    case HistoryResult::PartlyWritten: return QStringLiteral("partly-written");
    }
    return {};
}

// Tries each outcome through outcomeKey, so the two mappings cannot drift apart; a text such as
// "done" gives nullopt.
std::optional<HistoryResult> outcomeFromKey(const QString& key) {
    for (HistoryResult outcome : {HistoryResult::Verified, HistoryResult::Unverified, HistoryResult::Failed, HistoryResult::PartlyWritten})
        if (outcomeKey(outcome) == key) return outcome;
    return std::nullopt;
}

QString loginName() {
    // The first non-empty variable wins, in this order; only on Unix is the account of the
    // effective user asked after them.
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
#ifdef Q_OS_UNIX
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
#endif
    return {};
}

HistoryEntry newHistoryEntry() {
    HistoryEntry entry;
    entry.id = QUuid::createUuid();
    // One reading of the clock serves both fields, so the stored UTC time and the offset belong to
    // the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    entry.timeUtc = now.toUTC();
    entry.utcOffsetSeconds = now.offsetFromUtc();
    entry.desk = QSysInfo::machineHostName();
    entry.user = loginName();
    return entry;
}

}  // namespace orvo
