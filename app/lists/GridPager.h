#pragma once
// The paging of one content grid: request pages of up to 60 items from a search address, shown 12
// at a time, "<<" and ">>" between request pages, each request page kept as an archived reply for
// 120 s under a name of its address, mode, keyword, region and page; or, for a grid without a mode,
// pages of 12 appended one after another with the ids of all items so far from the reply, under
// the end rule of PagingEnd.h (an item already shown is not added again, a page adding none ends).
//
// The pager holds the lists and counters of the page on screen and knows which rows they make; its
// host screen sends the requests, shows the rows and keeps the timers. A reply or stored reply
// replaces the page's lists (full, shown and id lists); only a grid without a mode appends. Each
// load (the first, a page move, a pull, Reload) starts anew: an answer to a request of an earlier
// load is not the current one and is to be dropped unread. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CurrentRequest.h"
#include "core/PagingEnd.h"
#include "core/UVRecordList.h"
#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"

class UVConnectionNotification;

template <class Record>
class GridPager {
public:
    static constexpr int kPageLimit = 60;
    static constexpr int kRevealStep = 12;
    static constexpr int kNoModeLimit = 12;
    static constexpr double kCacheLifetime = 120;

    struct Setup {
        std::string address;      // the search address, e.g. "%@/icon/search" filled
        std::string cacheBase;    // the cache name before "?locale_id=%d?page=%d"
        std::string flagKey;      // "isget_iconid", "isget_wpid" or "isget_stid"
        std::string idsKey;       // the id list of a reply without a mode: "icon_ids"...
        bool listMode = false;    // request pages of 60 (the four list modes cache them)
        kit::Dict queryParams;    // "scope", "keyword", "keyword_type" when set
        // The "sort" to send; none is sent when nil.
        UVText sort = "approved";
        // The header while the page on screen has not arrived; nil: computed from the counters.
        UVText headerWhileLoading = "0-0";
    };

    // The address, then "/" and the mode when set, then "/" and the keyword when set.
    static std::string cacheBaseFor(const std::string& address, const UVText& mode, const UVText& keyword);
    static bool isListMode(const UVText& mode);

    explicit GridPager(Setup setup) : setup_(std::move(setup)) {}

    const Setup& setup() const { return setup_; }
    bool listMode() const { return setup_.listMode; }
    void setSort(UVText sort) { setup_.sort = std::move(sort); }

    // The cache name of the request page on screen ("%@?locale_id=%d?page=%d", page 0 written 1).
    std::string cacheName() const { return cacheName(setup_.cacheBase); }
    // The same for another name before "?locale_id=%d?page=%d".
    std::string cacheName(const std::string& base) const;
    // The request of the page on screen; `freshWithoutItems`: the stamp is fresh but the stored
    // reply holds no items (neither the flag nor "sort" is sent then).
    kit::Dict requestParams(bool freshWithoutItems) const;

    // A new load; its request, when one is sent, is remembered by setRequest.
    void startLoad();
    void setRequest(const std::shared_ptr<UVConnectionNotification>& request) { request_.set(request); }
    bool isCurrentReply(const kit::Notification& n) const { return request_.answers(n); }
    bool screenLeft() { return request_.leave(); }  // see CurrentRequest::leave

    void clear();                 // empties the shown, full and id lists
    void movePages(int delta);    // both page counters by `delta` (when both can step), the lists emptied
    void resetReveal() { page_ = 0; }
    void rewind();                // back to the first request page, the lists emptied
    void showPage(const kit::Dict& result);    // a list-mode page (reply or stored)
    void appendPage(const kit::Dict& result);  // a page of the grid without a mode

    // Whether the row about to show asks for a reveal: it is the last row and more items remain.
    bool wantsMore(int row) const;
    // A grid without a mode: the next page to ask, false when no page follows (see steppedCount).
    [[nodiscard]] bool stepPage();
    void reveal();  // list modes: the next 12 of the page

    enum class Row { Empty, Grid, LoadMore, NextPage };
    int rowCount() const;
    Row rowAt(int row) const;

    // A full request page before it, and a request page number that can step (see steppedCount).
    bool nextPageEnabled() const;
    bool previousPageEnabled() const;
    std::string headerText() const;  // "a-b"; see Setup::headerWhileLoading

    // What a tap at `position` of the shown items hands the detail screen; nothing when the
    // position lies outside the shown items or the id list, or the id there was refused.
    struct HandOff {
        UVReplyList ids;
        int index = 0;
        std::int64_t itemID = 0;
        std::optional<std::int64_t> page;  // zero-based request page, list modes only
    };
    std::optional<HandOff> handOff(int position) const;

    const UVRecordList<Record>& shown() const { return shown_; }
    const UVRecordList<Record>& all() const { return all_; }
    const UVReplyList& ids() const { return ids_; }
    const UVReplyList& idsNoCache() const { return idsNoCache_; }
    std::int64_t page() const { return page_; }
    std::int64_t APIPage() const { return APIPage_; }
    std::int64_t NowShowPage() const { return NowShowPage_; }
    std::int64_t CanGetAllCount() const { return CanGetAllCount_; }
    std::int64_t allCount() const { return allCount_; }
    bool isLoad() const { return isLoad_; }
    bool isMoreLoad() const { return isMoreLoad_; }
    void setIsMoreLoad(bool pending) { isMoreLoad_ = pending; }

private:
    int shownCount() const { return static_cast<int>(shown_->size()); }
    // Items of the page (list modes) or of the service left to show, and a page to ask them from
    // (the paging not ended).
    bool hasMore() const;
    int pageCount() const { return static_cast<int>(all_->size()); }

    Setup setup_;
    UVRecordList<Record> shown_ = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    UVRecordList<Record> all_ = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    UVReplyList ids_ = std::make_shared<kit::Array>();
    UVReplyList idsNoCache_;
    std::int64_t page_ = 0;
    std::int64_t APIPage_ = 0;
    std::int64_t NowShowPage_ = 0;
    std::int64_t CanGetAllCount_ = 0;
    std::int64_t allCount_ = 0;
    int lastPageCount_ = 0;
    bool isLoad_ = false;
    bool isMoreLoad_ = false;
    PagingEnd end_;  // of the grid without a mode
    CurrentRequest request_;
};

class UVIcon;
class UVWallpaper;
class UVStamp;
extern template class GridPager<UVIcon>;
extern template class GridPager<UVWallpaper>;
extern template class GridPager<UVStamp>;
