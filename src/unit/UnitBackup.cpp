#include "unit/UnitBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "unit/UnitReadFile.h"
#include "form/RecordNames.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"

namespace orvo {
namespace {

// The values collect could not store, by field: "name (control): reason; ...".
QString encodingFailureText(const std::vector<EncodingFailure>& failures) {
    QStringList texts;
    for (const EncodingFailure& failure : failures)
        texts << QStringLiteral("%1 (%2): %3").arg(recordName(failure.parameterId, 0), failure.control, failure.reason);
    return texts.join(QStringLiteral("; "));
}

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd_HHmmss");
const QString kExtension = QStringLiteral(".Orvo");
constexpr int kMaxSameSecond = 10000;

QString baseName(const QString& serial, const QDateTime& localTime) {
    return serial + QLatin1Char('_') + localTime.toString(kTimeFormat);
}

// The time in a backup's name, when the name is one of `serial`'s backups.
QDateTime timeOfName(const QString& fileName, const QString& serial) {
    static const QRegularExpression rule(QStringLiteral("^(.+)_(\\d{4}-\\d{2}-\\d{2}_\\d{6})(-\\d+)?\\.Orvo$"));
    const QRegularExpressionMatch match = rule.match(fileName);
    if (!match.hasMatch() || match.captured(1) != serial) return {};
    return QDateTime::fromString(match.captured(2), kTimeFormat);
}

// The number a same-second name carries ("-2"), 1 without one: orders backups of one second.
int sequenceOfName(const QString& fileName) {
    const qsizetype dash = fileName.lastIndexOf(QLatin1Char('-'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    bool numeric = false;
    const int number = dash > fileName.lastIndexOf(QLatin1Char('_')) ? fileName.mid(dash + 1, dot - dash - 1).toInt(&numeric) : 1;
    return numeric ? number : 1;
}

QList<BackupEntry> backupsOf(const QString& root, const QString& serial) {
    QList<BackupEntry> found;
    const QDir folder(QDir(root).filePath(serial));
    for (const QString& name : folder.entryList({QLatin1Char('*') + kExtension}, QDir::Files)) {
        const QDateTime time = timeOfName(name, serial);
        if (time.isValid()) found.append({folder.filePath(name), serial, time});
    }
    std::sort(found.begin(), found.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.time != b.time) return a.time > b.time;
        return sequenceOfName(QFileInfo(a.path).fileName()) > sequenceOfName(QFileInfo(b.path).fileName());
    });
    return found;
}

}  // namespace

QString backupRoot(const QString& configDirectory) {
    return QDir(configDirectory).filePath(QString::fromLatin1(kBackupFolderName));
}

QString serialForFileName(const QString& serial) {
    QString name = serial.trimmed();
    for (QChar& c : name) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                           c == u'-' || c == u'.';
        if (!plain) c = u'_';
    }
    // "." and ".." are no folder of their own.
    if (name.isEmpty() || name.count(u'.') == name.size()) return QStringLiteral("unbekannt");
    return name;
}

QString newBackupPath(const QString& root, const QString& serial, const QDateTime& localTime, QString& error) {
    const QString name = serialForFileName(serial);
    const QDir folder(QDir(root).filePath(name));
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(folder.path().toStdU16String()), made);
    if (made) {
        error = QString::fromStdString(made.message());
        return {};
    }
    const QString base = baseName(name, localTime);
    for (int n = 1; n <= kMaxSameSecond; ++n) {
        const QString path = folder.filePath(base + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + kExtension);
        // Created only when no file has the name, in one step: a name checked first and
        // created after could be taken by another program in between.
        QFile reserved(path);
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        if (!QFileInfo::exists(path)) {
            error = reserved.errorString();
            return {};
        }
    }
    error = QStringLiteral("%1 backups of the same second exist already").arg(kMaxSameSecond);
    return {};
}

QList<BackupEntry> listBackups(const QString& root, const QString& serial) {
    if (!serial.isEmpty()) return backupsOf(root, serialForFileName(serial));
    QList<BackupEntry> all;
    const QStringList serials = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& each : serials) all += backupsOf(root, each);
    return all;
}

QString saveBackup(const QString& valuesIniPath, const ConfigBuffer& read, const QString& root, const QString& serial,
                   QString& error, BackupFailure& failure) {
    ConfigBuffer file = read;
    std::vector<EncodingFailure> failures;
    failure = BackupFailure::NotConverted;
    switch (configurationOfRead(valuesIniPath, file, &failures)) {
    case ReadFileResult::Done:
        break;
    case ReadFileResult::NotTakenOver:
        error = QStringLiteral("the editor could not take the unit's configuration over whole");
        return {};
    case ReadFileResult::NotEncoded:
        error = encodingFailureText(failures);
        return {};
    }
    failure = BackupFailure::NotSaved;
    const QString path = newBackupPath(root, serial, QDateTime::currentDateTime(), error);
    if (path.isEmpty()) return {};
    // The empty file holding the name is replaced whole by the backup, or removed again.
    if (!writeConfigFile(path, file, &error)) {
        QFile::remove(path);
        return {};
    }
    failure = BackupFailure::None;
    return path;
}

}  // namespace orvo
