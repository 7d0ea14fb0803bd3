#pragma once
// A table of per-unit values for series programming: a CSV file whose header names fields as the
// text form of a configuration names them, one row per unit; a column "Seriennummer" binds each
// row to the unit of that serial number instead of to the order in which units come. The columns
// a fleet table adds about each unit's last write (when, where, which file) set nothing.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "form/FieldSetter.h"

namespace orvo {

class ConfigurationEditor;
class Controls;

struct UnitRow {
    int number = 0;  // from 1, the first row under the header
    QString serial;  // empty without a serial number column
    std::vector<std::pair<QString, QString>> fields;  // name and value, in column order
};

class UnitTable {
public:
    inline static const QString kSerialColumn = QStringLiteral("Seriennummer");
    // The fleet table's columns about the last write: its time, desk and configuration file.
    inline static const QString kWrittenColumn = QStringLiteral("Geschrieben");
    inline static const QString kDeskColumn = QStringLiteral("Arbeitsplatz");
    inline static const QString kFileColumn = QStringLiteral("Datei");
    static bool isInformationColumn(const QString& column) {
        return column == kWrittenColumn || column == kDeskColumn || column == kFileColumn;
    }

    // False with the reason in the user's words: no readable CSV table (`unreadable` then set),
    // a column that names no field, or a serial number in two rows.
    bool load(const QString& path, QString& error, bool* unreadable = nullptr);

    QString path() const { return path_; }
    int rowCount() const { return int(rows_.size()); }
    bool bindsBySerial() const { return bySerial_; }
    // nullptr outside 1..rowCount().
    const UnitRow* row(int number) const;
    // nullptr when no row has that serial number.
    const UnitRow* rowForSerial(const QString& serial) const;

private:
    QString path_;
    bool bySerial_ = false;
    std::vector<UnitRow> rows_;
    QHash<QString, int> serialIndex_;  // row index by serial number
};

// Sets every field of the row through the controls, with the editor's checks; the first refusal
// names the field and stops. The row's serial number is not a field.
std::optional<FieldRefusal> applyUnitRow(Controls& controls, ConfigurationEditor& editor, const UnitRow& row);

// "Zeile 2 (Name=..., ...)": the row by its number and its first `columns` fields, to show which
// unit gets which row.
QString unitRowSummary(const UnitRow& row, int columns = 3);
// A refusal of the row, in the user's words.
QString unitRowRefusal(const UnitRow& row, const FieldRefusal& refusal);

}  // namespace orvo
