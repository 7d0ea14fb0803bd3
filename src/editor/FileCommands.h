#pragma once
// The editor's file commands: New, Open, Save, Save as, dropped files, the close request and
// Exit with the save question, the default directory and About.

#include <QString>
#include <QStringList>

namespace orvo {

class ConfigBuffer;
class FileDialogs;
class TfrmMain;

// The chosen name with its last extension replaced by ".Orvo" (appended when it has none);
// a name ending in a dot has an empty extension, which is replaced as well.
QString withOrvoExtension(const QString& chosen);

class FileCommands {
public:
    // `configDirectory` belongs to the start window and lives as long as the program; the
    // default directory command changes it there.
    FileCommands(TfrmMain& window, QString& configDirectory, QString versionText, FileDialogs& dialogs);

    void mnuFileNewClick();
    void mnuFileOpenClick();
    // True when the configuration reached the file.
    bool mnuFileSaveClick();
    bool mnuFileSaveAsClick();
    void filesDropped(const QStringList& paths);
    // The window asks whether it may close; false keeps it open.
    bool frmMainClose();
    void mnuFileExitClick();
    void mnuFileSelectDefaultDirectoryClick();
    void mnuHelpAboutClick();

private:
    // Collects and tells whether the configuration differs from the last load or save.
    bool isChanged();
    bool collectAndWrite();
    bool writeToFileName();
    void showApplyProblem(int applyResult);
    QString dialogStart() const;
    void loaded();

    TfrmMain& window_;
    ConfigBuffer& buffer_;
    QString& configDirectory_;
    QString versionText_;
    FileDialogs& dialogs_;
    // Exit answered No: the window closes without a further question.
    bool closeWithoutQuestion_ = false;
};

}  // namespace orvo
