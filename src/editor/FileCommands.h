#pragma once
// The editor's file commands: New, Open, Save, Save as, dropped files, the close request and
// Exit with the save question, the default directory and About.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace orvo {

class ConfigBuffer;
class FileDialogs;
enum class FileState : int32_t;
class TfrmMain;

// The chosen name with its last extension replaced by ".Orvo" (appended when it has none);
// a name ending in a dot has an empty extension, which is replaced as well.
QString withOrvoExtension(const QString& chosen);

class FileCommands {
public:
    // `configDirectory` belongs to the start window and lives as long as the program; the
    // default directory command changes it there.
    FileCommands(TfrmMain& window, QString& configDirectory, QString versionText, FileDialogs& dialogs);

    // Before anything replaces the configuration in the window (New, Open, a dropped file, the
    // ZIB import, a read from the unit): with unsaved changes, asks whether to save them first.
    // Yes saves (Save, so Save as where there is no file to save to) and goes on only when the
    // save happened; No discards; Cancel stops. True when the caller may replace the configuration.
    bool askToSaveBeforeReplacing();

    // Asks before replacing unsaved changes, then loads the default configuration.
    void mnuFileNewClick();
    // Loads the default configuration without a question: each opening of the editor starts
    // with it, whatever the last opening left.
    void loadDefaultConfiguration();
    void mnuFileOpenClick();
    // Open's work once a file is chosen (the save question is the caller's): loads it, names
    // the configuration after it and shows what apply made of it.
    void openChosenFile(QString chosen);
    // True when the configuration reached the file. Both first check every box the user can
    // reach (TfrmMain::checkAllInputs) and write nothing when one fails.
    bool mnuFileSaveClick();
    bool mnuFileSaveAsClick();
    void filesDropped(const QStringList& paths);
    // Opens a configuration file as a dropped one, after the save question (the recently used
    // files); true when it was read.
    bool openFile(const QString& path);
    // Told of every configuration file opened or saved.
    void setFileUsed(std::function<void(const QString&)> used) { fileUsed_ = std::move(used); }
    // The window asks whether it may close; false keeps it open.
    bool frmMainClose();
    void mnuFileExitClick();
    void mnuFileSelectDefaultDirectoryClick();
    void mnuHelpAboutClick();
    // The configuration got its name from elsewhere (the ZIB import): when a file of that name
    // exists already, Save must not replace it unasked.
    void guardExistingFileName();

private:
    bool save();
    bool saveAs();
    // A name whose bytes were not UTF-8 (dropped, or chosen in a dialog) is refused with a
    // message: it would name another file. True when refused.
    bool refuseLostName(const QString& path);
    // Tells whether the configuration differs from the last load or save.
    bool isChanged();
    // Writes the configuration to `path`; only a file really written becomes the window's file
    // (name, `state`, title), so a failed save leaves them as they were.
    bool collectAndWrite(const QString& path, FileState state);
    void showApplyProblem(int applyResult);
    QString dialogStart() const;
    QString saveDialogStart() const;
    void loaded();
    // After Open or a drop: a file whose content apply could not take in full.
    void rememberLoadResult(int applyResult);

    TfrmMain& window_;
    ConfigBuffer& buffer_;
    QString& configDirectory_;
    QString versionText_;
    FileDialogs& dialogs_;
    // Exit answered No: the window closes without a further question.
    bool closeWithoutQuestion_ = false;
    // The file name belongs to a file that did not load in full (a picture, a unit's memory
    // dump, a damaged configuration): Save must not replace it unasked, so it runs Save as,
    // whose overwrite question protects the file.
    bool fileDidNotLoad_ = false;
    // The file last read held text, not records (read before apply and collect replace them).
    bool textRead_ = false;
    std::function<void(const QString&)> fileUsed_;
};

}  // namespace orvo
