#pragma once
// --table UNITS.csv --row N: one row of a table of per-unit values, set on a configuration that
// has been applied to the editor's controls. Shared by set and write.

#include <QString>
#include <QStringList>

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

// Sets the row's fields; an exit status (2 naming the row and field when a check refuses a value,
// 66 for an unreadable table). `serial`, when not empty, must be the row's serial number if the
// table binds rows to units.
int applyTableRow(CommandContext& context, const char* command, const TableChoice& choice, Controls& controls,
                  ConfigurationEditor& editor, const QString& serial = {});

}  // namespace orvo::cli
