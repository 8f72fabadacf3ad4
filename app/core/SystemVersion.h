#pragma once
// The system version tests the screens share.
#include "foundation/Device.h"

// Whether the device runs system 6.0 or later.
inline bool atLeastOS6() { return kit::Device::current().systemMajorVersion() >= 6; }
