#pragma once
// Whether a text drawn in a known colour can be read in a picture of the screen. Within the text's
// area, the pixels close to its colour are its ink and the commonest of the others is what lies
// under it; the two must differ by a contrast ratio (relative luminance, as for large text) of at
// least kLeastContrast.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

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

// "" when a text of colour `text` reads on what lies under it within `area` (in pixels) of
// `picture`, else why not.
inline std::string whyUnreadable(const kit::Image& picture, kit::Rect area, const kit::Color& text) {
    constexpr int kInkDistance = 40;  // per channel, of 255: the glyphs' own pixels, not their blended edges
    const int ink[3] = {static_cast<int>(std::lround(text.red * 255)), static_cast<int>(std::lround(text.green * 255)),
                        static_cast<int>(std::lround(text.blue * 255))};
    std::unordered_map<std::uint32_t, int> under;
    int inkPixels = 0;
    for (int y = std::max(0, static_cast<int>(area.y())); y < std::min<int>(picture.height(), area.maxY()); ++y)
        for (int x = std::max(0, static_cast<int>(area.x())); x < std::min<int>(picture.width(), area.maxX()); ++x) {
            const auto p = pixel(picture, x, y);
            if (std::abs(p[0] - ink[0]) <= kInkDistance && std::abs(p[1] - ink[1]) <= kInkDistance &&
                std::abs(p[2] - ink[2]) <= kInkDistance)
                ++inkPixels;
            else
                ++under[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
        }
    if (inkPixels == 0) return "its text does not show";
    if (under.empty()) return "its text cannot be told from what lies under it";
    const auto commonest = std::max_element(under.begin(), under.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    const double ratio =
        contrastRatio(relativeLuminance(text.red, text.green, text.blue),
                      relativeLuminance((commonest >> 16) / 255.0, ((commonest >> 8) & 0xFF) / 255.0, (commonest & 0xFF) / 255.0));
    if (ratio >= kLeastContrast) return "";
    char line[96];
    std::snprintf(line, sizeof line, "its text has a contrast of %.1f with what lies under it (#%06X)", ratio,
                  static_cast<unsigned>(commonest));
    return line;
}

}  // namespace support
