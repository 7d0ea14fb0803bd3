#pragma once
// For the start-up benchmark: the moment a window has first been painted, printed as
// "PAINTED <nanoseconds of the monotonic clock>" so that the driver can set it against the
// moment it started the process (the same clock: CLOCK_MONOTONIC).

#include <QCoreApplication>
#include <cstdio>
#include <ctime>

namespace orvo::bench {

inline void printPaintedAndQuit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("PAINTED %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    QCoreApplication::quit();
}

}  // namespace orvo::bench
