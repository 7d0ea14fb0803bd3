#pragma once
// One write to a unit as the programming history keeps it: who wrote which configuration to
// which unit, when, at which desk, how it ended, and what the unit held before.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

namespace orvo {

enum class HistoryResult {
    Verified,       // written, read back and found equal
    Unverified,     // written and acknowledged, not read back (the read-back was turned off)
    Failed,         // nothing of the configuration reached the unit
    PartlyWritten,  // some blocks reached the unit, or the read-back found differences
};

// The short text the stores keep: "verified", "written", "failed", "partly-written".
QString outcomeKey(HistoryResult outcome);
// nullopt for a text that is none of those.
std::optional<HistoryResult> outcomeFromKey(const QString& key);

struct HistoryEntry {
    QUuid id;
    QDateTime timeUtc;          // in UTC, to the millisecond
    int utcOffsetSeconds = 0;   // the desk's offset from UTC at that time
    QString desk;               // host name
    QString user;               // login name
    QString serial;             // as the unit gave it; empty when it gave none
    QString configuration;      // the configuration's file name
    std::optional<int> tableRow;
    HistoryResult result = HistoryResult::Failed;
    bool pinWritten = false;
    QByteArray before;          // the unit's configuration read before the write (.Orvo bytes); may be empty
    QByteArray written;         // the configuration written (.Orvo bytes)
    QString exportText;         // its lines NAME=VALUE, for searching

    // The time as the desk saw it: UTC shifted by its offset.
    QDateTime deskTime() const { return timeUtc.toOffsetFromUtc(utcOffsetSeconds); }
};

// An entry with the fields every caller fills the same way: a new id, the time now (UTC and
// this desk's offset), this desk's host name and the login name of the user.
HistoryEntry newHistoryEntry();

// The login name: USER or LOGNAME (USERNAME on Windows), else the account of the process;
// empty when none is known.
QString loginName();

}  // namespace orvo
