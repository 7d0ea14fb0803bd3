/*
 * Loads a CSV table of per-unit values and looks up its rows by position or by serial number. load
 * decodes and parses the file and checks that every header names the serial column, an information
 * column or an editor field. It then builds the rows and a serial index, and changes the table's
 * state only when all of this succeeds, so a failed load keeps the previous table. applyUnitRow
 * pushes one row through a FieldSetter, and the two text helpers describe a row or its refusal for
 * the user.
 */
#include "form/UnitTable.h"

#include <QFile>
#include <QHash>

#include "form/EditorFields.h"
#include "settings/CsvTable.h"
#include "settings/SystemErrors.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kUnknownFieldId = 20740;
constexpr int kUnreadableId = 20770;
constexpr int kSerialTwiceId = 20755;
constexpr int kRowSummaryId = 20765;
constexpr int kRowRefusalId = 20759;

// The file's text, whatever encoding a spreadsheet saved it in; false with the reason.
bool readTableText(const QString& path, QString& text, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = formatText(kUnreadableId, {reasonForMessage(file.errorString())});
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = formatText(kUnreadableId, {reasonForMessage(file.errorString())});
        return false;
    }
    return decodeCsvText(bytes, text, error);
}

}  // namespace

bool UnitTable::load(const QString& path, QString& error, bool* unreadable) {
    // Set first so that a read or parse failure reports it. Once the text parses it is cleared, so
    // later failures (an unknown column, a repeated serial) leave it false.
    if (unreadable) *unreadable = true;
    CsvTable table;
    {
        QString text;
        if (!readTableText(path, text, error) || !parseCsvTable(text, table, error)) return false;
    }
    if (unreadable) *unreadable = false;
    for (const QString& column : table.header) {
        if (column != kSerialColumn && !isInformationColumn(column) && !findEditorField(column)) {
            error = formatText(kUnknownFieldId, {column});
            return false;
        }
    }
    // This is -1 when the table has no serial column, so no cell is taken as a serial.
    const qsizetype serialColumn = table.header.indexOf(kSerialColumn);
    std::vector<UnitRow> rows;
    rows.reserve(table.rows.size());
    QHash<QString, int> bySerial;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        UnitRow row;
        row.number = int(r) + 1;
        QStringList& fields = table.rows[r];
        row.fields.reserve(size_t(fields.size()));
        for (qsizetype c = 0; c < table.header.size(); ++c) {
            if (c == serialColumn) row.serial = fields[c].trimmed();
            else if (!isInformationColumn(table.header[c])) row.fields.push_back({table.header[c], std::move(fields[c])});
        }
        fields.clear();  // the table's copy goes as the row takes it
        // Rows with an empty serial are not indexed, so any number of them may be in the table
        // without counting as repeats.
        if (!row.serial.isEmpty()) {
            if (bySerial.contains(row.serial)) {
                error = formatText(kSerialTwiceId, {row.serial});
                return false;
            }
            // The index keeps 0-based vector positions, unlike row.number.
            bySerial.insert(row.serial, int(r));
        }
        rows.push_back(std::move(row));
    }
    path_ = path;
    // True whenever the column exists, even if every one of its cells is empty.
    bySerial_ = serialColumn >= 0;
    rows_ = std::move(rows);
    serialIndex_ = std::move(bySerial);
    return true;
}

const UnitRow* UnitTable::row(int number) const {
    return number >= 1 && number <= rowCount() ? &rows_[size_t(number - 1)] : nullptr;
}

const UnitRow* UnitTable::rowForSerial(const QString& serial) const {
    const auto found = serialIndex_.constFind(serial);
    return serial.isEmpty() || found == serialIndex_.constEnd() ? nullptr : &rows_[size_t(*found)];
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
        // The serial counts against columns: with the default of 3 and a serial, two fields follow
        // it.
        if (int(shown.size()) >= columns) break;
        shown << name + QLatin1Char('=') + value;
    }
    return formatText(kRowSummaryId, {row.number, shown.join(QStringLiteral(", "))});
}

QString unitRowRefusal(const UnitRow& row, const FieldRefusal& refusal) {
    return formatText(kRowRefusalId, {row.number, refusal.field, refusal.message});
}

}  // namespace orvo
