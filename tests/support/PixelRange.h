#pragma once
// The darkest and the lightest green value of a picture's pixels within an area (in pixels), to
// tell whether a text reads on what lies under it, or what shows in a place.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "foundation/Geometry.h"
#include "ui/Image.h"

namespace support {

inline std::pair<int, int> greenRange(const kit::Image& picture, kit::Rect area) {
    std::pair<int, int> range{255, 0};
    for (int y = std::max(0, static_cast<int>(area.y())); y < std::min<int>(picture.height(), area.maxY()); ++y)
        for (int x = std::max(0, static_cast<int>(area.x())); x < std::min<int>(picture.width(), area.maxX()); ++x) {
            const int green = picture.rgba()[(static_cast<std::size_t>(y) * picture.width() + x) * 4 + 1];
            range = {std::min(range.first, green), std::max(range.second, green)};
        }
    return range;
}

}  // namespace support
