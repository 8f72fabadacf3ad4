#pragma once
// One paged list: the records loaded so far in reply order, the page of the latest request (the
// first page is 1 or 0, as the list's service counts), the total the service reports, the row
// count last given to the table and whether a next page is scheduled or on its way. The table
// shows one row for an empty list, else a row per record (or per line of a grid's records) and a
// load-more row while fewer than the total are loaded. The next page is due when the last row
// shows, unless that row is row 1 or the empty list's row, or one is already on its way. A next
// page that did not come can be taken back, so that it is asked again. The page counter is the
// list's own: a reply's page number is not read. A page with no next one within 0..2^63-1 (see
// steppedCount), or a page that adds no record (see PagingEnd.h), ends the list: no load-more row,
// nothing asked until it restarts.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/CounterStep.h"
#include "core/PagingEnd.h"

template <class Record>
struct PagedList {
    explicit PagedList(std::int64_t first = 1) : firstPage(first), page(first) {}

    std::vector<std::shared_ptr<Record>> records;
    std::int64_t firstPage;
    std::int64_t page;  // pages and the total are the service's numbers, 64 bits wide
    std::int64_t all_count = 0;
    int rowCount = 0;
    bool isMoreLoad = false;

    // A clean list: none of its earlier rows can ask for a next page.
    void restart() {
        records.clear();
        page = firstPage;
        all_count = 0;
        rowCount = 0;
        isMoreLoad = false;
        appliedPage_.reset();
        end_.restart();
    }
    // The next page is asked for; false when there is none, and then none is on its way.
    [[nodiscard]] bool nextPage() {
        const auto next = steppedCount(page, 1);
        isMoreLoad = next.has_value();
        if (!next) return false;
        page = *next;
        return true;
    }
    // The reply to `page` has been appended; `total` is the service's count.
    void pageApplied(std::int64_t total) {
        all_count = total;
        isMoreLoad = false;
        appliedPage_ = page;
    }
    // The reply to `page` appended: each entry of the array `lists` that `make` turns into a record
    // (null for none) and whose id the list does not hold yet; `total` is the service's count.
    template <class Make>
    void appendPage(const kit::Value& lists, std::int64_t total, Make&& make, RowKey key = {}) {
        end_.appendPage(records, lists, make, key);
        pageApplied(total);
    }
    // The latest page did not come: the next step asks for it again.
    void takeBackPage() {
        page = appliedPage_.value_or(firstPage);
        isMoreLoad = false;
    }

    int size() const { return static_cast<int>(records.size()); }
    // A grid shows `perRow` records a row.
    int countRows(int perRow = 1) {
        const int recordRows = (size() + perRow - 1) / perRow;
        rowCount = records.empty() ? 1 : recordRows + (hasMore() ? 1 : 0);
        return rowCount;
    }
    bool wantsMore(int row) const {
        return !records.empty() && row == rowCount - 1 && row != 1 && hasMore() && !isMoreLoad;
    }
    // Fewer records than the total, the paging not ended, and a page on its way or one to ask them from.
    bool hasMore() const {
        return size() < all_count && !end_.ended() && (isMoreLoad || steppedCount(page, 1).has_value());
    }
    // The record of a row; none for the empty and the load-more row.
    std::shared_ptr<Record> at(int row) const {
        return row >= 0 && row < size() ? records[static_cast<std::size_t>(row)] : nullptr;
    }

private:
    std::optional<std::int64_t> appliedPage_;
    PagingEnd end_;
};
