#include "FleetCommand.h"

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "FieldCommands.h"
#include "HistorySupport.h"
#include "Usage.h"
#include "form/ConfigurationEditor.h"
#include "form/EditorFields.h"
#include "form/HeadlessForm.h"
#include "form/UnitTable.h"
#include "model/ConfigBuffer.h"
#include "settings/AtomicFile.h"

namespace orvo::cli {
namespace {

constexpr QChar kSeparator = u';';

// A field as the table reader takes it back: quoted when it holds the separator, a quote, a
// line break or blanks at its ends, quotes doubled.
QString csvField(const QString& value) {
    const bool plain = !value.contains(kSeparator) && !value.contains(u'"') && !value.contains(u'\n') &&
                       !value.contains(u'\r') && value.trimmed().size() == value.size();
    if (plain) return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString& field : fields) cells << csvField(field);
    return cells.join(kSeparator) + u'\n';
}

QString headerLine() {
    QStringList header = {UnitTable::kSerialColumn, UnitTable::kWrittenColumn, UnitTable::kDeskColumn,
                          UnitTable::kFileColumn};
    for (const EditorField& field : editorFields()) header << field.name;
    return csvLine(header);
}

// The unit's row: serial number, the write's time and desk and file, then every field as
// export shows the configuration written. The controls are shared by the rows, as a batch of
// files shares them; each row gets its own editor. An exit status.
int unitLine(CommandContext& context, const HistoryEntry& entry, HeadlessForm& form, QString& line) {
    StderrPrompts prompts(context.err);
    ConfigurationEditor editor(form, prompts);
    editor.applyAccessLevel(kFullViewLevel);
    ConfigBuffer buffer;
    const QString what = QStringLiteral("unit %1, entry %2").arg(entry.serial, entry.id.toString(QUuid::WithoutBraces));
    if (const int status = applyStoredConfiguration(context, "fleet", what, entry.written, editor, buffer);
        status != kExitDone)
        return status;
    QStringList fields = {entry.serial, entry.deskTime().toString(Qt::ISODate), entry.desk, entry.configuration};
    for (const EditorField& field : editorFields()) fields << fieldValue(form, field);
    line = csvLine(fields);
    return kExitDone;
}

}  // namespace

int runFleet(CommandContext& context) {
    QStringList args = context.args;
    const bool csv = args.removeAll(QStringLiteral("--csv")) > 0;
    QString output;
    if (const qsizetype at = args.indexOf(QStringLiteral("-o")); at >= 0 && at + 1 < args.size()) {
        output = args[at + 1];
        args.remove(at, 2);
    }
    if (!csv || !args.isEmpty()) return usageError(context, "fleet", QStringLiteral("give fleet --csv [-o OUT.csv]"));
    ProgrammingHistory history = openHistory(context);
    HistoryStore* store = historyReader(context, "fleet", history);
    if (!store) return kExitInputMissing;
    std::vector<HistoryEntry> entries;
    QString error;
    if (!store->lastVerifiedOfEveryUnit(entries, error)) {
        context.err << "orvo fleet: " << store->place() << ": " << error << "\n";
        return kExitInputMissing;
    }
    // A unit whose configuration no longer applies gets no row (an empty cell would clear its
    // field when the table is used); the others are listed all the same.
    int status = kExitDone;
    QString text = QChar(0xFEFF) + headerLine();
    HeadlessForm form;
    for (const HistoryEntry& entry : entries) {
        QString line;
        const int unitStatus = unitLine(context, entry, form, line);
        status = std::max(status, unitStatus);
        if (unitStatus == kExitDone) text += line;
        else if (unitStatus == kExitInputMissing) return unitStatus;  // the value lists themselves
    }
    if (output.isEmpty()) {
        context.out << text;
        return status;
    }
    QString reason;
    if (writeWholeFile(output, text.toUtf8(), &reason)) return status;
    context.err << "orvo fleet: " << output << ": cannot be written (" << reason << ")\n";
    return kExitOutputFailed;
}

}  // namespace orvo::cli
