/*
 * Every draw advances one 64-bit state by a fixed step and mixes it with shifts and
 * multiplications; below, weighted and pick then reduce next() by a remainder.
 */
#include "Random.h"

#include <numeric>

namespace monkey {

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::size_t Random::below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(next() % bound); }

std::size_t Random::weighted(const std::vector<int>& weights) {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0) return 0;
    // For example, with weights {2, 0, 3} the total is 5, and a roll of 3 passes index 0 (3 ≥ 2,
    // leaving 1), passes index 1 (1 ≥ 0) and picks index 2, so a zero weight is never chosen.
    int roll = static_cast<int>(below(static_cast<std::size_t>(total)));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (roll < weights[i]) return i;
        roll -= weights[i];
    }
    return weights.size() - 1;
}

std::uint64_t hashText(std::string_view text, std::uint64_t basis) {
    std::uint64_t hash = basis;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace monkey
