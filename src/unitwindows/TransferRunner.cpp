#include "unitwindows/TransferRunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "unitwindows/TransferProgressDialog.h"

namespace orvo {
namespace {

// How often a wait without dialog looks whether the worker is done.
constexpr int kPollMs = 20;

// The busy cursor for the time of one run.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// One thread that runs the runner's work, one piece at a time, for as long as the runner lives.
// A QThread: a serial port's notifiers work only in one.
class TransferRunner::Worker {
public:
    Worker() : thread_(QThread::create([this] { serve(); })) { thread_->start(); }
    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_->wait();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs `task` in the thread; returns at once (the runner waits for it itself).
    void post(std::function<void()> task) {
        {
            const std::lock_guard lock(mutex_);
            task_ = std::move(task);
        }
        wake_.notify_one();
    }

private:
    void serve() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || task_; });
                if (!task_) return;
                task = std::move(task_);
                task_ = nullptr;
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> task_;
    bool stopping_ = false;
    std::unique_ptr<QThread> thread_;
};

TransferRunner::TransferRunner(QWidget* owner) : owner_(owner) {}

TransferRunner::~TransferRunner() = default;

void TransferRunner::runInWorker(const QString& status, const std::function<void(const TransferControl&)>& work) {
    std::atomic<bool> cancel = false;
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
    TransferControl control;
    control.cancel = &cancel;
    control.progress = [&done, &total](int rowsDone, int rowsTotal) {
        total = rowsTotal;
        done = rowsDone;
    };

    std::atomic<bool> workDone = false;
    std::mutex doneMutex;
    std::condition_variable doneSignal;

    BusyCursor busy;
    if (!worker_) worker_ = std::make_unique<Worker>();
    QEventLoop firstMoment;
    QPointer<TransferProgressDialog> shown;
    // Told in this thread, through the event queue, once the work is over.
    const auto finishedHere = [&firstMoment, &shown] {
        firstMoment.quit();
        if (shown) shown->workFinished();
    };
    worker_->post([&] {
        work(control);
        // Posted before the flag is set: the loop it reaches outlives the flag's wait below.
        QMetaObject::invokeMethod(&firstMoment, finishedHere, Qt::QueuedConnection);
        const std::lock_guard lock(doneMutex);
        workDone = true;
        doneSignal.notify_one();
    });
    QTimer::singleShot(kDialogDelayMs, &firstMoment, &QEventLoop::quit);
    // Repaints and timers go on; clicks and keys wait until the work is over.
    if (!workDone) firstMoment.exec(QEventLoop::ExcludeUserInputEvents);

    if (!workDone) {
        TransferProgressDialog dialog(owner_, status, done, total, cancel, workDone);
        shown = &dialog;
        dialog.exec();
    }
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&workDone] { return workDone.load(); });
    cancelled_ = cancel.load();
}

void TransferRunner::waitWithoutDialog(const std::function<bool()>& finished) {
    BusyCursor busy;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished()) loop.quit();
    });
    poll.start(kPollMs);
    if (!finished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace orvo
