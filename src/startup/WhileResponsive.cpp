#include "startup/WhileResponsive.h"

#include <QApplication>
#include <QFutureWatcher>

namespace orvo {

void waitWhileResponsive(const QFuture<void>& job, QEventLoop::ProcessEventsFlags flags) {
    if (job.isFinished()) return;
    QEventLoop untilDone;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &untilDone, &QEventLoop::quit);
    watcher.setFuture(job);
    if (!job.isFinished()) untilDone.exec(flags);
}

void showBusyCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace orvo
