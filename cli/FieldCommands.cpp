// export and set: a configuration as lines NAME=VALUE, and fields changed by name. Both go
// through the headless editor: export shows what the editor's controls show, set changes them as
// a person would in the editor, with its checks, and saves what the editor would save.

#include "FieldCommands.h"

#include <QFile>
#include <QStringDecoder>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "TableRow.h"
#include "Usage.h"
#include "form/ConfigurationEditor.h"
#include "form/EditorFields.h"
#include "form/FieldSetter.h"
#include "form/HeadlessForm.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "settings/AtomicFile.h"

namespace orvo::cli {
namespace {

// One side of the work: the headless controls, their editor and the configuration.
struct Workbench {
    HeadlessForm form;
    StderrPrompts prompts;
    ConfigurationEditor editor;
    ConfigBuffer buffer;

    explicit Workbench(QTextStream& err) : prompts(err), editor(form, prompts) { editor.applyAccessLevel(kFullViewLevel); }
};

int loadComplete(CommandContext& context, const char* command, const QString& input, Workbench& bench) {
    const Loaded loaded = loadInput(context, command, input, bench.editor, bench.buffer);
    if (loaded.status != kExitDone) return loaded.status;
    if (loaded.result == ApplyResult::Complete) return kExitDone;
    explainRejection(context, command, input, loaded);
    context.err << "; nothing written\n";
    return kExitRejected;
}

// Takes "-o OUT" out of `args`; empty when it is not there.
QString takeOutput(QStringList& args) {
    const qsizetype at = args.indexOf(QStringLiteral("-o"));
    if (at < 0 || at + 1 >= args.size()) return {};
    const QString output = args[at + 1];
    args.remove(at, 2);
    return output;
}

int writeText(CommandContext& context, const QString& path, const QString& text) {
    QString reason;
    if (writeWholeFile(path, text.toUtf8(), &reason)) return kExitDone;
    context.err << "orvo export: " << path << ": cannot be written (" << reason << ")\n";
    return kExitOutputFailed;
}

struct Assignment {
    QString name;
    QString value;
    QString origin;  // where it was given, for the messages
};

bool splitAssignment(const QString& line, Assignment& assignment) {
    return splitFieldLine(line, assignment.name, assignment.value);
}

// The lines of a fields file (as export writes it); blank lines and lines starting with "#" are
// passed over. An exit status.
int readFieldsFile(CommandContext& context, const QString& path, std::vector<Assignment>& assignments) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context.err << "orvo set: " << path << ": cannot be read; check the name and the permissions\n";
        return kExitInputMissing;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        context.err << "orvo set: " << path << ": is not UTF-8 text; save it as UTF-8\n";
        return kExitRejected;
    }
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        Assignment assignment;
        assignment.origin = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        if (!splitAssignment(line, assignment)) {
            context.err << "orvo set: " << assignment.origin << ": expected NAME=VALUE, as orvo export writes it\n";
            return kExitRejected;
        }
        assignments.push_back(assignment);
    }
    return kExitDone;
}

int refuse(CommandContext& context, const QString& origin, const FieldRefusal& refusal, const QString& output) {
    context.err << "orvo set: " << (origin.isEmpty() ? QString() : origin + QStringLiteral(": ")) << refusal.field
                << ": " << refusal.message << "\n"
                << "orvo set: nothing written to " << output << "\n";
    return kExitRejected;
}

}  // namespace

int runExport(CommandContext& context) {
    QStringList args = context.args;
    const QString output = takeOutput(args);
    if (args.size() != 1 || args[0].startsWith(u'-'))
        return usageError(context, "export", "give export FILE.Orvo [-o OUT.txt]");
    Workbench bench(context.err);
    if (const int status = loadComplete(context, "export", args[0], bench); status != kExitDone) return status;
    QString broken;
    const QString text = fieldLines(bench.form, &broken);
    if (!broken.isEmpty()) {
        context.err << "orvo export: " << args[0] << ": " << broken
                    << ": holds a line break, which a line NAME=VALUE cannot carry; nothing written\n";
        return kExitRejected;
    }
    if (!output.isEmpty()) return writeText(context, output, text);
    context.out << text;
    return kExitDone;
}

namespace {

struct SetArguments {
    QString input;
    QString output;
    QString fromFile;
    TableChoice table;
    std::vector<Assignment> assignments;
};

// A usage problem in words, or empty when the arguments are fine.
QString parseSetArguments(QStringList args, SetArguments& parsed) {
    parsed.output = takeOutput(args);
    if (QString problem = takeTableChoice(args, parsed.table); !problem.isEmpty()) return problem;
    if (const qsizetype at = args.indexOf(QStringLiteral("--from")); at >= 0) {
        if (at + 1 >= args.size()) return QStringLiteral("--from takes a fields file");
        parsed.fromFile = args[at + 1];
        args.remove(at, 2);
    }
    if (parsed.output.isEmpty() || args.isEmpty() || args[0].startsWith(u'-'))
        return QStringLiteral("give set FILE.Orvo -o OUT.Orvo and the fields");
    parsed.input = args[0];
    for (qsizetype i = 1; i < args.size(); ++i) {
        Assignment assignment;
        if (!splitAssignment(args[i], assignment)) return QStringLiteral("'%1' is not NAME=VALUE").arg(args[i]);
        parsed.assignments.push_back(assignment);
    }
    return {};
}

}  // namespace

int runSet(CommandContext& context) {
    SetArguments args;
    if (const QString problem = parseSetArguments(context.args, args); !problem.isEmpty())
        return usageError(context, "set",
                          problem + "; give set FILE.Orvo -o OUT.Orvo [NAME=VALUE ...] [--from FIELDS.txt] "
                                    "[--table UNITS.csv --row N]");
    Workbench bench(context.err);
    if (const int status = loadComplete(context, "set", args.input, bench); status != kExitDone) return status;
    // The fields file first, then the table's row, then the single fields: the most particular last.
    std::vector<Assignment> fromLines;
    if (!args.fromFile.isEmpty())
        if (const int status = readFieldsFile(context, args.fromFile, fromLines); status != kExitDone) return status;
    FieldSetter setter(bench.form, bench.editor);
    for (const Assignment& assignment : fromLines)
        if (const auto refusal = setter.set(assignment.name, assignment.value))
            return refuse(context, assignment.origin, *refusal, args.output);
    if (!args.table.table.isEmpty())
        if (const int status = applyTableRow(context, "set", args.table, bench.form, bench.editor); status != kExitDone)
            return status;
    for (const Assignment& assignment : args.assignments)
        if (const auto refusal = setter.set(assignment.name, assignment.value))
            return refuse(context, assignment.origin, *refusal, args.output);
    if (const auto refusal = setter.finish()) return refuse(context, args.input, *refusal, args.output);

    std::vector<EncodingFailure> failures;
    if (!bench.editor.collect(bench.buffer, &failures)) {
        for (const EncodingFailure& failure : failures) {
            const FieldRefusal refusal = encodingRefusal(failure.control, failure.reason);
            context.err << "orvo set: " << args.input << ": " << refusal.field << ": " << refusal.message << "\n";
        }
        context.err << "orvo set: nothing written to " << args.output << "\n";
        return kExitRejected;
    }
    QString reason;
    if (writeFile(args.output, bench.buffer.streamBytes(), bench.buffer.usedLength(), &reason)) return kExitDone;
    context.err << "orvo set: " << args.output << ": cannot be written (" << reason << ")\n";
    return kExitOutputFailed;
}

}  // namespace orvo::cli
