#pragma once
// The life of a paged list's requests on its screen. Only an answer to the latest list request is
// applied, so an earlier page's or another list's late answer is dropped. The next page is
// scheduled here, one at a time, and cancelled when the list starts again. A screen stops hearing
// its requests while it is away; a request left unanswered then is sent again on its return, so
// no page is skipped and the load-more row and spinners stay true.
#include <functional>
#include <memory>
#include <utility>

#include "core/CurrentRequest.h"
#include "core/PagedList.h"
#include "foundation/NotificationCenter.h"

namespace kit {
class Timer;
}

class LatestListRequest final {
public:
    LatestListRequest() = default;
    LatestListRequest(const LatestListRequest&) = delete;
    LatestListRequest& operator=(const LatestListRequest&) = delete;
    ~LatestListRequest();

    void sent(const std::shared_ptr<UVConnectionNotification>& request);
    // Whether the notification answers the latest request, which then is answered.
    bool take(const kit::Notification& n);
    // `loadmore` runs after `delay` seconds, unless cancelled first.
    void scheduleMore(double delay, std::function<void()> loadmore);
    // The list's row `row` comes into view: when a next page is due from it, the list marks one as
    // on its way and `loadmore` is scheduled.
    template <class Record>
    void rowShown(PagedList<Record>& list, int row, double delay, std::function<void()> loadmore) {
        if (!list.wantsMore(row)) return;
        list.isMoreLoad = true;
        scheduleMore(delay, std::move(loadmore));
    }
    void cancelMore();
    // The screen goes away: an unanswered request is forgotten, to be sent again.
    void screenLeft();
    // The screen is back: true (once) when the request lost while away is to be sent again.
    bool resendOnReturn();

private:
    CurrentRequest request_;
    bool pending_ = false;
    bool resend_ = false;
    std::shared_ptr<kit::Timer> moreTimer_;
};
