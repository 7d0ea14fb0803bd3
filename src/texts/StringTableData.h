#pragma once

namespace orvo {

struct StringEntry {
    int id;
    const char16_t* text;
};

extern const StringEntry kStringEntries[];
extern const int kStringEntryCount;

}  // namespace orvo
