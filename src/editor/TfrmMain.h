#pragma once
// The editor window for detailed programming: menu bar, seven pages with every configuration
// control, status bar. Built from the control catalogue; its controls are reachable by name
// through controls(), which is where the configuration rules work on them.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "model/ConfigBuffer.h"
#include "settings/OrvoIni.h"

class QTabWidget;
class QLabel;
class QStatusBar;

namespace orvo {

class ChangedMark;
class ElidedLabel;
class ConfigurationEditor;
class Controls;
class Prompts;
class WidgetControls;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The value lists come from `appDirectory`/Values.ini. Messages go to `prompts`, or to
    // message boxes over the window when none is given.
    explicit TfrmMain(const QString& appDirectory, Prompts* prompts = nullptr, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The window built in steps of a few milliseconds each (buildStep), so that it can be built
    // while another window waits for the user. Until isComplete() it must be neither shown nor
    // used; built to the end it is the window the constructor above builds.
    static std::unique_ptr<TfrmMain> startBuilding(const QString& appDirectory, Prompts* prompts = nullptr);
    // Builds the next part; false once the window is complete.
    bool buildStep();
    bool isComplete() const { return !building_; }

    // The window's controls by name.
    Controls& controls();
    WidgetControls& widgetControls();
    // Apply, collect and the rules between the controls, working on this window's controls.
    ConfigurationEditor& editor() { return *editor_; }

    // Where the window's messages go.
    Prompts& prompts() { return *prompts_; }

    QString appDirectory() const { return appDirectory_; }
    QString valuesIniPath() const { return ini_.path(); }
    // Refills every list from the value lists file; lists whose section is missing end up empty.
    void fillLists();

    // Connects a menu entry to its command and enables it. Entries without a command stay
    // disabled, so a feature that has not been built yet is never a silent no-op; an entry that
    // is disabled for good (changing the default configuration) stays so.
    void setMenuCommand(const QString& itemName, std::function<void()> command);
    // The same for the window's push buttons (radio learning, display contrast): each stays
    // disabled until its command is connected.
    void setButtonCommand(const QString& buttonName, std::function<void()> command);

    // The caption: where the configuration came from, then the program's title. It carries the
    // mark for unsaved changes ("[*]"), which refreshChangedMark and typing keep current.
    // While the program runs on its emulated unit the caption also says "Demo".
    void updateTitle(FileState fileState, const QString& fileName);
    void setDemo(bool demo);
    // The caption as the title bar shows it: the mark is "*" with unsaved changes, else nothing.
    QString shownTitle() const;

    // True when the controls hold a configuration that differs from the last load or save
    // (collected into a copy: the configuration buffer itself is left as it is).
    bool hasUnsavedChanges();
    // Sets the title's mark for unsaved changes now (after a load or a save).
    void refreshChangedMark();

    // Runs the exit and format checks of every edit box that has them, as if the user left each
    // box. On the first box that fails, its page comes to the front, it takes the focus and its
    // message is shown, and the result is false. Commands that save, write, send or print the
    // configuration call this first, so what they use is what the window shows.
    bool checkAllInputs();

    // The one configuration the editor shows; file, transfer and report commands work on it.
    ConfigBuffer& buffer() { return buffer_; }
    // The status bar's single text.
    void setStatusText(const QString& text);
    QString statusText() const;
    // The status bar's permanent field: the serial number of the unit last read or written.
    void showUnitSerial(const QString& serial);
    // Decides whether a close request may close the window (the save question).
    void setCloseRequest(std::function<bool()> request) { closeRequest_ = std::move(request); }
    // Receives the paths of files dropped on the window.
    void setDropHandler(std::function<void(const QStringList&)> handler);

    QTabWidget& pageControl() { return *pages_; }

    // Centres the window on the screen the first time it is shown.
    void setVisible(bool visible) override;

signals:
    // The window closed (its close request agreed).
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Building;
    struct InSteps {};
    TfrmMain(const QString& appDirectory, Prompts* prompts, InSteps);

    // One step of the building; false when there is none left.
    bool runBuildingStep();
    void frmMainCreate(Prompts& prompts);
    void frmMainShow();
    void createMenus();
    void createPages();
    // Adds the page controls of the catalogue from `building_`'s position on, until the time
    // budget of a step is spent; true when every one is there.
    bool createPageControls();
    void applyInitialStates();
    void connectRules();
    void watchForChanges();
    void fixWindowSize();
    void centreOnScreen();

    QString appDirectory_;
    OrvoIni ini_;
    QTabWidget* pages_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    ElidedLabel* statusText_ = nullptr;
    QLabel* unitSerial_ = nullptr;
    std::unique_ptr<WidgetControls> controls_;
    std::unique_ptr<Prompts> ownPrompts_;
    Prompts* prompts_ = nullptr;
    std::unique_ptr<ConfigurationEditor> editor_;
    ConfigBuffer buffer_;
    ChangedMark* changedMark_ = nullptr;
    std::function<bool()> checkAllInputs_;
    std::function<bool()> closeRequest_;
    std::function<void(const QStringList&)> dropHandler_;
    bool centred_ = false;  // centred on the screen when first shown, then left where the user puts it
    FileState titleState_ = FileState::New;
    QString titleFile_;
    std::unique_ptr<Building> building_;  // while built in steps
};

}  // namespace orvo
