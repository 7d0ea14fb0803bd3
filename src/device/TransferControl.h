#pragma once
// What a caller hands a configuration transfer besides the link and the buffer: a progress
// callback, a cancel flag checked between frames, and the UTC bias for the radio times.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvo {

struct TransferControl {
    // Called with (rows done, rows in all) after each row of the walk.
    std::function<void(int done, int total)> progress;
    // When set to true the walk stops before its next frame; the transfer is then
    // incomplete.
    const std::atomic<bool>* cancel = nullptr;
    // Minutes from local time to UTC; unset means the machine's bias at the time of the call.
    std::optional<int> utcBiasMinutes;
    // Told, after a read, of each block the unit answered that it lacks (its device symbol).
    std::function<void(uint8_t symbol)> lacking;

    bool cancelled() const { return cancel && cancel->load(); }
    void report(int done, int total) const {
        if (progress) progress(done, total);
    }
};

}  // namespace orvo
