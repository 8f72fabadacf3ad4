#pragma once
// One paged list of the Feed and News tabs: the records loaded so far in reply order, the page last
// asked for (from 1), the total the service reports, the row count last given to the table and
// whether a next page is scheduled or running. The table shows one row for an empty list, else a
// row per record and a load-more row while fewer than the total are loaded. The next page is due
// when the last row shows, unless that row is row 1 or one is already on its way.
#include <memory>
#include <vector>

template <class Record>
struct PagedList {
    std::vector<std::shared_ptr<Record>> records;
    int page = 1;
    int all_count = 0;
    int rowCount = 0;
    bool isMoreLoad = false;

    void restart() {
        records.clear();
        page = 1;
        isMoreLoad = false;
    }
    int size() const { return static_cast<int>(records.size()); }
    int countRows() {
        rowCount = records.empty() ? 1 : size() + (size() < all_count ? 1 : 0);
        return rowCount;
    }
    bool wantsMore(int row) const { return row == rowCount - 1 && row != 1 && size() < all_count && !isMoreLoad; }
    // The record of a row; none for the empty and the load-more row.
    std::shared_ptr<Record> at(int row) const {
        return row >= 0 && row < size() ? records[static_cast<std::size_t>(row)] : nullptr;
    }
};
