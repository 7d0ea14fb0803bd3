#include "unitwindows/TransferRunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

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

    BusyCursor busy;
    std::unique_ptr<QThread> worker(QThread::create([&work, &control, &workDone] {
        work(control);
        workDone = true;
    }));
    QEventLoop firstMoment;
    QObject::connect(worker.get(), &QThread::finished, &firstMoment, &QEventLoop::quit);
    QTimer::singleShot(kDialogDelayMs, &firstMoment, &QEventLoop::quit);
    worker->start();
    // Repaints and timers go on; clicks and keys wait until the work is over.
    firstMoment.exec(QEventLoop::ExcludeUserInputEvents);

    if (!workDone) {
        TransferProgressDialog dialog(owner_, status, done, total, cancel, workDone);
        QObject::connect(worker.get(), &QThread::finished, &dialog, &TransferProgressDialog::workFinished);
        dialog.exec();
    }
    worker->wait();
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
