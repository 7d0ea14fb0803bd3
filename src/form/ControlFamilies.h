#pragma once
// The suffixes that number the members of a control family, and the member names built from them.

#include <QString>

namespace orvo {

// Eight radio positions and eight sequences ("_0" .. "_7").
inline constexpr char kPositionSuffixes[] = "01234567";
// Twelve alarm type groups and activations ("_0" .. "_9", "_A", "_B").
inline constexpr char kGroupSuffixes[] = "0123456789AB";
// Eight call numbers ("_A" .. "_H").
inline constexpr char kCallSuffixes[] = "ABCDEFGH";
// Sixteen white-list entries ("_0" .. "_9", "_A" .. "_F").
inline constexpr char kWhiteListSuffixes[] = "0123456789ABCDEF";

// The family's member `index` (from 0): "edtRadioPos_" and 2 give "edtRadioPos_2". An empty
// suffix list names a single control; the index is then ignored.
QString familyMember(const char* family, const char* suffixes, int index);

}  // namespace orvo
