#pragma once
// Learning a radio transmitter's code: the unit is switched into learning mode, sends a code
// frame when a transmitter is triggered, and is switched back when learning ends. The link
// stays open for the whole session.

#include <cstdint>

#include "device/DeviceLink.h"

namespace orvo {

class RadioLearning {
public:
    static constexpr int kPolls = 20;

    explicit RadioLearning(DeviceLink& link) : link_(link) {}
    ~RadioLearning() { finish(); }
    RadioLearning(const RadioLearning&) = delete;
    RadioLearning& operator=(const RadioLearning&) = delete;

    // Opens the link and switches learning on: true when the unit acknowledged it.
    bool start();
    struct Poll {
        enum class Kind {
            Nothing,  // no frame (or a frame of no concern) in this poll
            Code,     // a whole, clean code frame
            Damaged,  // bytes came that made no clean code frame: the code is lost, the
                      // transmitter must be triggered again
        };
        Kind kind = Kind::Nothing;
        uint16_t code = 0;
    };
    // Waits for one frame (up to the frame time-out).
    Poll poll();
    // Switches learning off and closes the link; does nothing when the link never opened.
    void finish();

private:
    DeviceLink& link_;
    bool opened_ = false;
    bool learning_ = false;
};

}  // namespace orvo
