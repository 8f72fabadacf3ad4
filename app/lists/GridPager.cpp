/*
 * Keeps the paging state of one content grid and turns replies into rows. A list-mode grid loads
 * one numbered page with showPage into all_, then moves kRevealStep items at a time into shown_
 * with reveal. A grid without a mode appends each reply to shown_ with appendPage. rowCount and
 * rowAt map the shown items to rows of four plus a trailing row, and handOff gives the detail
 * screen its ids. Page counters change only when steppedCount yields a value.
 */
#include "lists/GridPager.h"

#include <algorithm>

#include "core/CounterStep.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyFields.h"
#include "core/ReplyRows.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"

namespace {

const char* const kListModes[] = {"new", "attention", "search", "tag"};

}  // namespace

// For example, "/icon/search" with mode "new" and no keyword gives "/icon/search/new".
template <class Record>
std::string GridPager<Record>::cacheBaseFor(const std::string& address, const UVText& mode, const UVText& keyword) {
    std::string base = address;
    if (mode) base += "/" + *mode;
    if (keyword) base += "/" + *keyword;
    return base;
}

template <class Record>
bool GridPager<Record>::isListMode(const UVText& mode) {
    return mode && std::find(std::begin(kListModes), std::end(kListModes), *mode) != std::end(kListModes);
}

// A request page of 0 is named as page 1, so the name of the first page does not depend on which
// of the two it was loaded as.
template <class Record>
std::string GridPager<Record>::cacheName(const std::string& base) const {
    return base + "?locale_id=" + std::to_string(getLocaleRegion()) +
           "?page=" + std::to_string(APIPage_ == 0 ? 1 : APIPage_);
}

// List mode sends APIPage_ and kPageLimit, and adds the flag "0" and the sort only when the load
// is not fresh without items. Without a mode it sends page_, kNoModeLimit, the flag "1" and the
// sort.
template <class Record>
kit::Dict GridPager<Record>::requestParams(bool freshWithoutItems) const {
    kit::Dict params = setup_.queryParams;
    params.set("response_type", "list");
    if (setup_.listMode) {
        params.set("page", std::to_string(APIPage_));
        params.set("limit", std::to_string(kPageLimit));
        if (!freshWithoutItems) {
            params.set(setup_.flagKey, "0");
            if (setup_.sort) params.set("sort", *setup_.sort);
        }
    } else {
        params.set("page", std::to_string(page_));
        params.set("limit", std::to_string(kNoModeLimit));
        params.set(setup_.flagKey, "1");
        if (setup_.sort) params.set("sort", *setup_.sort);
    }
    return params;
}

template <class Record>
void GridPager<Record>::startLoad() {
    // Forgetting the request makes any answer still in flight no longer current (CurrentRequest).
    isLoad_ = false;
    request_.forget();
}

template <class Record>
void GridPager<Record>::clear() {
    shown_->clear();
    all_->clear();
    ids_->clear();
    end_.restart();
}

template <class Record>
void GridPager<Record>::movePages(int delta) {
    // The two counters move together or not at all: if either step fails, both keep their values,
    // yet the items are cleared anyway.
    const auto shownPage = steppedCount(NowShowPage_, delta);
    const auto requestPage = steppedCount(APIPage_, delta);
    if (shownPage && requestPage) {
        NowShowPage_ = *shownPage;
        APIPage_ = *requestPage;
    }
    clear();
}

template <class Record>
bool GridPager<Record>::nextPageEnabled() const {
    // Next is only offered after a full last page (lastPageCount_ of kPageLimit or more) and while
    // APIPage_ can still step up.
    return lastPageCount_ > kPageLimit - 1 && steppedCount(APIPage_, 1).has_value();
}

template <class Record>
bool GridPager<Record>::previousPageEnabled() const {
    // Previous needs a shown page other than 0, and an APIPage_ that can step down.
    return NowShowPage_ != 0 && steppedCount(APIPage_, -1).has_value();
}

template <class Record>
bool GridPager<Record>::stepPage() {
    const auto next = steppedCount(page_, 1);
    if (next) page_ = *next;
    return next.has_value();
}

template <class Record>
void GridPager<Record>::rewind() {
    page_ = 0;
    APIPage_ = 0;
    NowShowPage_ = 0;
    clear();
}

template <class Record>
void GridPager<Record>::showPage(const kit::Dict& result) {
    // Replaces the whole page. The row lambda records each entry's id in ids_ as it goes, and the
    // first kRevealStep items are shown at once.
    clear();
    const kit::Array* entries = result["lists"].asArray();
    ReplyRows().append(*all_, result["lists"], [this](const kit::Value& entry) {
        ids_->push_back(entry["id"]);
        return Record::fromReply(entry, UVReplySource::List);
    });
    const std::size_t first = std::min<std::size_t>(all_->size(), kRevealStep);
    shown_->assign(all_->begin(), all_->begin() + static_cast<std::ptrdiff_t>(first));
    allCount_ = pageCount();
    // page_ becomes 1, so the first reveal raises it to 2 and shows items kRevealStep up to
    // 2·kRevealStep.
    page_ = 1;
    APIPage_ = result["page"].integerValue();
    CanGetAllCount_ = result["count"].integerValue();
    // A reply with no "lists" array counts as a page of 0 items, so next stays off.
    lastPageCount_ = entries ? static_cast<int>(entries->size()) : 0;
    isLoad_ = true;
}

