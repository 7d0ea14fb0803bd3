#include "StopSignal.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orvo::sim {
namespace {

volatile std::sig_atomic_t stopFlag = 0;
int wakeWrite = -1;

void onStop(int) {
    stopFlag = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite, &byte, 1);
}

}  // namespace

int installStopSignal() {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    wakeWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    return fds[0];
}

bool stopRequested() { return stopFlag != 0; }

}  // namespace orvo::sim
