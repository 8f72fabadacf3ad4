#pragma once
// The monkey's dice: a small generator whose whole state is one number, so a run follows from its
// seed alone and the same seed gives the same numbers on every machine (splitmix64).
#include <cstdint>
#include <string_view>
#include <vector>

namespace monkey {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // A number in [0, bound); 0 when bound is 0.
    std::size_t below(std::size_t bound);
    // True with chance `percent` in 100.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    // An index chosen by weight; 0 when every weight is 0.
    std::size_t weighted(const std::vector<int>& weights);

    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

private:
    std::uint64_t state_;
};

// A stable hash of text (FNV-1a), for choices that must not depend on the order of events.
std::uint64_t hashText(std::string_view text, std::uint64_t basis = 0xcbf29ce484222325ull);

}  // namespace monkey
