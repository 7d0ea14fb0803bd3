#include "device/ProgrammingLog.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "device/LinkResult.h"
#include "settings/AppendedLine.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kVerifiedId = 20601;
constexpr int kWrittenId = 20602;
constexpr int kNoUnitId = 20603;
constexpr int kIncompleteId = 20604;
constexpr int kCancelledId = 20605;
constexpr int kReadBackIncompleteId = 20606;
constexpr int kDifferencesId = 20607;
constexpr int kYesId = 20608;
constexpr int kNoId = 20609;

constexpr char kSeparator = ';';
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Local time with its offset from UTC, to the second.
QString isoLocalTime(const QDateTime& localTime) {
    const QDateTime withOffset = localTime.toOffsetFromUtc(localTime.offsetFromUtc());
    return withOffset.toString(Qt::ISODate);
}

struct LogColumn {
    int headerId;
    std::function<QString(const WriteRecord&, const QDateTime&)> value;
};

// The columns in their order: a new column is one more entry.
const std::vector<LogColumn>& columns() {
    static const std::vector<LogColumn> list{
        {20640, [](const WriteRecord&, const QDateTime& time) { return isoLocalTime(time); }},
        {20641, [](const WriteRecord& record, const QDateTime&) { return record.serialNumber; }},
        {20642, [](const WriteRecord& record, const QDateTime&) { return record.configuration; }},
        {20643, [](const WriteRecord& record, const QDateTime&) { return writeResultText(record); }},
        {20644, [](const WriteRecord& record, const QDateTime&) { return lookupText(record.pinWritten ? kYesId : kNoId); }},
        {20700, [](const WriteRecord& record, const QDateTime&) { return record.backupFile; }},
    };
    return list;
}

// A spreadsheet takes a cell that starts with one of these for a formula (a serial number comes
// from the unit, a file name from anyone); a leading apostrophe makes it plain text.
bool readsAsFormula(const QString& text) {
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

// A field as CSV wants it: quoted when it holds the separator, a quote or a line break.
QString csvField(QString text) {
    if (readsAsFormula(text)) text.prepend(u'\'');
    if (!text.contains(kSeparator) && !text.contains('"') && !text.contains('\n') && !text.contains('\r')) return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + text + '"';
}

QByteArray csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << csvField(field);
    return (quoted.join(kSeparator) + '\n').toUtf8();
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

QByteArray programmingLogHeader() {
    QStringList names;
    for (const LogColumn& column : columns()) names << lookupText(column.headerId);
    return kUtf8Bom + csvLine(names);
}

QByteArray programmingLogLine(const WriteRecord& record, const QDateTime& localTime) {
    QStringList fields;
    for (const LogColumn& column : columns()) fields << column.value(record, localTime);
    return csvLine(fields);
}

bool appendProgrammingLog(const QString& path, const WriteRecord& record, QString* error) {
    return appendWholeLine(path, programmingLogHeader(), programmingLogLine(record, QDateTime::currentDateTime()),
                           error);
}

bool programmingLogTakesLines(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (info.isDir() || info.fileName().isEmpty()) {
        if (error) *error = QStringLiteral("it is a folder, not a file");
        return false;
    }
    if (!info.exists()) return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace orvo
