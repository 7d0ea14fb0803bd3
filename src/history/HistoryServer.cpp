#include "history/HistoryServer.h"

#include <QRegularExpression>
#include <QUrl>

namespace orvo {
namespace {

// Percent-decoding; false for a broken escape.
bool decoded(const QString& text, QString& out) {
    // A '%' without two hex digits after it is refused rather than decoded, e.g. "a%2" or a
    // trailing "%".
    static const QRegularExpression brokenEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (text.contains(brokenEscape)) return false;
    out = QUrl::fromPercentEncoding(text.toUtf8());
    return true;
}

// A value that goes into libpq's connection string as it stands: no blanks, quotes or
// backslashes that would start another option, no ';' that would split Qt's option list.
bool plainValue(const QString& value) {
    // The empty text is refused as well, so callers that allow an empty value test isEmpty before
    // calling.
    static const QRegularExpression unsafe(QStringLiteral("[\\s'\"\\\\;=]"));
    return !value.isEmpty() && !value.contains(unsafe);
}

bool validKey(const QString& key) {
    // Only small letters and underscores, e.g. "sslmode" or "connect_timeout"; "SSLMode" is
    // refused.
    static const QRegularExpression pattern(QStringLiteral("^[a-z_]+$"));
    return pattern.match(key).hasMatch();
}

QString refusePassword() {
    return QStringLiteral("holds a password; the program never stores one: give the password in ~/.pgpass "
                          "(or the file PGPASSFILE names), or use a service of pg_service.conf");
}

// "user@host:port" or "host:port" or "[::1]:port"; the user part already split off.
bool splitHostPort(const QString& hostPort, HistoryServer& server, QString& error) {
    QString host = hostPort;
    QString port;
    // A bracketed IPv6 address: "[::1]:5433" gives host "::1" and port "5433", so the colons
    // inside the brackets are not taken for the port.
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close < 0) {
            error = QStringLiteral("the address in [ ] is not closed");
            return false;
        }
        port = host.mid(close + 1);
        host = host.mid(1, close - 1);
        if (!port.isEmpty() && !port.startsWith(u':')) {
            error = QStringLiteral("after the address in [ ] only :PORT may follow");
            return false;
        }
        port = port.mid(1);
    } else if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        port = host.mid(colon + 1);
        host = host.left(colon);
    }
    if (!decoded(host, server.host)) {
        error = QStringLiteral("the host has a broken %-escape");
        return false;
    }
    // An empty host is allowed and leaves libpq's default.
    if (!server.host.isEmpty() && !plainValue(server.host)) {
        error = QStringLiteral("the host '%1' holds blanks, quotes or other characters no host name has").arg(server.host);
        return false;
    }
    if (!port.isEmpty()) {
        bool number = false;
        // Text that is not a number, such as "54x", is refused, and so is any value outside 1 to
        // 65535; an empty port leaves -1.
        server.port = port.toInt(&number);
        if (!number || server.port < 1 || server.port > 65535) {
            error = QStringLiteral("the port '%1' is no port number (1 to 65535)").arg(port);
            return false;
        }
    }
    return true;
}

bool takeQuery(const QString& query, HistoryServer& server, QString& error) {
    bool timeoutGiven = false;
    // Empty pairs from "&&" or a trailing '&' are skipped.
    for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        QString key, value;
        // Key and value are decoded before they are checked, so an encoded ';' such as %3B is
        // still caught by plainValue.
        if (equals < 0 || !decoded(pair.left(equals), key) || !decoded(pair.mid(equals + 1), value)) {
            error = QStringLiteral("the option '%1' is not KEY=VALUE").arg(pair);
            return false;
        }
        if (key == u"password") {
            error = refusePassword();
            return false;
        }
        if (!validKey(key) || !plainValue(value)) {
            error = QStringLiteral("the option '%1' cannot be passed on (a key of small letters, a value "
                                   "without blanks, quotes, backslashes, ';' or '=')").arg(pair);
            return false;
        }
        // A host option replaces the host taken from the authority part and is not kept among the
        // options; ?host=/run/postgresql sets the socket folder this way.
        if (key == u"host") {
            server.host = value;
            continue;
        }
        if (key == u"connect_timeout") timeoutGiven = true;
        server.options << key + u'=' + value;
    }
    // The default is added only when the URL gave none, e.g. "?sslmode=require" yields the options
    // "sslmode=require" and "connect_timeout=5".
    if (!timeoutGiven) server.options << QStringLiteral("connect_timeout=%1").arg(kDefaultConnectTimeoutSeconds);
    return true;
}

}  // namespace

bool parseHistoryServer(const QString& url, HistoryServer& server, QString& error) {
    // The result is reset first, so fields from an earlier call cannot carry over into this one.
    server = HistoryServer{};
    server.url = url;
    QString rest;
    for (const QLatin1String scheme : {QLatin1String("postgresql://"), QLatin1String("postgres://")})
        if (url.startsWith(scheme, Qt::CaseInsensitive)) rest = url.mid(scheme.size());
    if (rest.isNull()) {
        error = QStringLiteral("is no postgresql:// URL (postgresql://USER@HOST:PORT/DBNAME)");
        return false;
    }
    QString query;
    if (const qsizetype mark = rest.indexOf(u'?'); mark >= 0) {
        query = rest.mid(mark + 1);
        rest.truncate(mark);
    }
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        path = rest.mid(slash + 1);
        rest.truncate(slash);
    }
    // The last '@' is used, so everything before it is user information; a ':' in that part stands
    // for a password and is refused.
    if (const qsizetype at = rest.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = rest.left(at);
        rest = rest.mid(at + 1);
        if (userInfo.contains(u':')) {
            error = refusePassword();
            return false;
        }
        if (!decoded(userInfo, server.user) || (!server.user.isEmpty() && !plainValue(server.user))) {
            error = QStringLiteral("the user name '%1' cannot be passed on").arg(userInfo);
            return false;
        }
    }
    // splitHostPort writes host and port straight into server.
    if (!splitHostPort(rest, server, error)) return false;
    if (!decoded(path, server.database) || (!server.database.isEmpty() && !plainValue(server.database))) {
        error = QStringLiteral("the database name '%1' cannot be passed on").arg(path);
        return false;
    }
    return takeQuery(query, server, error);
}

QString urlForMessages(const QString& url) {
    static const QRegularExpression userPassword(QStringLiteral("^([a-zA-Z]+://[^:@/?]*):[^@/?]*@"));
    // The value of a password option is masked up to the next '&'.
    static const QRegularExpression passwordOption(QStringLiteral("([?&]password=)[^&]*"));
    QString shown = url;
    shown.replace(userPassword, QStringLiteral("\\1:***@"));
    shown.replace(passwordOption, QStringLiteral("\\1***"));
    return shown;
}

// plainValue keeps ';' out of every value, so the list joined here splits back into the same
// pairs.
QString connectOptions(const HistoryServer& server) { return server.options.join(u';'); }

}  // namespace orvo
