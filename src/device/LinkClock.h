#pragma once
// The monotonic time base of the link: time-outs are measured on it and pauses sleep on it.
// Tests substitute a clock that moves only when told.

#include <QtGlobal>

namespace orvo {

class LinkClock {
public:
    virtual ~LinkClock() = default;
    virtual qint64 nowMs() const = 0;
    virtual void sleepMs(int milliseconds) = 0;
};

// The steady clock of the machine; sleeping gives the core away.
LinkClock& systemClock();

}  // namespace orvo
