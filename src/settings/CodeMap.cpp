/*
 * CodeMap keeps the list's codes without the end mark and adds it only in withEndMark; append
 * refuses the mark itself and any code past the bound.
 */
#include "settings/CodeMap.h"

#include <algorithm>

namespace orvo {

// A negative bound counts as 0, and such a map is always full.
CodeMap::CodeMap(int bound) : bound_(std::max(bound, 0)) { codes_.reserve(size_t(bound_)); }

void CodeMap::clear() { codes_.clear(); }

bool CodeMap::append(int32_t code) {
    if (code == kEndMark || isFull()) return false;
    codes_.push_back(code);
    return true;
}

void CodeMap::removeLast() {
    if (!codes_.empty()) codes_.pop_back();
}

int CodeMap::positionOf(int32_t code) const {
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    return found == codes_.end() ? -1 : int(found - codes_.begin());
}

int32_t CodeMap::codeAt(int position) const {
    // An empty map returns 0 for every position.
    if (position < 0 || position >= size()) return 0;
    return codes_[size_t(position)];
}

std::vector<int32_t> CodeMap::withEndMark() const {
    std::vector<int32_t> all = codes_;
    all.push_back(kEndMark);
    return all;
}

}  // namespace orvo
