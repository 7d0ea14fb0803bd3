/*
 * Builds the editor window in numbered steps run by runBuildingStep: menus and pages, the
 * catalogue controls in timed batches, the layout, the status bar and the control states, then the
 * editor, its rules, the input checks and the change watch, the value lists, and the caption and
 * fixed size. The normal constructor runs every step at once. startBuilding leaves the steps to
 * buildStep, which adds a polish step for each page, and building_ is dropped once the steps are
 * done; that is how isComplete is decided. Features then connect menu entries and buttons by name,
 * and the caption's [*] mark follows hasUnsavedChanges.
 */
#include "editor/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>

#include "editor/ChangedMark.h"
#include "editor/ElidedLabel.h"
#include "editor/InputValidation.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/PageLayout.h"
#include "editor/ProgramTitle.h"
#include "editor/TfrmMainBuilding.h"
#include "editor/WidgetControls.h"
#include "form/ConfigurationEditor.h"
#include "form/ControlCatalogue.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// String table entries for the caption of a new configuration and of one read from the unit, and
// for the status bar's serial field.
constexpr int kNewTitleId = 15016;
constexpr int kReadFromUnitTitleId = 13908;
constexpr int kUnitSerialId = 20715;

// The client area the window is designed for; it only grows when the platform's font needs room.
constexpr int kClientWidth = 768;
constexpr int kClientHeight = 492;

const QString kDisplayContrast = QStringLiteral("edtDisplayContrast");
// Where Qt puts the mark for unsaved changes in a caption.
const QString kMark = QStringLiteral("[*]");

}  // namespace

TfrmMain::TfrmMain(const QString& appDirectory, Prompts* prompts, QWidget* parent)
    : QMainWindow(parent), appDirectory_(appDirectory) {
    // Without prompts the window owns a MessageBoxPrompts over itself, and prompts_ points to it;
    // otherwise the caller's object must outlive the window.
    if (!prompts) {
        ownPrompts_ = std::make_unique<MessageBoxPrompts>(this);
        prompts = ownPrompts_.get();
    }
    prompts_ = prompts;
    frmMainCreate(*prompts);
}

TfrmMain::TfrmMain(const QString& appDirectory, Prompts* prompts, InSteps)
    : QMainWindow(nullptr), appDirectory_(appDirectory) {
    if (!prompts) {
        ownPrompts_ = std::make_unique<MessageBoxPrompts>(this);
        prompts = ownPrompts_.get();
    }
    prompts_ = prompts;
    // Unlike frmMainCreate, this path sets polishPages, so the steps go on past step 6 into
    // per-page polishing.
    building_ = std::make_unique<Building>();
    building_->prompts = prompts;
    building_->polishPages = true;
}

std::unique_ptr<TfrmMain> TfrmMain::startBuilding(const QString& appDirectory, Prompts* prompts) {
    return std::unique_ptr<TfrmMain>(new TfrmMain(appDirectory, prompts, InSteps{}));
}

TfrmMain::~TfrmMain() = default;

Controls& TfrmMain::controls() { return *controls_; }
WidgetControls& TfrmMain::widgetControls() { return *controls_; }

void TfrmMain::frmMainCreate(Prompts& prompts) {
    building_ = std::make_unique<Building>();
    building_->prompts = &prompts;
    // polishPages stays false here, so step 6 ends the loop and the window is complete when the
    // constructor returns.
    while (buildStep()) {
    }
}

bool TfrmMain::buildStep() {
    if (!building_) return false;
    if (runBuildingStep()) return true;
    // Dropping building_ is what makes isComplete() true and every later buildStep() return false.
    building_.reset();
    return false;
}

