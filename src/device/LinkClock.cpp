#include "device/LinkClock.h"

#include <QElapsedTimer>
#include <QThread>

namespace orvo {
namespace {

class SteadyClock : public LinkClock {
public:
    SteadyClock() { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }
    void sleepMs(int milliseconds) override {
        if (milliseconds > 0) QThread::msleep(ulong(milliseconds));
    }

private:
    QElapsedTimer timer_;
};

}  // namespace

LinkClock& systemClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace orvo
