#pragma once
// A list of apps read from the service a page at a time, one LinkIconAdPageCell row per app: the
// empty row while it holds none, and the load-more row while the service has more (`total`, which
// the screen may raise by entries of its own). The next page is asked 1.0 s after the last row
// comes into view (not row 1, not while a page is on its way). The page counter moves only with a
// page read, so a failed page is asked again at the next scroll to the end; a page read with no
// next one (see steppedCount), or one that adds no app (see PagingEnd.h), ends the list until it
// restarts. Only the answer to the latest request counts; a
// request whose answer is lost because the screen went away is to be sent again when it comes
// back. The screen sends the requests and reads the entries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "core/LatestListRequest.h"
#include "core/PagingEnd.h"

class ImageStore;
class UVAppli;

namespace kit {
class ActivityIndicatorView;
class Object;
class TableView;
class TableViewCell;
}  // namespace kit

class AppPageList {
public:
    static constexpr double kLoadMoreDelay = 1.0;

    std::vector<std::shared_ptr<UVAppli>> entries;
    std::int64_t page = 0;              // the last page read
    std::int64_t count = 0;             // the service's total
    bool dataArrived = false;  // a page has been read

    // Rows.
    int rowCount(std::int64_t total) const;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, int row, const std::string& emptyText,
                                                   const std::shared_ptr<kit::ActivityIndicatorView>& indicator,
                                                   const std::shared_ptr<ImageStore>& imageStore,
                                                   const std::shared_ptr<kit::Object>& mainView) const;
    // Gives an app's row its background; true when the row asks for the next page, which is then
    // on its way until read, failed or dropped.
    bool rowWillShow(kit::TableViewCell& cell, int row, std::int64_t total);
    bool isMoreLoad() const { return moreLoad_; }
    std::shared_ptr<UVAppli> entryAt(int row) const;

    // Requests. `step`: the page after the last one read, else that page itself (also when no page
    // follows it, which no row asks for).
    std::int64_t pageToAsk(bool step) const;
    void sent(const std::shared_ptr<UVConnectionNotification>& request, bool step);
    // Whether `n` answers the latest request, which then is answered.
    bool take(const kit::Notification& n);
    // A page read: the apps `make` makes (null for none) of the entries of its "lists" that the list
    // does not hold yet (an entry's id under `key`), then the counter and total from its reply.
    template <class Make>
    void read(const kit::Value& result, Make&& make, RowKey key) {
        end_.appendPage(entries, result["lists"], make, key);
        readCounters(result["page"].integerValue(), result["count"].integerValue());
    }
    void failed() { moreLoad_ = false; }
    void drop();     // the request on its way, if any, is dropped for good
    void restart();  // emptied and back to the first page, the request dropped
    // The screen goes away: the request on its way, if any, is forgotten, to be sent again on return.
    void screenLeft() { request_.screenLeft(); }
    // The screen is back: whether (once) a request is to be sent again, and whether it was a step.
    std::optional<bool> resendOnReturn();

private:
    // Fewer entries than `total`, the paging not ended, and a page on its way or one to ask them from.
    bool hasMore(std::int64_t total) const;
    void readCounters(std::int64_t readPage, std::int64_t total);

    LatestListRequest request_;
    bool step_ = false;  // the latest request is a step
    bool moreLoad_ = false;
    PagingEnd end_;
};
