#pragma once
// A row's place in a table: section, then row. Ordered section first, so a sorted list of index
// paths is in table order.
#include <compare>

namespace kit {

struct IndexPath {
    int section = 0;
    int row = 0;

    static constexpr IndexPath forRow(int row, int section) { return {section, row}; }
    constexpr auto operator<=>(const IndexPath&) const = default;
};

}  // namespace kit
