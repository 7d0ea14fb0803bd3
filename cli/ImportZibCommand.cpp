#include "ImportZibCommand.h"

#include <QDir>
#include <QFileInfo>

#include "ConfigurationInput.h"
#include "ExitStatus.h"
#include "form/ConfigurationEditor.h"
#include "form/HeadlessForm.h"
#include "import/ZibImport.h"
#include "import/ZibValueLists.h"
#include "model/ConfigBuffer.h"
#include "model/ConfigFile.h"
#include "settings/OrvoIni.h"
#include "texts/StringTable.h"

namespace orvo::cli {
namespace {

constexpr char kCommand[] = "import-zib";
// The ZIB template shipped inside the program, for runs without an application directory.
const QString kBuiltInTemplate = QStringLiteral(":/orvo/DefaultZibImport.N");

bool parse(CommandContext& context, QString& input, QString& output) {
    QStringList args = context.args;
    const qsizetype option = args.indexOf(QStringLiteral("-o"));
    if (option >= 0 && option + 1 < args.size()) {
        output = args.takeAt(option + 1);
        args.removeAt(option);
    }
    if (args.size() != 1 || args.first().startsWith('-') || output.isEmpty()) {
        context.err << "orvo " << kCommand << ": expected FILE.Zib -o OUT.Orvo; see orvo --help\n";
        return false;
    }
    input = args.first();
    return true;
}

// Reads the ZIB file into the foreign-file area as the editor does.
int readZib(CommandContext& context, const QString& input, ConfigBuffer& buffer) {
    const QFileInfo info(input);
    if (!info.isFile()) {
        context.err << "orvo " << kCommand << ": " << input << (info.exists() ? ": not a file\n" : ": no such file\n");
        return kExitInputMissing;
    }
    const int count = info.size() == 0 ? 0 : readFile(input, buffer.foreignArea.data(), ConfigBuffer::kForeignAreaSize);
    if (info.size() > 0 && count == 0) {
        context.err << "orvo " << kCommand << ": " << input << ": cannot be read\n";
        return kExitInputMissing;
    }
    if (!isZibFileSize(count)) {
        context.err << "orvo " << kCommand << ": " << input << ": not a ZIB configuration file: it has " << info.size()
                    << " bytes, a ZIB file has " << kZibSettingsSize << " bytes or at least " << kZibLongSize
                    << "; nothing written\n";
        return kExitRejected;
    }
    return kExitDone;
}

QString templatePath(const CommandContext& context) {
    return context.appDir.isEmpty() ? kBuiltInTemplate : QDir(context.appDir).filePath(kZibTemplateName);
}

}  // namespace

int runImportZib(CommandContext& context) {
    QString input;
    QString output;
    if (!parse(context, input, output)) return kExitUsage;
    ConfigBuffer buffer;
    if (const int status = readZib(context, input, buffer); status != kExitDone) return status;
    QString lists;
    if (!valueListsPath(context, kCommand, lists)) return kExitInputMissing;

    HeadlessForm form;
    StderrPrompts prompts(context.err);
    ConfigurationEditor editor(form, prompts);
    editor.fillLists(lists);
    const QString zibTemplate = templatePath(context);
    if (!loadZibTemplate(editor, buffer, zibTemplate)) {
        context.err << "orvo " << kCommand << ": " << zibTemplate << ": " << lookupText(15501)
                    << " (missing, empty, incomplete or of an unknown format version); nothing written\n";
        return kExitRejected;
    }
    OrvoIni ini;
    ini.setPath(lists);
    const ZibImportResult imported =
        importZib(editor, buffer, QByteArrayView(buffer.foreignArea.data(), kZibSettingsSize), alarmTypesWithText(ini));
    for (const QString& message : imported.messages) context.err << "orvo " << kCommand << ": " << input << ": " << message << "\n";
    if (!imported.accepted) {
        context.err << "orvo " << kCommand << ": " << input << ": " << lookupText(15502) << "\n";
        for (const QString& line : imported.notKept)
            context.err << "orvo " << kCommand << ": " << input << ": " << line << "\n";
        context.err << "orvo " << kCommand << ": nothing written to " << output << "\n";
        return kExitRejected;
    }
    QString reason;
    if (!writeConfigFile(output, buffer, &reason)) {
        context.err << "orvo " << kCommand << ": " << output << ": cannot be written (" << reason << ")\n";
        return kExitOutputFailed;
    }
    return kExitDone;
}

}  // namespace orvo::cli
