// diff A.Orvo (B.Orvo | --unit): the fields in which two configurations differ, named and shown
// as the editor shows them. Both sides go through the editor's controls first, so only what
// would reach a unit counts.

#include "ConfigurationDiff.h"
#include "ConfigurationInput.h"
#include "DeviceCommandSupport.h"
#include "DeviceCommands.h"
#include "ExitStatus.h"
#include "device/ConfigTransfer.h"
#include "device/LinkResult.h"

namespace orvo::cli {
namespace {

int loadFile(CommandContext& context, const QString& path, DiffSide& side) {
    const Loaded loaded = loadInput(context, "diff", path, *side.editor, side.buffer);
    if (loaded.status != kExitDone) return loaded.status;
    if (loaded.result != ApplyResult::Complete) {
        explainRejection(context, "diff", path, loaded);
        context.err << "\n";
        return kExitRejected;
    }
    return kExitDone;
}

int loadUnit(CommandContext& context, DiffSide& side) {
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

}  // namespace

int runDiff(CommandContext& context) {
    QStringList args = context.args;
    const bool againstUnit = args.removeAll(QStringLiteral("--unit")) > 0;
    if (args.size() != (againstUnit ? 1 : 2) || args[0].startsWith('-') || args.last().startsWith('-'))
        return usageError(context, "diff", "give diff A.Orvo B.Orvo or diff A.Orvo --unit");
    DiffSide a(context.err);
    DiffSide b(context.err);
    if (const int status = loadFile(context, args[0], a); status != kExitDone) return status;
    if (const int status = againstUnit ? loadUnit(context, b) : loadFile(context, args[1], b); status != kExitDone)
        return status;
    a.collectRecords();
    b.collectRecords();

    const QStringList lines = fieldDifferences(a, b, againstUnit);
    for (const QString& line : lines) context.out << line << "\n";
    return lines.isEmpty() ? kExitDone : kExitDifferent;
}

}  // namespace orvo::cli
