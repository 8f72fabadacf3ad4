#pragma once
// A picture's pixels as the tests read them: one pixel's bytes, and the darkest and the lightest
// green value within an area (in pixels), to tell whether a text reads on what lies under it, or
// what shows in a place.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "foundation/Geometry.h"
#include "ui/Image.h"

namespace support {

// Red, green, blue and alpha of the pixel at x, y, which lies within the picture.
inline std::array<std::uint8_t, 4> pixel(const kit::Image& picture, int x, int y) {
    const std::uint8_t* p = &picture.rgba().at((static_cast<std::size_t>(y) * picture.width() + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

inline std::pair<int, int> greenRange(const kit::Image& picture, kit::Rect area) {
    std::pair<int, int> range{255, 0};
    for (int y = std::max(0, static_cast<int>(area.y())); y < std::min<int>(picture.height(), area.maxY()); ++y)
        for (int x = std::max(0, static_cast<int>(area.x())); x < std::min<int>(picture.width(), area.maxX()); ++x) {
            const int green = pixel(picture, x, y)[1];
            range = {std::min(range.first, green), std::max(range.second, green)};
        }
    return range;
}

}  // namespace support
