#include "device/HidLibrary.h"

#include <hidapi/hidapi.h>

namespace orvo {

// A failed initialisation is not fatal here: hid_open then fails and the link reports no unit.
HidLibrary::HidLibrary() { hid_init(); }

HidLibrary::~HidLibrary() { hid_exit(); }

}  // namespace orvo
