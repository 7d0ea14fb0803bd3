#pragma once
// --table UNITS.csv --row N: one row of a table of per-unit values, set on a configuration that
// has been applied to the editor's controls. Shared by set and write.

#include <QString>
#include <QStringList>
#include <optional>

#include "CommandContext.h"

namespace orvo {
class ConfigurationEditor;
class Controls;
}

namespace orvo::cli {

struct TableChoice {
    QString table;  // empty: no table given
    int row = 0;
};

// Takes --table and --row out of `args`; a usage problem in words, or empty.
QString takeTableChoice(QStringList& args, TableChoice& choice);

// Sets the row's fields; an exit status (2 naming the row and field when a check refuses a value
// or the header names no field, 66 for an unreadable table). For a write, `unitSerial` is the serial number the unit gave
// (empty when it gave none): a table that binds rows to units must bind this row to that unit.
int applyTableRow(CommandContext& context, const char* command, const TableChoice& choice, Controls& controls,
                  ConfigurationEditor& editor, const std::optional<QString>& unitSerial = std::nullopt);

// The configuration as the programming log names it, in the words the window uses:
// "Basis.Orvo mit Tabelle units.csv Zeile 2".
QString tableRowLogName(const QString& file, const TableChoice& choice);

}  // namespace orvo::cli
