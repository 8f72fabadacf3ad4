#pragma once
// A progressive JPEG of noise at any size, for tests and benchmarks of pictures that cost their
// decoder much work: its scans are the DC of every component, then each component's AC in full, and
// the second scan (the first component's AC) may be repeated, as a hostile server might send it.
#include "foundation/Value.h"

namespace service {

// `quality` 1 to 100 sets the size: 2048 x 2048 at 75 takes some 2 MB.
kit::Data progressiveJPEG(int width, int height, int quality, int repeatedScans = 0);

}  // namespace service
