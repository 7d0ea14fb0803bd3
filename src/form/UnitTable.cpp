#include "form/UnitTable.h"

#include <QFile>
#include <QStringDecoder>

#include "form/EditorFields.h"
#include "settings/CsvTable.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kUnknownFieldId = 20740;
constexpr int kUnreadableId = 20751;
constexpr int kSerialTwiceId = 20755;
constexpr int kRowSummaryId = 20765;
constexpr int kRowRefusalId = 20759;

bool readUtf8(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder(file.readAll());
    return !decoder.hasError();
}

}  // namespace

bool UnitTable::load(const QString& path, QString& error) {
    QString text;
    if (!readUtf8(path, text)) {
        error = lookupText(kUnreadableId);
        return false;
    }
    CsvTable table;
    if (!parseCsvTable(text, table, error)) return false;
    for (const QString& column : table.header) {
        if (column != kSerialColumn && !findEditorField(column)) {
            error = formatText(kUnknownFieldId, {column});
            return false;
        }
    }
    const qsizetype serialColumn = table.header.indexOf(kSerialColumn);
    std::vector<UnitRow> rows;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        UnitRow row;
        row.number = int(r) + 1;
        for (qsizetype c = 0; c < table.header.size(); ++c) {
            if (c == serialColumn) row.serial = table.rows[r][c].trimmed();
            else row.fields.push_back({table.header[c], table.rows[r][c]});
        }
        for (const UnitRow& earlier : rows) {
            if (!row.serial.isEmpty() && earlier.serial == row.serial) {
                error = formatText(kSerialTwiceId, {row.serial});
                return false;
            }
        }
        rows.push_back(row);
    }
    path_ = path;
    bySerial_ = serialColumn >= 0;
    rows_ = std::move(rows);
    return true;
}

const UnitRow* UnitTable::row(int number) const {
    return number >= 1 && number <= rowCount() ? &rows_[size_t(number - 1)] : nullptr;
}

const UnitRow* UnitTable::rowForSerial(const QString& serial) const {
    for (const UnitRow& row : rows_)
        if (!row.serial.isEmpty() && row.serial == serial) return &row;
    return nullptr;
}

std::optional<FieldRefusal> applyUnitRow(Controls& controls, ConfigurationEditor& editor, const UnitRow& row) {
    FieldSetter setter(controls, editor);
    for (const auto& [name, value] : row.fields)
        if (auto refusal = setter.set(name, value)) return refusal;
    return setter.finish();
}

QString unitRowSummary(const UnitRow& row, int columns) {
    QStringList shown;
    if (!row.serial.isEmpty()) shown << UnitTable::kSerialColumn + QLatin1Char('=') + row.serial;
    for (const auto& [name, value] : row.fields) {
        if (int(shown.size()) >= columns) break;
        shown << name + QLatin1Char('=') + value;
    }
    return formatText(kRowSummaryId, {row.number, shown.join(QStringLiteral(", "))});
}

QString unitRowRefusal(const UnitRow& row, const FieldRefusal& refusal) {
    return formatText(kRowRefusalId, {row.number, refusal.field, refusal.message});
}

}  // namespace orvo
