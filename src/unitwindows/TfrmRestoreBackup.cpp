/*
 * Lists backups in a dialog and opens the chosen one. The menu command asks the unit for its
 * serial number through the transfer runner. It lists that unit's backups or, when no serial comes
 * back, every unit's, and shows them in TfrmRestoreBackup. Each backup row carries its full path
 * in item data and headings carry none, so chosenPath() is empty for a heading. The Open button,
 * double-click and the command all key on that empty path. The chosen file goes through the file
 * commands' open path, and guardExistingFileName is then called.
 */
#include "unitwindows/TfrmRestoreBackup.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "device/LinkResult.h"
#include "device/ServiceRequests.h"
#include "editor/FileCommands.h"
#include "editor/StandardCaptions.h"
#include "editor/TfrmMain.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"
#include "unitwindows/UnitAccess.h"

namespace orvo {
namespace {

constexpr int kCaption = 20708;
constexpr int kOfUnit = 20709;
constexpr int kOfEveryUnit = 20710;
constexpr int kNoneFound = 20711;
constexpr int kSerialColumn = 20712;
constexpr int kTimeColumn = 20713;
constexpr int kOpen = 20714;
constexpr int kFileColumn = 13905;
constexpr int kAskingUnit = 20101;
// Column 0 of a backup row holds its full path; headings never set it, so only backup rows give
// chosenPath() any text.
constexpr int kPathRole = Qt::UserRole;

QTreeWidgetItem* backupItem(const BackupEntry& backup) {
    auto* item = new QTreeWidgetItem(
        {QLocale().toString(backup.time, QLocale::ShortFormat), QFileInfo(backup.path).fileName()});
    item->setData(0, kPathRole, backup.path);
    item->setToolTip(1, QDir::toNativeSeparators(backup.path));
    return item;
}

}  // namespace

TfrmRestoreBackup::TfrmRestoreBackup(const QList<BackupEntry>& backups, const QString& serial, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmRestoreBackup"));
    setWindowTitle(lookupText(kCaption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* heading = new QLabel(serial.isEmpty() ? lookupText(kOfEveryUnit) : formatText(kOfUnit, {serial}), this);
    heading->setObjectName(QStringLiteral("lblBackups"));
    heading->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("tvBackups"));
    list_->setHeaderLabels({lookupText(kTimeColumn), lookupText(kFileColumn).trimmed()});
    // Expand arrows only in the grouped view; in the flat view no row has children.
    list_->setRootIsDecorated(serial.isEmpty());
    QTreeWidgetItem* group = nullptr;
    for (const BackupEntry& backup : backups) {
        if (!serial.isEmpty()) {
            list_->addTopLevelItem(backupItem(backup));
            continue;
        }
        // Grouped by serial number: the list comes in that order.
        if (!group || group->text(0) != backup.serial) {
            group = new QTreeWidgetItem({backup.serial});
            // Enabled but not selectable, and with no path in its data, so Open stays disabled
            // while it is current.
            group->setFlags(Qt::ItemIsEnabled);
            group->setToolTip(0, lookupText(kSerialColumn));
            list_->addTopLevelItem(group);
            group->setExpanded(true);
        }
        group->addChild(backupItem(backup));
    }
    list_->expandAll();
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(lookupText(kOpen), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("btnOpen"));
    QPushButton* cancel = buttons->addButton(QString::fromUtf16(captions::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A heading has no path, so double-clicking it does nothing.
        if (!item->data(0, kPathRole).toString().isEmpty()) accept();
    });
    // Open takes a backup only, never a serial number's heading.
    const auto followSelection = [this, open] { open->setEnabled(!chosenPath().isEmpty()); };
    connect(list_, &QTreeWidget::currentItemChanged, this, followSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(520, 360);

    // The newest comes first and is chosen already.
    QTreeWidgetItem* first = list_->topLevelItem(0);
    // In the grouped view the first top-level item is a heading; its first child is the newest
    // backup.
    if (first && first->childCount() > 0) first = first->child(0);
    if (first) list_->setCurrentItem(first);
    // Called directly as well, so Open is disabled when the list is empty and no current item was
    // set.
    followSelection();
}

QString TfrmRestoreBackup::chosenPath() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

RestoreBackupCommand::RestoreBackupCommand(TfrmMain& window, UnitAccess& unit, FileCommands& files,
                                           std::function<QString()> configDirectory)
    : window_(window), unit_(unit), files_(files), configDirectory_(std::move(configDirectory)) {
    // The handler captures this, so the command must outlive the menu entry.
    window_.setMenuCommand(QStringLiteral("mnuFileRestoreBackup"), [this] { mnuFileRestoreBackupClick(); });
}

void RestoreBackupCommand::mnuFileRestoreBackupClick() {
    // Nothing happens when this returns false.
    if (!files_.askToSaveBeforeReplacing()) return;
    QString serial;
    // serial is written in the runner's worker thread; run returns only after the work has
    // finished, so the reads below come after that write.
    const int result = unit_.runner.run(lookupText(kAskingUnit),
                                        [&](const TransferControl&) { return readIdentity(unit_.link, serial); });
    // Any result other than kLinkOk drops whatever was partly read, which falls back to every
    // unit's backups.
    if (result != kLinkOk) serial.clear();
    // configDirectory_ is asked now, so a folder changed since construction is used.
    const QList<BackupEntry> backups = listBackups(backupRoot(configDirectory_()), serial);
    if (backups.isEmpty()) {
        window_.prompts().ask(PromptKind::Information, lookupText(kNoneFound), PromptButtons::Ok);
        return;
    }
    TfrmRestoreBackup dialog(backups, serial, &window_);
    // The path is checked again, so an accept with nothing chosen opens nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty()) return;
    files_.openChosenFile(dialog.chosenPath());
    // A backup is a record of the past: Save must not change it unasked.
    files_.guardExistingFileName();
}

}  // namespace orvo
