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
#include "editor/InputValidation.h"
#include "editor/MessageBoxPrompts.h"
#include "editor/WidgetControls.h"
#include "form/ConfigurationEditor.h"
#include "form/ControlCatalogue.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kProgramTitleId = 10001;
constexpr int kDemoId = 20516;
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
    if (!prompts) {
        ownPrompts_ = std::make_unique<MessageBoxPrompts>(this);
        prompts = ownPrompts_.get();
    }
    prompts_ = prompts;
    frmMainCreate(*prompts);
}

TfrmMain::~TfrmMain() = default;

Controls& TfrmMain::controls() { return *controls_; }
WidgetControls& TfrmMain::widgetControls() { return *controls_; }

void TfrmMain::frmMainCreate(Prompts& prompts) {
    setObjectName(QStringLiteral("frmMain"));
    ini_.setPath(QDir(appDirectory_).filePath(QStringLiteral("Values.ini")));
    QApplication::setApplicationDisplayName(lookupText(kProgramTitleId));

    createMenus();
    createPages();
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("sbMain"));
    // A window of fixed size has nothing to drag.
    statusBar_->setSizeGripEnabled(false);
    setStatusBar(statusBar_);
    unitSerial_ = new QLabel(this);
    unitSerial_->setObjectName(QStringLiteral("lblUnitSerial"));
    statusBar_->addPermanentWidget(unitSerial_);
    controls_ = std::make_unique<WidgetControls>(*this, *pages_);
    applyInitialStates();
    editor_ = std::make_unique<ConfigurationEditor>(*controls_, prompts);
    connectRules();
    checkAllInputs_ = installInputValidation(*this);
    watchForChanges();

    fillLists();
    updateTitle(FileState::New, QString());
    pages_->setCurrentIndex(0);
    fixWindowSize();
}

void TfrmMain::applyInitialStates() {
    for (const ControlEntry& item : controlCatalogue()) {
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
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void TfrmMain::setDemo(bool demo) {
    demo_ = demo;
    // The window system adds the display name to a title that does not end with it.
    QString displayName = lookupText(kProgramTitleId);
    if (demo_) displayName += QStringLiteral(" - ") + lookupText(kDemoId);
    QApplication::setApplicationDisplayName(displayName);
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

void TfrmMain::setStatusText(const QString& text) {
    if (text.isEmpty()) {
        statusBar_->clearMessage();
    } else {
        statusBar_->showMessage(text);
    }
}

QString TfrmMain::statusText() const { return statusBar_->currentMessage(); }

void TfrmMain::showUnitSerial(const QString& serial) {
    unitSerial_->setText(serial.isEmpty() ? QString() : formatText(kUnitSerialId, {serial}));
}

void TfrmMain::setDropHandler(std::function<void(const QStringList&)> handler) {
    dropHandler_ = std::move(handler);
    setAcceptDrops(bool(dropHandler_));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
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
    for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
    event->acceptProposedAction();
    if (dropHandler_) dropHandler_(paths);
}

void TfrmMain::updateTitle(FileState fileState, const QString& fileName) {
    titleState_ = fileState;
    titleFile_ = fileName;
    QString suffix = QStringLiteral("[*] - ") + lookupText(kProgramTitleId);
    if (demo_) suffix += QStringLiteral(" - ") + lookupText(kDemoId);
    switch (fileState) {
    case FileState::New:
        setWindowTitle(lookupText(kNewTitleId) + suffix);
        return;
    case FileState::FromFile:
    case FileState::SavedAs:
        setWindowTitle(QFileInfo(fileName).fileName() + suffix);
        return;
    case FileState::ReadFromUnit:
        setWindowTitle(lookupText(kReadFromUnitTitleId) + suffix);
        return;
    }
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
