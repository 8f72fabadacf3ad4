#pragma once
// Autoresizing: where a subview goes when its superview's size changes, by the subview's mask. On
// each axis the change is shared among the flexible parts (left or top margin, width or height,
// right or bottom margin) in proportion to their sizes, equally when they are all 0; a subview
// with no flexible part on an axis keeps its place and size there. A length never goes below 0.
#include <cstdint>

#include "foundation/Geometry.h"

namespace kit {

Rect autoresizedFrame(Rect frame, std::uint32_t mask, Size before, Size after);

}  // namespace kit
