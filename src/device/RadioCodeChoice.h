#pragma once
// Which of the unit's learned radio transmitter codes survive a write from a prepared file:
// the positions first..last (counted from 0) keep the unit's codes, the others are cleared.

namespace orvo {

enum class RadioCodeChoice : int { KeepAll = 0, KeepFirst = 1, ClearAll = 2 };

struct KeptPositions {
    int first;
    int last;
};

// 8..8 keeps none: no position lies in that range.
constexpr KeptPositions keptPositions(RadioCodeChoice choice) {
    switch (choice) {
    case RadioCodeChoice::KeepAll:
        return {0, 7};
    case RadioCodeChoice::KeepFirst:
        return {0, 0};
    case RadioCodeChoice::ClearAll:
        break;
    }
    return {8, 8};
}

}  // namespace orvo
