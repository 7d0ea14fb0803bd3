#pragma once
// The radio learning window: switches the unit into learning mode and waits, one poll a
// second, for the code of the transmitter the user triggers. The link stays open while the
// window is shown; it is opened, used and closed by one worker thread, so the window stays
// responsive and Abort acts at once.

#include <QDialog>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "device/DeviceLink.h"

class QLabel;
class QGroupBox;
class QPushButton;

namespace orvo {

class UnitPorts;

class TfrmReceiveRadio : public QDialog {
    Q_OBJECT

public:
    TfrmReceiveRadio(UnitPorts& ports, const QWidget* anchor, QWidget* owner);
    ~TfrmReceiveRadio() override;

    void setActionText(const QString& text);
    void setPolls(uint16_t polls) { polls_ = polls; }
    // The code received (valid after the window closed with OK).
    uint16_t receivedCode() const { return code_; }

    void btbtnAbortClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Esc and the close box abort

private:
    void formShow();
    void fitTextWidths();
    void learn();             // the worker: learning on, polls, learning off
    // False once Abort was pressed.
    bool waitUntil(std::chrono::steady_clock::time_point when);
    void learningEnded();     // back on the window's thread
    void stopWorker();

    DeviceLink link_;
    const QWidget* anchor_;
    QGroupBox* group_ = nullptr;
    QLabel* action_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* abort_ = nullptr;
    std::unique_ptr<QThread> worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool aborted_ = false;   // guarded by mutex_
    int outcome_ = 0;        // set by the worker before it ends
    std::atomic<bool> workerDone_ = true;
    bool closing_ = false;
    uint16_t polls_ = 20;
    uint16_t code_ = 0;
};

}  // namespace orvo
