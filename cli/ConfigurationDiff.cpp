/*
 * Compares two configurations after both have gone through the editor. Each DiffSide owns its
 * form, prompts and editor, and collectRecords splits the collected stream into (id, index) keys
 * and data, skipping the version record. fieldDifferences walks a's records against a map of b's,
 * so fields present only in b are never listed.
 */
#include "ConfigurationDiff.h"

#include <map>

#include "model/ParameterTable.h"

namespace orvo::cli {
namespace {

QString shown(const DiffSide& side, const RecordKey& key, const QByteArray& data) {
    if (recordControls(key.first, key.second).isEmpty()) {
        // The area-tracking command slots have no control: their text as it stands.
        const qsizetype end = data.indexOf('\0');
        return QString::fromLatin1(end < 0 ? data : data.left(end));
    }
    return shownValue(side.form, key.first, key.second);
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

// Members are built in declaration order: the prompts exist before the editor that is given a
// reference to them.
DiffSide::DiffSide(QTextStream& err)
    : prompts(std::make_unique<StderrPrompts>(err)), editor(std::make_unique<ConfigurationEditor>(form, *prompts)) {}

void DiffSide::collectRecords() {
    editor->collect(buffer);
    buffer.rewind();
    QByteArray record;
    while (buffer.nextRecord(record) > 0) {
        // Fewer than three bytes cannot hold the two id bytes and the index, so the record is
        // skipped.
        if (record.size() < 3) continue;
        // The id is little-endian: bytes 0x34 0x12 give 0x1234.
        const uint16_t id = uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8);
        if (id == kVersionRecordId) continue;
        records.push_back({{id, uint8_t(record[2])}, record.mid(3)});
    }
}

QStringList fieldDifferences(const DiffSide& a, const DiffSide& b, bool againstUnit) {
    // If b holds one key twice, the map keeps the first.
    std::map<RecordKey, QByteArray> other(b.records.begin(), b.records.end());
    QStringList lines;
    for (const auto& [key, data] : a.records) {
        const auto found = other.find(key);
        if (found != other.end() && found->second == data) continue;
        // Equal fields are dropped first; with againstUnit set, a differing field that never
        // reaches a unit is dropped too.
        if (againstUnit && !reachesUnit(key)) continue;
        const QString name = recordName(key.first, key.second);
        // A record without a name shows its id as four hex digits. A field missing in b shows as
        // "".
        const QString line = QStringLiteral("%1: %2 -> %3")
                                 .arg(name.isEmpty() ? QStringLiteral("0x%1").arg(key.first, 4, 16, QLatin1Char('0')) : name,
                                      quoted(shown(a, key, data)),
                                      quoted(found == other.end() ? QString() : shown(b, key, found->second)));
        // Two records of one control (the MPTP header letters) make one line.
        if (!lines.contains(line)) lines << line;
    }
    return lines;
}

}  // namespace orvo::cli
