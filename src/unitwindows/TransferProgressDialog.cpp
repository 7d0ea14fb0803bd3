/*
 * Shows a transfer's progress by polling atomics shared with the worker. A timer every kRefreshMs
 * copies done and total into the bar and closes the window once workDone is set. Cancel, Esc and
 * the close box only set the shared cancel flag. The window closes only through workFinished,
 * which sets finished_ so that reject and closeEvent let the close through.
 */
#include "unitwindows/TransferProgressDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/StandardCaptions.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kCaptionId = 20100;
constexpr int kCancellingId = 20105;
// The bar follows the worker's counters; a slow refresh keeps the idle window idle.
constexpr int kRefreshMs = 100;

}  // namespace

TransferProgressDialog::TransferProgressDialog(QWidget* owner, const QString& status, const std::atomic<int>& done,
                                               const std::atomic<int>& total, std::atomic<bool>& cancel,
                                               const std::atomic<bool>& workDone)
    : QDialog(owner), done_(done), total_(total), cancel_(cancel), workDone_(workDone) {
    setObjectName(QStringLiteral("frmTransferProgress"));
    setWindowTitle(lookupText(kCaptionId));
    // Application modal: no other window takes input until the work is over.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    status_ = new QLabel(status, this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setMinimumWidth(320);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("pbTransfer"));
    bar_->setRange(0, 0);  // busy until the first row is done
    cancelButton_ = new QPushButton(QString::fromUtf16(captions::kCancel), this);
    cancelButton_->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addWidget(cancelButton_, 0, Qt::AlignRight);
    connect(cancelButton_, &QPushButton::clicked, this, &TransferProgressDialog::btnCancelClick);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TransferProgressDialog::refresh);
    timer->start(kRefreshMs);
    // Refreshes once right away, so work that finished before construction marks the window
    // finished without waiting for the first tick.
    refresh();
}

void TransferProgressDialog::workFinished() {
    // Set before accept(), so the reject and close paths below no longer divert to Cancel.
    finished_ = true;
    accept();
}

int TransferProgressDialog::exec() {
    // Returns Accepted without showing the window when the work ended before exec was called.
    if (workDone_) return Accepted;
    return QDialog::exec();
}

void TransferProgressDialog::reject() {
    if (finished_)
        QDialog::reject();
    else
        btnCancelClick();
}

void TransferProgressDialog::closeEvent(QCloseEvent* event) {
    if (finished_) {
        QDialog::closeEvent(event);
        return;
    }
    // The close is refused; the window waits for the worker instead.
    event->ignore();
    btnCancelClick();
}

void TransferProgressDialog::btnCancelClick() {
    // Read by the worker; repeated Esc or close clicks only set it again.
    cancel_ = true;
    cancelButton_->setEnabled(false);
    status_->setText(lookupText(kCancellingId));
}

void TransferProgressDialog::refresh() {
    if (workDone_ && !finished_) {
        workFinished();
        return;
    }
    const int total = total_.load();
    // Until the worker reports a total above zero, the bar stays in its busy state.
    if (total <= 0) return;
    bar_->setRange(0, total);
    // Clamped to the total: done 120 of total 100 shows 100.
    bar_->setValue(std::min(done_.load(), total));
}

}  // namespace orvo