template <class Record>
void GridPager<Record>::appendPage(const kit::Dict& result) {
    // end_ appends to shown_ and notes when the replies have run out. The ids are replaced by this
    // reply's list, or by an empty one when the key is missing.
    end_.appendPage(*shown_, result["lists"],
                    [](const kit::Value& entry) { return Record::fromReply(entry, UVReplySource::List); });
    const kit::Array* ids = result[setup_.idsKey].asArray();
    idsNoCache_ = std::make_shared<kit::Array>(ids ? *ids : kit::Array());
    allCount_ = result["count"].integerValue();
    page_ = result["page"].integerValue();
    isLoad_ = true;
    isMoreLoad_ = false;
}

template <class Record>
bool GridPager<Record>::wantsMore(int row) const {
    // More loads only from the last row, and only while no load of more is under way.
    return !isMoreLoad_ && row == rowCount() - 1 && hasMore();
}

template <class Record>
bool GridPager<Record>::hasMore() const {
    if (setup_.listMode) return shownCount() < pageCount();
    // Without a mode, more exists while fewer than the total are shown, the replies have not
    // ended, and a load is under way or page_ can still step.
    return shownCount() < allCount_ && !end_.ended() && (isMoreLoad_ || steppedCount(page_, 1).has_value());
}

template <class Record>
void GridPager<Record>::reveal() {
    ++page_;
    // Example: with kRevealStep 12, pageCount 30 and page_ going from 2 to 3, from is 24 and to is
    // 30, so 6 items are added. Starting at shownCount never adds an item twice.
    const int from = static_cast<int>(std::min<std::int64_t>((page_ - 1) * kRevealStep, pageCount()));
    const int to = static_cast<int>(std::min<std::int64_t>(page_ * kRevealStep, pageCount()));
    for (int i = std::max(from, shownCount()); i < to; ++i) shown_->push_back((*all_)[static_cast<std::size_t>(i)]);
    isMoreLoad_ = false;
}

template <class Record>
int GridPager<Record>::rowCount() const {
    const int n = shownCount();
    // No items still gives one row, which rowAt reports as Empty.
    if (n == 0) return 1;
    bool extra = n % 4 != 0;
    if (setup_.listMode)
        extra = extra || hasMore() || (n == allCount_ && n >= kPageLimit);
    else
        extra = extra || hasMore();
    // Four items to a row, plus one row for a partial last row or for the load-more or next-page
    // row. Example: 12 shown with more to come gives 3 + 1 = 4 rows; 10 shown gives 2 + 1 = 3.
    return n / 4 + (extra ? 1 : 0);
}

template <class Record>
typename GridPager<Record>::Row GridPager<Record>::rowAt(int row) const {
    const int n = shownCount();
    if (n == 0) return Row::Empty;
    // A partial last row counts as grid, so the load-more or next-page row only follows a shown
    // count that is a multiple of 4.
    if (row < n / 4 || n % 4 != 0) return Row::Grid;
    return setup_.listMode && n == allCount_ ? Row::NextPage : Row::LoadMore;
}

template <class Record>
std::string GridPager<Record>::headerText() const {
    if (!isLoad_ && setup_.headerWhileLoading) return *setup_.headerWhileLoading;
    const std::int64_t from = NowShowPage_ * kPageLimit + 1;
    // The range starts at NowShowPage_·kPageLimit + 1. A full page ends at that page's last slot,
    // and a short one ends at the reply's count. With NowShowPage_ 2, a full page reads from
    // 2·kPageLimit + 1 to 3·kPageLimit.
    const std::int64_t to = pageCount() > kPageLimit - 1 ? NowShowPage_ * kPageLimit + kPageLimit : CanGetAllCount_;
    return std::to_string(from) + "-" + std::to_string(to);
}

template <class Record>
std::optional<typename GridPager<Record>::HandOff> GridPager<Record>::handOff(int position) const {
    // List mode uses the ids of the loaded page, and a grid without a mode uses the ids of its
    // last reply.
    const UVReplyList& ids = setup_.listMode ? ids_ : idsNoCache_;
    const auto id = ReplyFields::recordIdAt(ids, position);
    // No hand-off when the position has no id or its item is not shown yet.
    if (!id || position >= shownCount()) return std::nullopt;
    HandOff handOff{ids, position, *id, std::nullopt};
    // The page is APIPage_ minus one, so it is zero-based; it has no value when that step fails.
    if (setup_.listMode) handOff.page = steppedCount(APIPage_, -1);
    return handOff;
}

// Explicit instantiations for the three record kinds.
template class GridPager<UVIcon>;
template class GridPager<UVWallpaper>;
template class GridPager<UVStamp>;
