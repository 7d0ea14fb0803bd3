/*
 * Handles --table UNITS.csv --row N for set and write. takeTableChoice takes the pair out of the
 * arguments; applyTableRow loads the table, picks the row, checks it against the unit's serial
 * number when one is given and the table binds rows by serial, and sets its fields on the editor.
 * tableRowLogName names the resulting configuration for the programming log. The row is applied
 * after the configuration is already on the controls.
 */
#include "TableRow.h"

#include <QFileInfo>

#include "ExitStatus.h"
#include "form/ConfigurationEditor.h"
#include "form/UnitTable.h"
#include "texts/StringTable.h"

namespace orvo::cli {
namespace {

constexpr int kNoSuchRowId = 20756;
constexpr int kOtherUnitId = 20758;
constexpr int kLogNameId = 20764;

}  // namespace

QString takeTableChoice(QStringList& args, TableChoice& choice) {
    const qsizetype table = args.indexOf(QStringLiteral("--table"));
    const qsizetype row = args.indexOf(QStringLiteral("--row"));
    // Neither option given: no problem is returned and `choice` is left untouched.
    if (table < 0 && row < 0) return {};
    // Each option must be present and followed by a value.
    if (table < 0 || row < 0 || table + 1 >= args.size() || row + 1 >= args.size())
        return QStringLiteral("--table UNITS.csv and --row N go together");
    choice.table = args[table + 1];
    bool isNumber = false;
    choice.row = args[row + 1].toInt(&isNumber);
    // Row numbers start at 1; zero, negatives and non-numbers are refused.
    if (!isNumber || choice.row < 1) return QStringLiteral("--row takes a row number from 1, not '%1'").arg(args[row + 1]);
    // Each option's first occurrence is removed with its value, and the index is looked up again
    // because the first removal shifts the positions. A second --table or --row still left
    // afterwards is reported, e.g. "--row 2 --row 3" leaves "--row 3".
    for (const QString& option : {QStringLiteral("--table"), QStringLiteral("--row")}) {
        const qsizetype at = args.indexOf(option);
        args.remove(at, 2);
        if (args.contains(option)) return QStringLiteral("%1 is given twice").arg(option);
    }
    return {};
}

int applyTableRow(CommandContext& context, const char* command, const TableChoice& choice, Controls& controls,
                  ConfigurationEditor& editor, const std::optional<QString>& unitSerial) {
    UnitTable table;
    QString error;
    bool unreadable = false;
    if (!table.load(choice.table, error, &unreadable)) {
        // A table that reads but names a field that does not exist is refused as `set` refuses it.
        context.err << "orvo " << command << ": " << choice.table << ": " << error << "\n";
        // An unreadable table gives kExitInputMissing; a table that reads but is refused gives
        // kExitRejected.
        return unreadable ? kExitInputMissing : kExitRejected;
    }
    const UnitRow* row = table.row(choice.row);
    if (!row) {
        context.err << "orvo " << command << ": " << choice.table << ": " << formatText(kNoSuchRowId, {choice.row})
                    << "\n";
        return kExitRejected;
    }
    // Checked only for a write and a table that binds rows by serial; an empty serial from the
    // unit is refused because the row cannot be matched.
    if (unitSerial && table.bindsBySerial() && (unitSerial->isEmpty() || row->serial != *unitSerial)) {
        context.err << "orvo " << command << ": " << choice.table << ": ";
        if (unitSerial->isEmpty())
            context.err << "the unit did not tell its serial number, so row " << row->number
                        << " cannot be checked against it; check the connection and try again\n";
        else
            context.err << formatText(kOtherUnitId, {row->number, row->serial, *unitSerial}) << "\n";
        return kExitRejected;
    }
    // applyUnitRow returns a refusal only when a field of the row is not accepted; its absence
    // means every field was set.
    if (const auto refusal = applyUnitRow(controls, editor, *row)) {
        context.err << "orvo " << command << ": " << choice.table << ": " << unitRowRefusal(*row, *refusal) << "\n";
        return kExitRejected;
    }
    return kExitDone;
}

QString tableRowLogName(const QString& file, const TableChoice& choice) {
    // The log name joins the configuration file, only the table's file name without its folder,
    // and the row number.
    return formatText(kLogNameId, {file, QFileInfo(choice.table).fileName(), choice.row});
}

}  // namespace orvo::cli
