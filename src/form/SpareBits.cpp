#include "form/SpareBits.h"

#include <algorithm>

#include "form/ControlFamilies.h"

namespace orvo {
namespace {

struct SpareMask {
    uint16_t id;
    const char* mask;
    int size;
    const char* tiedFamily;  // the list family the bits belong with; nullptr for none
    const char* suffixes;
};

// The bits each parameter's controls leave unread (see the apply rules of these parameters).
// The simple-tracking switch is not here: its box stands for the whole byte, and a switch the
// technician turns off must be 0.
constexpr SpareMask kSpareMasks[] = {
    {0x0204, "\x00\xF0", 2, nullptr, nullptr},                    // activation bits 12 to 15
    {0x0405, "\xF0", 1, "cbbxWLCall_", kWhiteListSuffixes},       // action code above two bits
};

}  // namespace

SpareBits spareBitsOf(uint16_t id, int element, QByteArrayView stored) {
    const auto found = std::find_if(std::begin(kSpareMasks), std::end(kSpareMasks),
                                    [id](const SpareMask& entry) { return entry.id == id; });
    if (found == std::end(kSpareMasks) || stored.size() != found->size) return {};
    SpareBits spare{QByteArray(found->mask, found->size), QByteArray(found->size, '\0'), {}};
    for (int i = 0; i < found->size; ++i) spare.bits[i] = char(stored[i] & spare.mask[i]);
    if (found->tiedFamily) spare.tiedList = familyMember(found->tiedFamily, found->suffixes, element);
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
