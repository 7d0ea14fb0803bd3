#include "history/HistoryEntry.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace orvo {

QString outcomeKey(WriteOutcome outcome) {
    switch (outcome) {
    case WriteOutcome::Verified: return QStringLiteral("verified");
    case WriteOutcome::Failed: return QStringLiteral("failed");
    case WriteOutcome::PartlyWritten: return QStringLiteral("partly-written");
    }
    return {};
}

std::optional<WriteOutcome> outcomeFromKey(const QString& key) {
    for (WriteOutcome outcome : {WriteOutcome::Verified, WriteOutcome::Failed, WriteOutcome::PartlyWritten})
        if (outcomeKey(outcome) == key) return outcome;
    return std::nullopt;
}

QString loginName() {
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
    const QDateTime now = QDateTime::currentDateTime();
    entry.timeUtc = now.toUTC();
    entry.utcOffsetSeconds = now.offsetFromUtc();
    entry.desk = QSysInfo::machineHostName();
    entry.user = loginName();
    return entry;
}

}  // namespace orvo
