#pragma once
// Slow work off the window's thread (argon2id hashing, a log line synced to a slow disk) while
// the windows keep painting.

#include <QEventLoop>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace orvo {

// Runs the window's event loop until the job is done (with ExcludeUserInputEvents, clicks and
// keys wait until it is done).
void waitWhileResponsive(const QFuture<void>& job, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// The busy cursor over every window, or back to normal.
void showBusyCursor(bool on);

// Runs `job` in a worker thread with a busy cursor, clicks and keys waiting, and returns its result.
template <typename Job>
auto runWhileResponsive(Job job) {
    auto future = QtConcurrent::run(std::move(job));
    showBusyCursor(true);
    waitWhileResponsive(QFuture<void>(future), QEventLoop::ExcludeUserInputEvents);
    showBusyCursor(false);
    return future.result();
}

}  // namespace orvo
