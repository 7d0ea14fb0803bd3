#pragma once
// hidapi set up once for the whole program: initialised before any thread may open a unit
// (transfers open it in a worker thread) and released when the program ends.

namespace orvo {

class HidLibrary {
public:
    HidLibrary();
    ~HidLibrary();
    HidLibrary(const HidLibrary&) = delete;
    HidLibrary& operator=(const HidLibrary&) = delete;
};

}  // namespace orvo
