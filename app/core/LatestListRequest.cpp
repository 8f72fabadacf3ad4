/*
 * Tracks the latest list request, whether it still awaits an answer, and one load-more timer.
 * screenLeft and resendOnReturn carry an unanswered request across the screen's absence.
 */
#include "core/LatestListRequest.h"

#include <utility>

#include "foundation/RunLoop.h"

LatestListRequest::~LatestListRequest() { cancelMore(); }

void LatestListRequest::sent(const std::shared_ptr<UVConnectionNotification>& request) {
    request_.set(request);
    pending_ = true;
}

bool LatestListRequest::take(const kit::Notification& n) {
    if (!request_.answers(n)) return false;
    pending_ = false;
    return true;
}

void LatestListRequest::scheduleMore(double delay, std::function<void()> loadmore) {
    cancelMore();
    // The previous timer is invalidated first, so only one next-page load is ever scheduled.
    moreTimer_ = kit::performAfterDelay(delay, std::move(loadmore));
}

void LatestListRequest::cancelMore() {
    if (moreTimer_) moreTimer_->invalidate();
    moreTimer_.reset();
}

void LatestListRequest::screenLeft() {
    // Only a request still pending when the screen leaves is marked for resending; forgetting it
    // makes its late answer fail take().
    resend_ = pending_;
    pending_ = false;
    request_.forget();
}

bool LatestListRequest::resendOnReturn() { return std::exchange(resend_, false); }
