#pragma once
// The list request of the Feed and News tabs that counts: only an answer to the latest one is
// applied, so an earlier page's or another list's late answer is dropped. A screen stops hearing
// its requests while it is away; a request left unanswered then is to be sent again on its return.
#include <memory>
#include <utility>

#include "foundation/NotificationCenter.h"
#include "lists/CurrentRequest.h"

class LatestListRequest final {
public:
    void sent(const std::shared_ptr<UVConnectionNotification>& request) {
        request_.set(request);
        pending_ = true;
    }
    // Whether the notification answers the latest request, which then is answered.
    bool take(const kit::Notification& n) {
        if (!request_.answers(n)) return false;
        pending_ = false;
        return true;
    }
    // The screen goes away: an unanswered request is forgotten, to be sent again.
    void screenLeft() {
        resend_ = pending_;
        pending_ = false;
        request_.forget();
    }
    // The screen is back: true (once) when the request lost while away is to be sent again.
    bool resendOnReturn() { return std::exchange(resend_, false); }

private:
    CurrentRequest request_;
    bool pending_ = false;
    bool resend_ = false;
};
