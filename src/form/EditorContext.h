#pragma once
// What the parameter rules and the dependent-control rules work on: the controls, the code maps
// of the lists, and the few values the editor remembers beside its controls.

#include <array>
#include <cstdint>

namespace orvo {

class Controls;
class EditorLists;

struct EditorMemory {
    // The radio test interval last applied for each radio position (0 = no radio test); the
    // editor shows one interval for all positions and reconciles them after every apply.
    std::array<uint8_t, 8> radioTestValues{};
    // The protocol header letters last applied; only "Q", "E" shows as MPTP translation on.
    std::array<uint8_t, 2> headerLetters{};
};

struct EditorContext {
    Controls& controls;
    EditorLists& lists;
    EditorMemory& memory;
};

}  // namespace orvo
