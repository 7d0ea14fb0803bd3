/*
 * dumpConfiguration rewinds the buffer and walks its records, turning each into id, index, data, a
 * value when the id's kind is known, and a name. Each record is also copied into a device image.
 * It notes the format version and, when the walk hit damage, where it stopped. formatDumpText and
 * formatDumpJson only render that result.
 */
#include "ConfigurationDump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

#include "model/ConfigBuffer.h"
#include "form/RecordNames.h"
#include "model/ParameterKinds.h"

namespace orvo::cli {

namespace {

constexpr uint8_t kVersionMark = 0x21;

// arg writes lowercase hex and toUpper raises everything, so the prefix is restored: 0x00ab
// becomes "0X00AB", then "0x00AB".
QString hexId(uint16_t id) { return QString("0x%1").arg(id, 4, 16, QChar('0')).toUpper().replace("0X", "0x"); }

// A JSON string literal, escaped by Qt's own writer.
QString jsonString(const QString& text) {
    // Wrapping the text in an array lets Qt escape it; the compact output ["a\"b"] loses its
    // brackets and gives "a\"b", quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

ConfigurationDump dumpConfiguration(ConfigBuffer& buffer) {
    ConfigurationDump dump;
    buffer.rewind();
    QByteArray record;
    while (buffer.nextRecord(record) > 0) {
        DumpedRecord entry;
        entry.id = uint16_t(uint8_t(record[0]) | (uint8_t(record[1]) << 8));
        entry.index = uint8_t(record[2]);
        entry.data = record.mid(3);
        if (const auto kind = kindOf(entry.id)) entry.value = describeValue(*kind, entry.data);
        entry.name = recordName(entry.id, entry.index);
        // A version record starting with kVersionMark gives its second byte; any other version
        // record gives 0. With several version records, the last one wins.
        if (entry.id == kVersionRecordId) {
            dump.version = entry.data.size() >= 2 && uint8_t(entry.data[0]) == kVersionMark
                               ? std::optional<int>(uint8_t(entry.data[1]))
                               : std::optional<int>(0);
        }
        // Every record is copied, whether its kind and name are known or not.
        dump.image.storeRecord(entry.id, uint8_t(entry.index), entry.data);
        dump.records.append(entry);
    }
    // damagedAt stays -1 unless the walk stopped on damage; the cursor then marks where it
    // stopped.
    if (buffer.walkHitDamage()) dump.damagedAt = buffer.cursor();
    return dump;
}

QString formatDumpText(const ConfigurationDump& dump) {
    // A version of 0 still prints as "format version 0"; only a stream with no version record
    // prints "none".
    QString text = dump.version ? QString("format version %1\n").arg(*dump.version)
                                : QString("format version: none (no version record)\n");
    for (const DumpedRecord& record : dump.records) {
        // The index is right-aligned in three columns, and the data is hex bytes separated by
        // spaces.
        text += QString("%1 [%2] %3").arg(hexId(record.id)).arg(record.index, 3).arg(
            QString::fromLatin1(record.data.toHex(' ')));
        if (record.value) text += "  = \"" + *record.value + "\"";
        if (!record.name.isEmpty()) text += "  (" + record.name + ")";
        text += '\n';
    }
    return text;
}

QString formatDumpJson(const ConfigurationDump& dump) {
    QStringList records;
    for (const DumpedRecord& record : dump.records) {
        // The object is built by hand. Value and name go through jsonString, or become null when
        // absent, while the id and the data are plain hex that needs no escaping.
        records << QString("{\"id\": \"%1\", \"index\": %2, \"data\": \"%3\", \"value\": %4, \"name\": %5}")
                       .arg(hexId(record.id))
                       .arg(record.index)
                       .arg(QString::fromLatin1(record.data.toHex()))
                       .arg(record.value ? jsonString(*record.value) : QString("null"))
                       .arg(record.name.isEmpty() ? QString("null") : jsonString(record.name));
    }
    // The whole image follows the records as one unspaced hex string.
    return QString("{\"version\": %1, \"records\": [%2], \"image\": \"%3\"}\n")
        .arg(dump.version ? QString::number(*dump.version) : QString("null"))
        .arg(records.join(", "))
        .arg(QString::fromLatin1(dump.image.bytes().toHex()));
}

}  // namespace orvo::cli
