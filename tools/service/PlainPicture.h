#pragma once
// A PNG of one grey at any size, for tests and benchmarks of hostile pictures, written row by row at one bit a pixel so that its pixels are
// never held: a picture of 16384 x 16384 pixels takes some 33 KB, as a hostile server might send
// one (and it decodes, so a decoder without a bound would spend 1 GB on it).
#include "foundation/Value.h"

namespace service {

kit::Data plainPNG(int width, int height);

}  // namespace service
