#pragma once
// File > Import ZIB config (Ctrl+I; the menu entry itself stays hidden): a ZIB unit's
// configuration file taken over on the ZIB template, shown in the editor as an unsaved
// configuration named after the ZIB file.

#include <QString>
#include <functional>

namespace orvo {

class FileDialogs;
class TfrmImportZib;
class TfrmMain;

class ZibImportCommand {
public:
    // `configDirectory` belongs to the start window and lives as long as the program.
    ZibImportCommand(TfrmMain& window, const QString& configDirectory, FileDialogs& dialogs);

    void mnuFileImportZibConfigClick();

    // Asked first, before anything is chosen or replaced; false stops the import. Without one
    // the editor's contents are replaced without a question.
    void setMayReplaceConfiguration(std::function<bool()> ask) { mayReplace_ = std::move(ask); }

    // Told after an import has named the configuration after the ZIB file.
    void setImported(std::function<void()> imported) { imported_ = std::move(imported); }

    TfrmImportZib& resultWindow() { return *result_; }

private:
    bool mayReplaceConfiguration() const { return !mayReplace_ || mayReplace_(); }
    void showOutcome(bool accepted, const QStringList& messages);

    TfrmMain& window_;
    const QString& configDirectory_;
    FileDialogs& dialogs_;
    TfrmImportZib* result_;  // owned by the window
    std::function<bool()> mayReplace_;
    std::function<void()> imported_;
};

}  // namespace orvo
