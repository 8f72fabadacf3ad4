#include "ui/Resampling.h"

#include <algorithm>
#include <cstdint>

namespace kit {
namespace {

// In units of 1/to of a source pixel, drawn pixel i covers [i * from, (i + 1) * from) and source
// pixel j covers [j * to, (j + 1) * to), so every overlap is a whole number and the shares exact
// fractions of `from`.
std::vector<Footprint> averaged(int from, int to) {
    std::vector<Footprint> out(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const std::int64_t begin = std::int64_t{i} * from;
        const std::int64_t end = begin + from;
        Footprint& footprint = out[static_cast<std::size_t>(i)];
        footprint.first = static_cast<int>(begin / to);
        for (std::int64_t j = footprint.first; j * to < end; ++j) {
            const std::int64_t overlap = std::min(end, (j + 1) * to) - std::max(begin, j * to);
            footprint.shares.push_back(static_cast<double>(overlap) / from);
        }
    }
    return out;
}

std::vector<Footprint> blended(int from, int to) {
    std::vector<Footprint> out(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
        const int near = static_cast<int>(at);
        const double far = at - near;
        out[static_cast<std::size_t>(i)] = near + 1 < from ? Footprint{near, {1 - far, far}} : Footprint{near, {1}};
    }
    return out;
}

}  // namespace

std::vector<Footprint> footprints(int from, int to) { return to < from ? averaged(from, to) : blended(from, to); }

}  // namespace kit
