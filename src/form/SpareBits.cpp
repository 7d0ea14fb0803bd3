#include "form/SpareBits.h"

#include <algorithm>

namespace orvo {
namespace {

struct SpareMask {
    uint16_t id;
    const char* mask;
    int size;
};

// The bits each control family leaves unread (see the apply rules of these parameters).
constexpr SpareMask kSpareMasks[] = {
    {0x0204, "\x00\xF0", 2},  // alarm-type activation: bits 12 to 15 belong to no type
    {0x0405, "\xF0", 1},      // white-list options: Loc, Track and a two-bit action code
    {0x0631, "\xFE", 1},      // simple tracking: bit 0 only
};

}  // namespace

SpareBits spareBitsOf(uint16_t id, QByteArrayView stored) {
    const auto found = std::find_if(std::begin(kSpareMasks), std::end(kSpareMasks),
                                    [id](const SpareMask& entry) { return entry.id == id; });
    if (found == std::end(kSpareMasks) || stored.size() != found->size) return {};
    SpareBits spare{QByteArray(found->mask, found->size), QByteArray(found->size, '\0')};
    for (int i = 0; i < found->size; ++i) spare.bits[i] = char(stored[i] & spare.mask[i]);
    return spare;
}

QByteArray withSpareBits(QByteArrayView collected, const SpareBits& spare) {
    QByteArray merged = collected.toByteArray();
    if (merged.size() != spare.mask.size()) return merged;
    for (int i = 0; i < merged.size(); ++i) {
        if ((merged[i] & spare.mask[i]) == 0) merged[i] = char(merged[i] | spare.bits[i]);
    }
    return merged;
}

}  // namespace orvo