bool TfrmMain::runBuildingStep() {
    switch (building_->step++) {
    case 0:
        setObjectName(QStringLiteral("frmMain"));
        ini_.setPath(QDir(appDirectory_).filePath(QStringLiteral("Values.ini")));
        QApplication::setApplicationDisplayName(programTitle());
        createMenus();
        createPages();
        return true;
    case 1:
        // The controls take several steps.
        if (!createPageControls()) --building_->step;
        return true;
    case 2:
        arrangePages(*pages_);
        return true;
    case 3:
        statusBar_ = new QStatusBar(this);
        statusBar_->setObjectName(QStringLiteral("sbMain"));
        // A window of fixed size has nothing to drag.
        statusBar_->setSizeGripEnabled(false);
        statusText_ = new ElidedLabel(statusBar_);
        statusText_->setObjectName(QStringLiteral("lblStatusText"));
        statusBar_->addWidget(statusText_, 1);
        setStatusBar(statusBar_);
        unitSerial_ = new QLabel(this);
        unitSerial_->setObjectName(QStringLiteral("lblUnitSerial"));
        statusBar_->addPermanentWidget(unitSerial_);
        controls_ = std::make_unique<WidgetControls>(*this, *pages_);
        applyInitialStates();
        return true;
    case 4:
        editor_ = std::make_unique<ConfigurationEditor>(*controls_, *building_->prompts);
        connectRules();
        checkAllInputs_ = installInputValidation(*this);
        watchForChanges();
        return true;
    case 5:
        fillLists();
        return true;
    case 6:
        // The caption is set before fixWindowSize, so the menu bar and status bar are in place
        // when the size is measured.
        updateTitle(FileState::New, QString());
        pages_->setCurrentIndex(0);
        fixWindowSize();
        return building_->polishPages;
    default:
        // A window built ahead gets its look now, a page a step, instead of at its first showing.
        const int page = building_->step - 8;
        if (page < pages_->count()) {
            pages_->widget(page)->ensurePolished();
            return true;
        }
        ensurePolished();  // the rest: menu bar, status bar
        return false;
    }
}

void TfrmMain::applyInitialStates() {
    for (const ControlEntry& item : controlCatalogue()) {
        // Menu items are left out of the enabled check because createMenus already disables every
        // one. Buttons are disabled whatever the catalogue says.
        if (!item.initiallyVisible) controls_->setVisible(item.name, false);
        // Menu commands are enabled by the features that connect them.
        if (!item.initiallyEnabled && !isInMenu(item.kind)) controls_->setEnabled(item.name, false);
        // A button does nothing until its feature connects it: off until then.
        if (item.kind == ControlKind::Button) controls_->setEnabled(item.name, false);
    }
}

void TfrmMain::watchForChanges() {
    changedMark_ = new ChangedMark(*this, [this] { return hasUnsavedChanges(); });
    for (const ControlEntry& item : controlCatalogue())
        if (QWidget* widget = controls_->widget(item.name)) changedMark_->watch(*widget);
}

bool TfrmMain::hasUnsavedChanges() {
    // The collect runs on a copy of buffer_, so asking after each keystroke never changes the
    // configuration that file commands use.
    ConfigBuffer copy = buffer_;
    editor_->collect(copy);
    return !copy.image().isUnchanged();
}

void TfrmMain::refreshChangedMark() { changedMark_->refreshNow(); }

bool TfrmMain::checkAllInputs() { return checkAllInputs_(); }

void TfrmMain::fillLists() { editor_->fillLists(ini_.path()); }

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt also sends a show event when a minimised window comes back; only a real opening counts.
    if (!event->spontaneous()) frmMainShow();
}

void TfrmMain::setVisible(bool visible) {
    // Placed before the window appears, so it never jumps once it is up.
    if (visible && !centred_) centreOnScreen();
    QMainWindow::setVisible(visible);
}

void TfrmMain::centreOnScreen() {
    centred_ = true;
    const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target) return;
    const QRect area = target->geometry();
    const QSize outer = frameGeometry().size();
    // Example: a 1920x1080 screen at (0,0) and a 784x560 frame give (568,260). The whole screen is
    // used here, not its available area.
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void TfrmMain::setDemo(bool demo) {
    setProgramTitle(demo);
    updateTitle(titleState_, titleFile_);
}

