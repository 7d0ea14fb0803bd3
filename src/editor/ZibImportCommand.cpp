#include "editor/ZibImportCommand.h"

#include "editor/FileCommands.h"
#include "editor/FileDialogs.h"
#include "editor/TfrmImportZib.h"
#include "editor/TfrmMain.h"
#include "form/ConfigurationEditor.h"
#include "form/Prompts.h"
#include "import/ZibImport.h"
#include "import/ZibValueLists.h"
#include "model/ConfigFile.h"
#include "settings/OrvoIni.h"
#include "settings/PathNames.h"
#include "texts/StringTable.h"

namespace orvo {

ZibImportCommand::ZibImportCommand(TfrmMain& window, const QString& configDirectory, FileDialogs& dialogs)
    : window_(window),
      configDirectory_(configDirectory),
      dialogs_(dialogs),
      result_(new TfrmImportZib(&window)) {
    window_.setMenuCommand("mnuFileImportZibConfig", [this] { mnuFileImportZibConfigClick(); });
}

void ZibImportCommand::mnuFileImportZibConfigClick() {
    // The editor's contents are about to be replaced: the save question, when one is set.
    if (!mayReplaceConfiguration()) return;
    const QString chosen = dialogs_.chooseFileToOpen(&window_, lookupText(13808), lookupText(15015) + " (*.Zib)",
                                                     withTrailingSlash(configDirectory_) + "*.Zib");
    if (chosen.isEmpty()) return;
    ConfigBuffer& buffer = window_.buffer();
    // Anything but a ZIB file's size is no ZIB file; it is passed over without a word.
    if (!isZibFileSize(readFile(chosen, buffer.foreignArea.data(), ConfigBuffer::kForeignAreaSize))) return;

    ConfigurationEditor& editor = window_.editor();
    if (!loadZibTemplate(editor, buffer, withTrailingSlash(window_.appDirectory()) + kZibTemplateName)) {
        window_.prompts().ask(PromptKind::Error, lookupText(15501), PromptButtons::Ok);
        return;
    }
    result_->startImport();
    OrvoIni ini;
    ini.setPath(window_.valuesIniPath());
    const ZibImportResult imported =
        importZib(editor, buffer, QByteArrayView(buffer.foreignArea.data(), kZibSettingsSize), alarmTypesWithText(ini));
    showOutcome(imported.accepted, imported.messages);

    buffer.fileName = withOrvoExtension(chosen);
    buffer.fileState = FileState::FromFile;
    buffer.unitSerial.clear();
    window_.updateTitle(buffer.fileState, buffer.fileName);
    if (imported_) imported_();
}

void ZibImportCommand::showOutcome(bool accepted, const QStringList& messages) {
    for (const QString& line : messages) result_->addMessage(line);
    if (!accepted) {
        window_.prompts().ask(PromptKind::Error, lookupText(15502), PromptButtons::Ok);
    } else if (messages.isEmpty()) {
        window_.prompts().ask(PromptKind::Information, lookupText(15503), PromptButtons::Ok);
    } else {
        result_->exec();
    }
}

}  // namespace orvo
