#include "editor/FileCommands.h"

#include <QDir>
#include <QFileInfo>

#include "editor/FileDialogs.h"
#include "editor/TfrmMain.h"
#include "editor/TfrmSelectDirectory.h"
#include "model/ConfigFile.h"
#include "form/ConfigurationEditor.h"
#include "form/KeptValues.h"
#include "settings/FileNameBytes.h"
#include "settings/OrvoIni.h"
#include "settings/PathNames.h"
#include "settings/SystemErrors.h"
#include "settings/WritableFolder.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"

namespace orvo {

namespace {

constexpr char kExtension[] = "Orvo";
constexpr char kLanguageMark[] = "(DE)";
// "Möchten Sie die geänderte Konfiguration speichern, bevor sie ersetzt wird?"
constexpr int kSaveBeforeReplacingId = 20200;
// "Kann Konfiguration nicht speichern: <file>\n<the system's reason>"
constexpr int kCannotSaveId = 20649;
constexpr int kNotAConfigurationId = 15208;
// "Der Ordner <folder> kann nicht angelegt oder beschrieben werden: <the system's reason>"
constexpr int kFolderProblemId = 20645;
// "Der Dateiname <name> kann nicht verwendet werden: Er ist nicht in UTF-8 geschrieben. ..."
constexpr int kNameNotTextId = 20650;

QString fileFilter() { return lookupText(15014) + " (*." + kExtension + ")"; }

bool isFromFile(FileState state) { return state == FileState::FromFile || state == FileState::SavedAs; }

// Write-protected as the read-only attribute says; the owner's write permission stands for it.
bool isWriteProtected(const QString& path) {
    return !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

}  // namespace

QString withOrvoExtension(const QString& chosen) {
    const QFileInfo info(chosen);
    return withTrailingSlash(info.path()) + info.completeBaseName() + "." + kExtension;
}

FileCommands::FileCommands(TfrmMain& window, QString& configDirectory, QString versionText, FileDialogs& dialogs)
    : window_(window),
      buffer_(window.buffer()),
      configDirectory_(configDirectory),
      versionText_(std::move(versionText)),
      dialogs_(dialogs) {
    window_.setMenuCommand("mnuFileNew", [this] { mnuFileNewClick(); });
    window_.setMenuCommand("mnuFileOpen", [this] { mnuFileOpenClick(); });
    window_.setMenuCommand("mnuFileSave", [this] { mnuFileSaveClick(); });
    window_.setMenuCommand("mnuFileSaveAs", [this] { mnuFileSaveAsClick(); });
    window_.setMenuCommand("mnuFileSelectDefaultDirectory", [this] { mnuFileSelectDefaultDirectoryClick(); });
    window_.setMenuCommand("mnuFileExit", [this] { mnuFileExitClick(); });
    window_.setMenuCommand("mnuHelpAbout", [this] { mnuHelpAboutClick(); });
    window_.setCloseRequest([this] { return frmMainClose(); });
    window_.setDropHandler([this](const QStringList& paths) { filesDropped(paths); });
}

bool FileCommands::askToSaveBeforeReplacing() {
    if (!isChanged()) return true;
    switch (window_.prompts().ask(PromptKind::Information, lookupText(kSaveBeforeReplacingId),
                                  PromptButtons::YesNoCancel, QuestionId::SaveChanges)) {
    case PromptAnswer::Yes:
        return mnuFileSaveClick();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::mnuFileNewClick() {
    if (askToSaveBeforeReplacing()) loadDefaultConfiguration();
}

void FileCommands::loadDefaultConfiguration() {
    textRead_ = false;
    if (readConfigFile(window_.appDirectory() + "/Default.bin", buffer_) == 0) {
        window_.prompts().ask(PromptKind::Error, lookupText(15007), PromptButtons::Ok);
    } else {
        buffer_.fileState = FileState::New;
        buffer_.unitSerial.clear();
        window_.updateTitle(buffer_.fileState, buffer_.fileName);
        showApplyProblem(int(window_.editor().apply(buffer_)));
        fileDidNotLoad_ = false;
        loaded();
    }
    window_.setStatusText(QString());
}

void FileCommands::mnuFileOpenClick() {
    if (!askToSaveBeforeReplacing()) return;
    const QString chosen = dialogs_.chooseFileToOpen(&window_, lookupText(13802), fileFilter(), dialogStart());
    if (!chosen.isEmpty()) openChosenFile(chosen);
}

void FileCommands::openChosenFile(QString chosen) {
    if (refuseLostName(chosen)) return;
    if (!QFileInfo::exists(chosen) && QFileInfo(chosen).suffix().isEmpty()) chosen += QString(".") + kExtension;
    if (!QFileInfo(chosen).isFile() || readConfigFile(chosen, buffer_) == 0) {
        window_.prompts().ask(PromptKind::Error, lookupText(15006), PromptButtons::Ok);
        return;
    }
    textRead_ = readTextNotRecords(buffer_);
    if (fileUsed_) fileUsed_(chosen);
    const int result = int(window_.editor().apply(buffer_));
    buffer_.fileName = chosen;
    buffer_.fileState = result == 0 ? FileState::FromFile : FileState::New;
    buffer_.unitSerial.clear();
    window_.updateTitle(buffer_.fileState, buffer_.fileName);
    rememberLoadResult(result);
    loaded();
    if (result == 0) window_.setStatusText(lookupText(15302));
    showApplyProblem(result);
    tellKeptValues(window_.editor().keptValues(), window_.prompts());
}

void FileCommands::filesDropped(const QStringList& paths) {
    if (paths.size() != 1) {
        window_.prompts().ask(PromptKind::Error, lookupText(15209), PromptButtons::Ok);
        return;
    }
    const QString path = paths.first();
    if (refuseLostName(path)) return;
    if (QFileInfo(path).suffix().compare(kExtension, Qt::CaseInsensitive) != 0) {
        window_.prompts().ask(PromptKind::Error, lookupText(15208), PromptButtons::Ok);
        return;
    }
    openFile(path);
}

bool FileCommands::openFile(const QString& path) {
    if (!askToSaveBeforeReplacing()) return false;
    if (readConfigFile(path, buffer_) == 0) {
        window_.prompts().ask(PromptKind::Error, lookupText(15006), PromptButtons::Ok);
        return false;
    }
    textRead_ = readTextNotRecords(buffer_);
    if (fileUsed_) fileUsed_(path);
    buffer_.fileName = path;
    buffer_.unitSerial.clear();
    const int result = int(window_.editor().apply(buffer_));
    // A file that did not load in full does not give the window its name.
    buffer_.fileState = result == 0 ? FileState::FromFile : FileState::New;
    window_.updateTitle(buffer_.fileState, buffer_.fileName);
    rememberLoadResult(result);
    if (result != 0) {
        // Left without a snapshot: the configuration counts as changed.
        window_.refreshChangedMark();
        showApplyProblem(result);
        tellKeptValues(window_.editor().keptValues(), window_.prompts());
        return true;
    }
    loaded();
    window_.setStatusText(lookupText(15302));
    tellKeptValues(window_.editor().keptValues(), window_.prompts());
    return true;
}

bool FileCommands::mnuFileSaveClick() { return window_.checkAllInputs() && save(); }

bool FileCommands::mnuFileSaveAsClick() { return window_.checkAllInputs() && saveAs(); }

bool FileCommands::save() {
    if (!isFromFile(buffer_.fileState) || fileDidNotLoad_) return saveAs();
    return collectAndWrite(buffer_.fileName, buffer_.fileState);
}

bool FileCommands::saveAs() {
    const QString chosen = dialogs_.chooseFileToSave(&window_, lookupText(15013), fileFilter(), saveDialogStart());
    if (chosen.isEmpty()) return false;
    const QString target = withOrvoExtension(chosen);
    if (QFileInfo::exists(target)) {
        if (isWriteProtected(target)) {
            window_.prompts().ask(PromptKind::Information, lookupText(13803), PromptButtons::Ok);
            return false;
        }
        // Replacing a file is never the answer Enter gives.
        if (window_.prompts().ask(PromptKind::Information, lookupText(15009), PromptButtons::YesNoDefaultNo,
                                  QuestionId::ReplaceFile) !=
            PromptAnswer::Yes) {
            return false;
        }
    }
    return collectAndWrite(target, FileState::SavedAs);
}

bool FileCommands::frmMainClose() {
    if (closeWithoutQuestion_) {
        closeWithoutQuestion_ = false;
        return true;
    }
    if (!isChanged()) return true;
    switch (window_.prompts().ask(PromptKind::Information, lookupText(13801), PromptButtons::YesNoCancel, QuestionId::SaveChanges)) {
    case PromptAnswer::Yes:
        // Closing after a save that did not happen would lose the changes: stay open then.
        return mnuFileSaveClick();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::mnuFileExitClick() {
    if (isChanged()) {
        switch (window_.prompts().ask(PromptKind::Information, lookupText(13801), PromptButtons::YesNoCancel, QuestionId::SaveChanges)) {
        case PromptAnswer::Yes:
            mnuFileSaveClick();  // the close request asks again if this did not save
            break;
        case PromptAnswer::No:
            closeWithoutQuestion_ = true;
            break;
        default:
            return;
        }
    }
    window_.close();
    closeWithoutQuestion_ = false;
}

void FileCommands::mnuFileSelectDefaultDirectoryClick() {
    TfrmSelectDirectory dialog(&window_);
    dialog.setDirectory(configDirectory_);
    if (dialog.exec() != QDialog::Accepted) return;
    // Configurations, the programming log and the backups go there: a folder that cannot take
    // them is refused now rather than at the first save.
    if (const QString reason = makeWritableFolder(dialog.directory()); !reason.isEmpty()) {
        window_.prompts().ask(PromptKind::Error,
                              formatText(kFolderProblemId,
                                         {QDir::toNativeSeparators(dialog.directory()), reasonForMessage(reason)}),
                              PromptButtons::Ok);
        return;
    }
    configDirectory_ = dialog.directory();
    OrvoIni ini;
    ini.setPath(window_.valuesIniPath());
    ini.writeString("Setup", "ConfigDirectory", configDirectory_);
}

void FileCommands::mnuHelpAboutClick() {
    const QString about = QString("%1 %2 v%3").arg(lookupText(10001), kLanguageMark, versionText_);
    window_.prompts().ask(PromptKind::Information, about, PromptButtons::Ok);
}

bool FileCommands::refuseLostName(const QString& path) {
    if (!lostItsBytes(path)) return false;
    window_.prompts().ask(PromptKind::Error, formatText(kNameNotTextId, {QDir::toNativeSeparators(path)}),
                          PromptButtons::Ok);
    return true;
}

bool FileCommands::isChanged() { return window_.hasUnsavedChanges(); }

bool FileCommands::collectAndWrite(const QString& path, FileState state) {
    // A value that cannot be encoded stops the save before anything is written (the title
    // keeps what it showed).
    if (!window_.editor().collect(buffer_)) {
        window_.prompts().ask(PromptKind::Error, lookupText(15101), PromptButtons::Ok);
        return false;
    }
    QString reason;
    if (!writeConfigFile(path, buffer_, &reason)) {
        window_.prompts().ask(PromptKind::Error, formatText(kCannotSaveId, {QDir::toNativeSeparators(path), reasonForMessage(reason)}),
                              PromptButtons::Ok);
        return false;
    }
    buffer_.fileName = path;
    buffer_.fileState = state;
    buffer_.image().snapshot();
    fileDidNotLoad_ = false;
    window_.refreshChangedMark();
    window_.setStatusText(lookupText(15301));
    window_.updateTitle(buffer_.fileState, buffer_.fileName);
    if (fileUsed_) fileUsed_(buffer_.fileName);
    return true;
}

void FileCommands::showApplyProblem(int applyResult) {
    // A text file is no old configuration: it is named for what it is.
    if (applyResult == 1)
        window_.prompts().ask(PromptKind::Error, lookupText(textRead_ ? kNotAConfigurationId : 15102),
                              PromptButtons::Ok);
    if (applyResult == 2) window_.prompts().ask(PromptKind::Error, lookupText(15103), PromptButtons::Ok);
}

QString FileCommands::dialogStart() const {
    if (isFromFile(buffer_.fileState)) return buffer_.fileName;
    return withTrailingSlash(configDirectory_);
}

// A file that did not load in full (a restored backup, a damaged file) is not offered to be
// replaced: Save as proposes a new name for it in the configuration folder.
QString FileCommands::saveDialogStart() const {
    if (!fileDidNotLoad_ || buffer_.fileName.isEmpty()) return dialogStart();
    const QString base = QFileInfo(buffer_.fileName).completeBaseName();
    const QDir folder(configDirectory_);
    QString proposal = folder.filePath(base + QLatin1Char('.') + kExtension);
    for (int n = 2; QFileInfo::exists(proposal) || QFileInfo(proposal) == QFileInfo(buffer_.fileName); ++n)
        proposal = folder.filePath(QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(kExtension));
    return proposal;
}

void FileCommands::loaded() {
    window_.editor().collect(buffer_);
    buffer_.image().snapshot();
    window_.refreshChangedMark();
}

void FileCommands::guardExistingFileName() { fileDidNotLoad_ = QFileInfo::exists(buffer_.fileName); }

void FileCommands::rememberLoadResult(int applyResult) { fileDidNotLoad_ = applyResult != 0; }

}  // namespace orvo
