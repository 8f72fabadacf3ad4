// The paging counter of an app list: a page read with no next one within 64 bits ends the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/UVAppli.h"
#include "foundation/Value.h"
#include "shortcut/AppPageList.h"

namespace {

TEST(AppPageList, APageWithoutANextOneEndsTheListAndNothingWrappedIsAsked) {
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    // Each case reads 20 entries under a count of 45. kLast has no next page within int64, so it
    // ends the list, while kLast - 1 still has one; 0 has a next page and -2 is expected to end
    // the list.
    const struct {
        std::int64_t page;
        bool more;
    } cases[] = {{kLast, false}, {kLast - 1, true}, {0, true}, {-2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        AppPageList list;
        kit::Array lists;
        for (int i = 0; i < 20; ++i) lists.push_back(kit::Dict{{"id", i + 1}});
        list.read(kit::Dict{{"lists", std::move(lists)}, {"page", c.page}, {"count", 45}},
                  [](const kit::Value&) { return std::make_shared<UVAppli>(); }, {"id"});
        // When a next page exists, one row is added after the 20 read, giving 21, and
        // pageToAsk(true) asks page + 1 (0 asks 1); an ended list asks its own page again.
        EXPECT_EQ(list.rowCount(45), c.more ? 21 : 20);
        EXPECT_EQ(list.pageToAsk(false), c.page);
        EXPECT_EQ(list.pageToAsk(true), c.more ? c.page + 1 : c.page);
    }
}

}  // namespace
