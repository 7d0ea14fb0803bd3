#pragma once
// The stored code of every entry of one choice list, in list order. A list position becomes a
// code on collect and a code becomes a position on apply; nothing else links the two.

#include <cstdint>
#include <vector>

namespace orvo {

class CodeMap {
public:
    // Closes the codes of a list; it is never a code itself.
    static constexpr int32_t kEndMark = 999;

    // Room for `bound` codes (the most entries the list may take) plus the end mark.
    explicit CodeMap(int bound = 0);

    int bound() const { return bound_; }
    int size() const { return int(codes_.size()); }
    bool isFull() const { return size() >= bound_; }

    // Leaves only the end mark.
    void clear();
    // Writes `code` at the end mark and a new end mark after it. False, and nothing changes,
    // when the map is full or the code is the end mark.
    bool append(int32_t code);
    // Drops the last code, if any.
    void removeLast();

    // Position of the first entry equal to `code`; -1 when the end mark comes first.
    int positionOf(int32_t code) const;
    // The code at `position`; 0 (a list without selection) for a position below 0 and also for
    // one at or past the end mark, so a stale position can never yield a stray code.
    int32_t codeAt(int position) const;
    // The codes followed by the end mark, as the map holds them.
    std::vector<int32_t> withEndMark() const;

private:
    int bound_;
    std::vector<int32_t> codes_;
};

}  // namespace orvo
