#pragma once
// The shared history's PostgreSQL server, named by a URL as libpq writes them:
//   postgresql://USER@HOST:PORT/DBNAME?sslmode=require&connect_timeout=5
// A host that is a folder (percent-encoded, %2Frun%2Fpostgresql, or ?host=/run/postgresql) is
// the folder of the server's Unix socket. A password is never taken from the URL: libpq reads it
// from ~/.pgpass (or PGPASSFILE) or from a service of pg_service.conf (?service=NAME).

#include <QString>
#include <QStringList>

namespace orvo {

struct HistoryServer {
    QString host;          // name, address or socket folder; empty: libpq's default
    int port = -1;         // -1: libpq's default
    QString user;          // empty: libpq's default (the login name)
    QString database;      // empty: libpq's default (the user's name)
    QStringList options;   // further "key=value" pairs, connect_timeout always among them
    QString url;           // as given, for messages
};

// Seconds a connection attempt may take unless the URL says otherwise.
inline constexpr int kDefaultConnectTimeoutSeconds = 5;

// False with the reason in words when `url` is no such URL, holds a password, or an option
// whose value could change the meaning of the others.
bool parseHistoryServer(const QString& url, HistoryServer& server, QString& error);

// The URL as messages may show it: a password in it (which parseHistoryServer refuses) masked.
QString urlForMessages(const QString& url);

// The options as QSqlDatabase::setConnectOptions takes them.
QString connectOptions(const HistoryServer& server);

}  // namespace orvo
