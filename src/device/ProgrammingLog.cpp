#include "device/ProgrammingLog.h"

#include <QFile>

#include "device/LinkResult.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kHeaderId = 20600;
constexpr int kVerifiedId = 20601;
constexpr int kWrittenId = 20602;
constexpr int kNoUnitId = 20603;
constexpr int kIncompleteId = 20604;
constexpr int kCancelledId = 20605;
constexpr int kReadBackIncompleteId = 20606;
constexpr int kDifferencesId = 20607;
constexpr int kYesId = 20608;
constexpr int kNoId = 20609;
constexpr int kBackupColumnId = 20700;

// A field as CSV wants it: quoted when it holds a separator, a quote or a line break.
QString csvField(QString text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r')) return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + text + '"';
}

// Local time with its offset from UTC, to the second.
QString isoLocalTime(const QDateTime& localTime) {
    const QDateTime withOffset = localTime.toOffsetFromUtc(localTime.offsetFromUtc());
    return withOffset.toString(Qt::ISODate);
}

}  // namespace

QString writeResultText(const WriteRecord& record) {
    if (record.writeResult == kNoLink) return formatText(kNoUnitId, {record.writeResult});
    if (record.writeResult != kLinkOk)
        return formatText(record.cancelled ? kCancelledId : kIncompleteId, {record.writeResult});
    if (!record.verified) return lookupText(kWrittenId);
    if (record.verifyResult == kLinkOk) return lookupText(kVerifiedId);
    if (record.verifyResult == kWriteIncomplete)
        return formatText(kDifferencesId, {record.verifyResult, record.differences.join(QStringLiteral("; "))});
    return formatText(kReadBackIncompleteId, {record.verifyResult});
}

QByteArray programmingLogLine(const WriteRecord& record, const QDateTime& localTime) {
    const QStringList fields{isoLocalTime(localTime), csvField(record.serialNumber), csvField(record.configuration),
                             csvField(writeResultText(record)), lookupText(record.pinWritten ? kYesId : kNoId),
                             csvField(record.backupFile)};
    return (fields.join(',') + '\n').toUtf8();
}

bool appendProgrammingLog(const QString& path, const WriteRecord& record, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error) *error = file.errorString();
        return false;
    }
    QByteArray text = programmingLogLine(record, QDateTime::currentDateTime());
    if (file.size() == 0) text.prepend((lookupText(kHeaderId) + ',' + lookupText(kBackupColumnId) + '\n').toUtf8());
    // One write, so a line is never split by another program appending at the same time.
    const bool whole = file.write(text) == text.size() && file.flush();
    if (!whole && error) *error = file.errorString();
    file.close();
    return whole && file.error() == QFileDevice::NoError;
}

}  // namespace orvo
