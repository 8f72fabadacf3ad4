// The paging rule of a paged list: rows, the load-more row and when the next page is due.
#include <gtest/gtest.h>

#include "core/PagedList.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/Value.h"

namespace {

TEST(PagedList, ShowsALoadMoreRowWhileMoreExistAndAsksFromTheLastRowButRowOne) {
    const struct {
        const char* name;
        int loaded;
        int total;
        bool pending;
        int rows;
        int lastRowWantsMore;  // 1 yes, 0 no
    } cases[] = {
        {"empty", 0, 0, false, 1, 0},
        {"20 of 45", 20, 45, false, 21, 1},
        {"40 of 45", 40, 45, false, 41, 1},
        {"all 45", 45, 45, false, 45, 0},
        {"one of several: the load-more row is row 1", 1, 5, false, 2, 0},
        {"a next page on its way", 20, 45, true, 21, 0},
        {"a total below the records", 3, 1, false, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagedList<int> list;
        for (int i = 0; i < c.loaded; ++i) list.records.push_back(std::make_shared<int>(i));
        list.all_count = c.total;
        list.isMoreLoad = c.pending;
        EXPECT_EQ(list.countRows(), c.rows);
        EXPECT_EQ(list.wantsMore(c.rows - 1), c.lastRowWantsMore == 1);
        EXPECT_FALSE(list.wantsMore(c.rows - 2));
        EXPECT_EQ(static_cast<bool>(list.at(c.rows - 1)), c.loaded > 0 && c.rows == c.loaded);
    }
}

TEST(PagedList, AGridCountsALineOfRecordsAsOneRow) {
    PagedList<int> grid;
    for (int i = 0; i < 9; ++i) grid.records.push_back(std::make_shared<int>(i));
    grid.all_count = 9;
    EXPECT_EQ(grid.countRows(4), 3);
    grid.all_count = 30;
    EXPECT_EQ(grid.countRows(4), 4);
    EXPECT_TRUE(grid.wantsMore(3));
}

// A restarted list is clean: no row of the table it showed before can ask for a next page.
TEST(PagedList, ARestartedListAsksNothingFromItsEarlierRows) {
    PagedList<int> list(0);
    for (int i = 0; i < 20; ++i) list.records.push_back(std::make_shared<int>(i));
    ASSERT_TRUE(list.nextPage());
    list.pageApplied(45);
    ASSERT_EQ(list.countRows(), 21);
    list.restart();
    EXPECT_EQ(list.page, 0);
    EXPECT_EQ(list.all_count, 0);
    EXPECT_FALSE(list.isMoreLoad);
    for (int row : {0, 1, 20}) EXPECT_FALSE(list.wantsMore(row)) << row;
    EXPECT_EQ(list.countRows(), 1);
}

// The service's total and pages are 64-bit: a total past 2^31 still leaves more to load, and the
// page counter steps past it without wrapping.
TEST(PagedList, TotalsAndPagesPastThirtyOneBitsDoNotWrap) {
    PagedList<int> list(0);
    for (int i = 0; i < 20; ++i) list.records.push_back(std::make_shared<int>(i));
    list.page = 2147483647;
    list.pageApplied(3000000000);
    EXPECT_EQ(list.countRows(), 21);
    EXPECT_TRUE(list.wantsMore(20));
    ASSERT_TRUE(list.nextPage());
    EXPECT_EQ(list.page, 2147483648);
}

// A page from the reply with no next one within 64 bits (or a negative one) ends the list: no
// load-more row, nothing asked, and the page to send stays what the service gave.
TEST(PagedList, APageWithoutANextOneEndsTheList) {
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t page;
        bool more;
    } cases[] = {{kLast, false}, {kLast - 1, true}, {-1, true}, {-2, false}, {std::numeric_limits<std::int64_t>::min(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        PagedList<int> list;
        for (int i = 0; i < 20; ++i) list.records.push_back(std::make_shared<int>(i));
        list.page = c.page;
        list.pageApplied(45);
        EXPECT_EQ(list.countRows(), c.more ? 21 : 20);
        EXPECT_EQ(list.wantsMore(c.more ? 20 : 19), c.more);
        EXPECT_EQ(list.nextPage(), c.more);
        EXPECT_EQ(list.isMoreLoad, c.more);
        EXPECT_GE(list.page, c.more ? 0 : c.page);
        EXPECT_EQ(list.page, c.more ? c.page + 1 : c.page);
    }
}

// Every self-paging list's end rule: a page adds only the rows the list does not hold (by id within
// a kind; a row without an exact id is never held), and a page adding none ends the paging, with
// no load-more row and nothing asked, whatever the total, until the list restarts.
TEST(PagedList, APageAddsOnlyNewRowsAndOneAddingNoneEndsTheList) {
    const auto entry = [](kit::Value id, const char* kind = "icon") {
        return kit::Value(kit::Dict{{"id", std::move(id)}, {"mode", kind}});
    };
    const auto page = [](std::initializer_list<kit::Value> entries) { return kit::Value(kit::Array(entries)); };
    const auto record = [](const kit::Value& e) { return std::make_shared<kit::Value>(e); };
    const struct {
        const char* name;
        std::vector<kit::Value> pages;
        int held;
        bool ended;
    } cases[] = {
        {"an empty page", {page({entry(1), entry(2), entry(3)}), page({})}, 3, true},
        {"a page of held ids", {page({entry(1), entry(2), entry(3)}), page({entry(3), entry(2), entry(1)})}, 3, true},
        {"a page holding one new id", {page({entry(1), entry(2)}), page({entry(2), entry(9)})}, 3, false},
        {"an id repeated within a page", {page({entry(5), entry(5), entry(5)})}, 1, false},
        {"an id as a number and as decimal text", {page({entry(7)}), page({entry("7")})}, 1, true},
        {"the same id of another kind", {page({entry(1)}), page({entry(1, "st")})}, 2, false},
        {"refused ids", {page({entry(1), entry("x"), entry(-1), entry({})}), page({entry("x"), entry(1.5), entry(0)})}, 1, true},
        {"a page that is no list", {page({entry(1), entry(2), entry(3)}), kit::Value("none")}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagedList<kit::Value> list(0);
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            if (i > 0) ASSERT_TRUE(list.nextPage());
            list.appendPage(c.pages[i], std::numeric_limits<std::int64_t>::max(), record, {"id", "mode"});
        }
        EXPECT_EQ(list.size(), c.held);
        const int rows = list.countRows();
        EXPECT_EQ(rows, c.ended ? c.held : c.held + 1);
        EXPECT_EQ(list.wantsMore(rows - 1), !c.ended && rows - 1 != 1);
        list.restart();
        list.appendPage(page({entry(1), entry(2)}), 45, record);
        EXPECT_EQ(list.countRows(), 3) << "a restarted list pages again";
    }
}

}  // namespace
