/*
 * Builds the connection dialog in code. The list holds an automatic entry with an empty path,
 * followed by one entry per device that freshly built ports report. The list selection and the
 * path field are kept in step in both directions: picking an entry writes its path, and typing
 * selects the entry whose path equals the trimmed text. OK hands that trimmed text to
 * `setup_.choose` and stays open if it cannot be kept. The test builds its own ports and link for
 * the path in force, so it does not depend on any other link.
 */
#include "unitwindows/TfrmConnection.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/ConnectionSetup.h"
#include "device/DeviceLink.h"
#include "device/ServiceRequests.h"
#include "form/Prompts.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

// Each list item carries its device path under this role. The automatic entry carries an empty
// string, which is what an empty path field matches.
constexpr int kPathRole = Qt::UserRole;
constexpr int kNoAccessId = 20903;
constexpr int kInUseId = 20905;

// The kind's text fills its two placeholders with the path and the serial, using a fallback text
// when the device reports no serial. A description is appended in parentheses. The in-use mark is
// added in preference to the no-access mark, so an entry never shows both.
QString deviceText(const AttachedDevice& device) {
    const QString serial = device.serialNumber.isEmpty() ? lookupText(20510) : device.serialNumber;
    QString text = device.kind == AttachedDevice::Kind::Hid ? lookupText(20508) : lookupText(20509);
    text = text.arg(device.path, serial);
    if (!device.description.isEmpty()) text += QStringLiteral(" (%1)").arg(device.description);
    if (device.holder.held) text += QStringLiteral(" - ") + lookupText(kInUseId);
    else if (device.noAccess) text += QStringLiteral(" - ") + lookupText(kNoAccessId);
    return text;
}

}  // namespace

TfrmConnection::TfrmConnection(ConnectionSetup& setup, Prompts& prompts, QWidget* parent)
    : QDialog(parent), setup_(setup), prompts_(prompts) {
    buildWindow();
    // The kept path is set before the list is filled, so `refreshDevices` can select the entry
    // that matches it.
    path_->setText(setup_.chosen());
    refreshDevices();
}

void TfrmConnection::buildWindow() {
    setObjectName("frmConnection");
    setWindowTitle(lookupText(20504));

    auto* listLabel = new QLabel(lookupText(20506), this);
    devices_ = new QListWidget(this);
    devices_->setObjectName("lstConnection");
    devices_->setMinimumSize(460, 140);
    auto* pathLabel = new QLabel(lookupText(20507), this);
    path_ = new QLineEdit(this);
    path_->setObjectName("edtDevicePath");
    pathLabel->setBuddy(path_);
    environmentNote_ = new QLabel(this);
    environmentNote_->setObjectName("lblEnvironmentNote");
    environmentNote_->setWordWrap(true);
    if (setup_.environmentWins())
        environmentNote_->setText(lookupText(20511).arg(qEnvironmentVariable(ConnectionSetup::kEnvironmentVariable)));
    environmentNote_->setVisible(setup_.environmentWins());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* refresh = buttons->addButton(lookupText(20515), QDialogButtonBox::ActionRole);
    refresh->setObjectName("btnRefresh");
    auto* test = buttons->addButton(lookupText(20512), QDialogButtonBox::ActionRole);
    test->setObjectName("btnTestConnection");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(devices_);
    layout->addWidget(pathLabel);
    layout->addWidget(path_);
    layout->addWidget(environmentNote_);
    layout->addWidget(buttons);

    // Picking an entry shows its path; typing a path picks the entry that has it, if any.
    connect(devices_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // A null item (nothing matched) leaves the field alone. The field is rewritten only when
        // it differs from the entry's path.
        if (item && path_->text() != item->data(kPathRole).toString()) path_->setText(item->data(kPathRole).toString());
    });
    // `textEdited` fires for user typing only, not for `setText`, so the two connections cannot
    // call each other in a loop.
    connect(path_, &QLineEdit::textEdited, this, [this] { selectMatchingEntry(); });
    connect(refresh, &QPushButton::clicked, this, &TfrmConnection::refreshDevices);
    connect(test, &QPushButton::clicked, this, &TfrmConnection::btnTestConnectionClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmConnection::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmConnection::reject);
}

void TfrmConnection::refreshDevices() {
    devices_->clear();
    auto* automatic = new QListWidgetItem(lookupText(20505), devices_);
    automatic->setData(kPathRole, QString());
    // Ports are built for the empty (automatic) choice only to list what is attached now; they go
    // out of scope at the end of the refresh.
    const std::unique_ptr<UnitPorts> ports = setup_.makePorts(QString());
    for (const AttachedDevice& device : ports->attachedDevices()) {
        auto* item = new QListWidgetItem(deviceText(device), devices_);
        item->setData(kPathRole, device.path);
    }
    selectMatchingEntry();
}

void TfrmConnection::selectMatchingEntry() {
    const QString wanted = connection();
    for (int row = 0; row < devices_->count(); ++row) {
        if (devices_->item(row)->data(kPathRole).toString() == wanted) {
            devices_->setCurrentRow(row);
            return;
        }
    }
    // A typed path that no entry has leaves no entry selected, rather than the previous one.
    devices_->setCurrentItem(nullptr);
}

QString TfrmConnection::connection() const { return path_->text().trimmed(); }

void TfrmConnection::btnTestConnectionClick() {
    // The test asks the device the program's links will use: with ORVO_PORT set that one,
    // whatever the window shows as chosen.
    const QString tested = setup_.environmentWins() ? setup_.inForce() : connection();
    const std::unique_ptr<UnitPorts> ports = setup_.makePorts(tested);
    DeviceLink link(*ports);
    QString serial;
    // `readIdentity` returns 0 on success; the serial it filled is shown in the message.
    if (readIdentity(link, serial) == 0) {
        prompts_.ask(PromptKind::Information, lookupText(20513).arg(serial), PromptButtons::Ok);
    } else {
        prompts_.ask(PromptKind::Error, noConnectionText(*ports), PromptButtons::Ok);
    }
}

void TfrmConnection::accept() {
    // If the choice cannot be kept, the box names the settings file and the dialog stays open with
    // the typed path.
    if (!setup_.choose(connection())) {
        prompts_.ask(PromptKind::Error, lookupText(20514).arg(setup_.settingsFile()), PromptButtons::Ok);
        return;
    }
    QDialog::accept();
}

}  // namespace orvo