void TfrmMain::frmMainShow() {
    pages_->setCurrentIndex(0);
    // The contrast is read from the unit on request and never belongs to a configuration.
    controls_->setText(kDisplayContrast, QString());
}

void TfrmMain::setMenuCommand(const QString& itemName, std::function<void()> command) {
    QAction* action = controls_->action(itemName);
    const ControlEntry* item = findControlEntry(itemName);
    // The command is dropped and the entry stays disabled when the action, the command or the
    // catalogue entry is missing, or when the entry is not initially enabled. Each call adds one
    // more connection, so calling twice runs both commands.
    if (!action || !command || !item || !item->initiallyEnabled) return;
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    action->setEnabled(true);
}

void TfrmMain::setButtonCommand(const QString& buttonName, std::function<void()> command) {
    auto* button = qobject_cast<QPushButton*>(controls_->widget(buttonName));
    if (!button || !command) return;
    connect(button, &QPushButton::clicked, this, [command = std::move(command)] { command(); });
    button->setEnabled(true);
}

void TfrmMain::setStatusText(const QString& text) { statusText_->setFullText(text); }

QString TfrmMain::statusText() const { return statusText_->fullText(); }

void TfrmMain::showUnitSerial(const QString& serial) {
    // An empty serial clears the field instead of showing the formatted text with nothing in it.
    unitSerial_->setText(serial.isEmpty() ? QString() : formatText(kUnitSerialId, {serial}));
}

void TfrmMain::setDropHandler(std::function<void(const QStringList&)> handler) {
    dropHandler_ = std::move(handler);
    // Drops are only accepted while a handler is set; clearing the handler also turns drops off.
    setAcceptDrops(bool(dropHandler_));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // With no close request set, the window always closes. If the request refuses, the event is
    // ignored and closed() is not emitted.
    if (closeRequest_ && !closeRequest_()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    emit closed();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (dropHandler_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    QStringList paths;
    // A URL that is not a local file gives an empty string, and it still reaches the handler in
    // the list.
    for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
    event->acceptProposedAction();
    if (dropHandler_) dropHandler_(paths);
}

void TfrmMain::updateTitle(FileState fileState, const QString& fileName) {
    titleState_ = fileState;
    titleFile_ = fileName;
    // The suffix carries Qt's [*] placeholder, which Qt shows or hides from isWindowModified. The
    // state and the file are stored so that setDemo can build the caption again with the new
    // program title.
    const QString suffix = QStringLiteral("[*] - ") + programTitle();
    switch (fileState) {
    case FileState::New:
        setWindowTitle(lookupText(kNewTitleId) + suffix);
        return;
    case FileState::FromFile:
    case FileState::SavedAs:
        // Only the file name is shown: "dir/unit1.cfg" becomes "unit1.cfg[*] - " followed by the
        // title.
        setWindowTitle(QFileInfo(fileName).fileName() + suffix);
        return;
    case FileState::ReadFromUnit:
        setWindowTitle(lookupText(kReadFromUnitTitleId) + suffix);
        return;
    }
    // Reached only by a FileState value outside the cases above.
    setWindowTitle(kMark);
}

QString TfrmMain::shownTitle() const {
    QString shown = windowTitle();
    return shown.replace(kMark, isWindowModified() ? QStringLiteral("*") : QString());
}

void TfrmMain::fixWindowSize() {
    // The menu bar sits above the client area; page control and status bar fill it.
    const QSize needed = centralWidget()->minimumSizeHint() + QSize(0, statusBar_->sizeHint().height());
    const QSize client = needed.expandedTo(QSize(kClientWidth, kClientHeight));
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(client.width(), client.height() + menuHeight);
    // System menu, minimise and close only: a fixed window has no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace orvo
