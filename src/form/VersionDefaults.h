#pragma once
// Files of older format versions lack the parameters added since; when a version record is
// applied, their controls get these defaults, which the records that follow may overwrite.

#include <array>
#include <cstdint>

namespace orvo {

class Controls;

// The records a complete stream of format version 1..5 gives apply (version and end records
// included); 0 for any other version.
int completeRecordCount(int formatVersion);

inline constexpr uint8_t kCurrentFormatVersion = 5;

void applyVersionDefaults(Controls& controls);

}  // namespace orvo
