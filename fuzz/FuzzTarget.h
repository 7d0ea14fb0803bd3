#pragma once
// What every fuzz target shares: its entry point (called by libFuzzer, or by the replay
// program for each file of a corpus) and a check that stops the run loudly when a property
// does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace orvo::fuzz {

// A broken property is a finding: abort so the fuzzer keeps the input and the replay fails.
inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

}  // namespace orvo::fuzz
