#include "settings/CsvTable.h"

#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kNoHeaderId = 20752;
constexpr int kDoubleColumnId = 20753;
constexpr int kFieldCountId = 20754;

// The separator the header line uses outside quotes; ";" when it uses neither or both as often.
QChar separatorOf(const QString& text) {
    int semicolons = 0, commas = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"') quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r')) break;
        else if (!quoted && c == u';') ++semicolons;
        else if (!quoted && c == u',') ++commas;
    }
    return commas > semicolons ? QChar(u',') : QChar(u';');
}

struct Record {
    QStringList fields;
    int line = 0;
};

// Every record of the text; a record of one empty field is a blank line.
std::vector<Record> splitRecords(const QString& text, QChar separator) {
    std::vector<Record> records;
    Record record{{}, 1};
    QString field;
    bool quoted = false;
    int line = 1;
    auto endRecord = [&] {
        record.fields << field;
        field.clear();
        if (record.fields.size() > 1 || !record.fields.first().trimmed().isEmpty()) records.push_back(record);
        record = Record{{}, line};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n') ++line;
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.fields.isEmpty()) endRecord();
    return records;
}

}  // namespace

bool parseCsvTable(const QString& input, CsvTable& table, QString& error) {
    const QString text = input.startsWith(QChar(0xFEFF)) ? input.mid(1) : input;
    std::vector<Record> records = splitRecords(text, separatorOf(text));
    if (records.empty()) {
        error = lookupText(kNoHeaderId);
        return false;
    }
    table = CsvTable{};
    for (const QString& name : records.front().fields) {
        const QString column = name.trimmed();
        if (table.header.contains(column)) {
            error = formatText(kDoubleColumnId, {column});
            return false;
        }
        table.header << column;
    }
    for (size_t r = 1; r < records.size(); ++r) {
        if (records[r].fields.size() != table.header.size()) {
            error = formatText(kFieldCountId, {records[r].line, int(records[r].fields.size()), int(table.header.size())});
            return false;
        }
        table.rows.push_back(records[r].fields);
        table.rowLines.push_back(records[r].line);
    }
    return true;
}

}  // namespace orvo
