#pragma once
// The modal progress window of a transfer: what is being done, a bar of rows done out of
// rows in all, and Cancel. It closes itself when the work is over, never on the user's word:
// Cancel (also Esc and the close box) only asks the work to stop.

#include <QDialog>
#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvo {

class TransferProgressDialog : public QDialog {
    Q_OBJECT

public:
    // `done`, `total` and `workDone` are written by the worker; `cancel` is read by it. The
    // window closes itself as soon as `workDone` is set (at the latest on its next refresh).
    TransferProgressDialog(QWidget* owner, const QString& status, const std::atomic<int>& done,
                           const std::atomic<int>& total, std::atomic<bool>& cancel,
                           const std::atomic<bool>& workDone);

    // Closes the window; called once the worker has finished.
    void workFinished();
    int exec() override;

    void reject() override;  // Esc: the same as Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void btnCancelClick();
    void refresh();

    const std::atomic<int>& done_;
    const std::atomic<int>& total_;
    std::atomic<bool>& cancel_;
    const std::atomic<bool>& workDone_;
    QLabel* status_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    bool finished_ = false;
};

}  // namespace orvo
