#pragma once
// Whether a text drawn in a known colour can be read in a picture of the screen. Within the text's
// area, the pixels close to its colour are its ink; the ground under each ink pixel is the commonest
// colour around it (kGroundReach pixels each way) that is neither ink nor next to ink (the glyphs'
// blended edges), so that a text laid over two grounds is measured against each. Ink and ground must differ by a contrast ratio (relative luminance, as for
// large text) of at least kLeastContrast wherever more than a few of the ink pixels lie.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Geometry.h"
#include "support/PixelRange.h"
#include "ui/Color.h"
#include "ui/Image.h"

namespace support {

inline constexpr double kLeastContrast = 3;

inline double relativeLuminance(double red, double green, double blue) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// From 1 (the same luminance) to 21 (black and white).
inline double contrastRatio(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

inline constexpr int kGroundReach = 4;  // pixels: past a glyph's blended edge at the device's scale
inline constexpr double kLeastShareUnread = 0.04;  // of the ink: less is a glyph's edge on a line of the artwork

// "" when a text of colour `text` reads on what lies under it within `area` (in pixels) of
// `picture`, else why not: the commonest ground under the ink it does not stand out from.
inline std::string whyUnreadable(const kit::Image& picture, kit::Rect area, const kit::Color& text) {
    constexpr int kInkDistance = 40;  // per channel, of 255: the glyphs' own pixels, not their blended edges
    const int ink[3] = {static_cast<int>(std::lround(text.red * 255)), static_cast<int>(std::lround(text.green * 255)),
                        static_cast<int>(std::lround(text.blue * 255))};
    const int left = std::max(0, static_cast<int>(area.x()));
    const int top = std::max(0, static_cast<int>(area.y()));
    const int right = std::min<int>(picture.width(), static_cast<int>(area.maxX()));
    const int bottom = std::min<int>(picture.height(), static_cast<int>(area.maxY()));
    if (right <= left || bottom <= top) return "its text does not show";
    const int width = right - left;
    std::vector<std::uint32_t> colours;  // of the area, row by row, ink as kInk
    constexpr std::uint32_t kInk = 0xFF000000u;
    colours.reserve(static_cast<std::size_t>(width) * (bottom - top));
    int inkPixels = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const auto p = pixel(picture, x, y);
            const bool isInk = std::abs(p[0] - ink[0]) <= kInkDistance && std::abs(p[1] - ink[1]) <= kInkDistance &&
                               std::abs(p[2] - ink[2]) <= kInkDistance;
            inkPixels += isInk;
            colours.push_back(isInk ? kInk : (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
        }
    if (inkPixels == 0) return "its text does not show";
    // The pixels next to ink are its blended edge, not the ground.
    constexpr std::uint32_t kEdge = 0xFE000000u;
    std::vector<std::uint32_t> grounds = colours;
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y - top) * width + (x - left); };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (colours[at(x, y)] != kInk) continue;
            for (int v = std::max(top, y - 1); v <= std::min(bottom - 1, y + 1); ++v)
                for (int u = std::max(left, x - 1); u <= std::min(right - 1, x + 1); ++u)
                    if (colours[at(u, v)] != kInk) grounds[at(u, v)] = kEdge;
        }

    const auto contrastWith = [&text](std::uint32_t ground) {
        return contrastRatio(relativeLuminance(text.red, text.green, text.blue),
                             relativeLuminance((ground >> 16) / 255.0, ((ground >> 8) & 0xFF) / 255.0, (ground & 0xFF) / 255.0));
    };
    std::unordered_map<std::uint32_t, int> unread;  // ground → the ink pixels on it that do not stand out
    int measured = 0;
    int unreadPixels = 0;
    std::vector<std::pair<std::uint32_t, int>> around;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (colours[at(x, y)] != kInk) continue;
            around.clear();
            for (int v = std::max(top, y - kGroundReach); v <= std::min(bottom - 1, y + kGroundReach); ++v)
                for (int u = std::max(left, x - kGroundReach); u <= std::min(right - 1, x + kGroundReach); ++u) {
                    const std::uint32_t c = grounds[at(u, v)];
                    if (c == kInk || c == kEdge) continue;
                    const auto seen = std::find_if(around.begin(), around.end(), [c](const auto& n) { return n.first == c; });
                    if (seen == around.end()) around.emplace_back(c, 1);
                    else ++seen->second;
                }
            if (around.empty()) continue;  // within a stem
            const std::uint32_t ground =
                std::max_element(around.begin(), around.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
            ++measured;
            if (contrastWith(ground) < kLeastContrast) {
                ++unread[ground];
                ++unreadPixels;
            }
        }
    if (measured == 0) return "its text cannot be told from what lies under it";
    if (unreadPixels <= kLeastShareUnread * measured) return "";
    const auto commonest = std::max_element(unread.begin(), unread.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    char line[96];
    std::snprintf(line, sizeof line, "its text has a contrast of %.1f with what lies under it (#%06X)",
                  contrastWith(commonest), static_cast<unsigned>(commonest));
    return line;
}

}  // namespace support
