#pragma once
// Runs the link's blocking calls (a whole transfer, a probe, a service request) in a worker
// thread while the window keeps repainting. User input is held back meanwhile; when the work
// lasts longer than a moment a modal progress dialog shows the status text, the rows done out
// of the rows the transfer touches, and Cancel, which sets the transfer's cancel flag.
// The editor, its service windows and quick programming all go through it.
//
// Every run of one runner happens in the same worker thread, so a link held open from one run
// to the next (the questions before a write, the backup read and the write itself) is always
// used by the thread that opened it: a serial port belongs to the thread that made it.

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "device/TransferControl.h"

class QWidget;

namespace orvo {

class TransferRunner {
public:
    // Below this the window only shows the busy cursor.
    static constexpr int kDialogDelayMs = 300;

    // The progress dialog shows over `owner`.
    explicit TransferRunner(QWidget* owner);
    ~TransferRunner();
    TransferRunner(const TransferRunner&) = delete;
    TransferRunner& operator=(const TransferRunner&) = delete;

    // Runs `work(control)` in a worker thread and returns its result once it has finished.
    template <typename Work>
    auto run(const QString& status, Work&& work) -> std::invoke_result_t<Work&, const TransferControl&> {
        using Result = std::invoke_result_t<Work&, const TransferControl&>;
        Result result{};
        runInWorker(status, [&](const TransferControl& control) { result = work(control); });
        return result;
    }

    // Cancel was pressed during the last run.
    bool cancelled() const { return cancelled_; }

    // Waits, without a dialog, for a worker the caller started itself (input held back, the
    // window repainting); returns once `finished` says so.
    static void waitWithoutDialog(const std::function<bool()>& finished);

private:
    class Worker;
    void runInWorker(const QString& status, const std::function<void(const TransferControl&)>& work);

    QWidget* owner_;
    bool cancelled_ = false;
    std::unique_ptr<Worker> worker_;  // started with the first run
};

}  // namespace orvo
