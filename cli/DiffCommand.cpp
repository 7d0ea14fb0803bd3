// diff A.Orvo (B.Orvo | --unit): the fields in which two configurations differ, named and shown
// as the editor shows them. Both sides go through the editor's controls first, so only what
// would reach a unit counts.

#include <map>

#include "ConfigurationInput.h"
#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "form/RecordNames.h"
#include "model/ConfigBuffer.h"
#include "model/ParameterTable.h"

namespace orvo::cli {
namespace {

// One side of the comparison: its own controls, editor and collected records.
struct Side {
    HeadlessForm form;
    std::unique_ptr<StderrPrompts> prompts;
    std::unique_ptr<ConfigurationEditor> editor;
    ConfigBuffer buffer;
    std::vector<std::pair<RecordKey, QByteArray>> records;  // in the order collect writes them

    explicit Side(QTextStream& err)
        : prompts(std::make_unique<StderrPrompts>(err)), editor(std::make_unique<ConfigurationEditor>(form, *prompts)) {}

    void collectRecords() {
        editor->collect(buffer);
        buffer.rewind();
        QByteArray record;
        while (buffer.nextRecord(record) > 0) {
            if (record.size() < 3) continue;
            const uint16_t id = uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8);
            if (id == kVersionRecordId) continue;
            records.push_back({{id, uint8_t(record[2])}, record.mid(3)});
        }
    }
};

int loadFile(CommandContext& context, const QString& path, Side& side) {
    const Loaded loaded = loadInput(context, "diff", path, *side.editor, side.buffer);
    if (loaded.status != kExitDone) return loaded.status;
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, "diff", path, loaded);
        context.err << "\n";
        return kExitRejected;
    }
    return kExitDone;
}

int loadUnit(CommandContext& context, Side& side) {
    QString lists;
    if (!valueListsPath(context, "diff", lists)) return kExitInputMissing;
    side.editor->fillLists(lists);
    UnitConnection unit(context);
    side.buffer.reset();
    TransferControl control;
    control.progress = terminalProgress(context, "Reading from the unit (blocks)");
    const int result = ReadAll(unit.link(), side.buffer, control);
    endProgress(context);
    if (result == kNoLink) return unit.noUnit(context, "diff");
    if (result != kLinkOk || !side.editor->applyImage(side.buffer)) {
        context.err << "orvo diff: the read from the unit was incomplete; nothing can be compared. Check the "
                       "connection and try again.\n";
        return kExitUnitFailed;
    }
    return kExitDone;
}

QString shown(const Side& side, const RecordKey& key, const QByteArray& data) {
    if (recordControls(key.first, key.second).isEmpty()) {
        // The area-tracking command slots have no control: their text as it stands.
        const qsizetype end = data.indexOf('\0');
        return QString::fromLatin1(end < 0 ? data : data.left(end));
    }
    return shownValue(side.form, key.first, key.second);
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

int runDiff(CommandContext& context) {
    QStringList args = context.args;
    const bool againstUnit = args.removeAll(QStringLiteral("--unit")) > 0;
    if (args.size() != (againstUnit ? 1 : 2) || args[0].startsWith('-') || args.last().startsWith('-'))
        return usageError(context, "diff", "give diff A.Orvo B.Orvo or diff A.Orvo --unit");
    Side a(context.err);
    Side b(context.err);
    if (const int status = loadFile(context, args[0], a); status != kExitDone) return status;
    if (const int status = againstUnit ? loadUnit(context, b) : loadFile(context, args[1], b); status != kExitDone)
        return status;
    a.collectRecords();
    b.collectRecords();

    std::map<RecordKey, QByteArray> other(b.records.begin(), b.records.end());
    QStringList lines;
    for (const auto& [key, data] : a.records) {
        const auto found = other.find(key);
        if (found != other.end() && found->second == data) continue;
        if (againstUnit && !reachesUnit(key)) continue;
        const QString name = recordName(key.first, key.second);
        const QString line = QStringLiteral("%1: %2 -> %3")
                                 .arg(name.isEmpty() ? QStringLiteral("0x%1").arg(key.first, 4, 16, QLatin1Char('0')) : name,
                                      quoted(shown(a, key, data)),
                                      quoted(found == other.end() ? QString() : shown(b, key, found->second)));
        // Two records of one control (the MPTP header letters) make one line.
        if (!lines.contains(line)) lines << line;
    }
    for (const QString& line : lines) context.out << line << "\n";
    return lines.isEmpty() ? kExitDone : kExitDifferent;
}

}  // namespace orvo::cli
