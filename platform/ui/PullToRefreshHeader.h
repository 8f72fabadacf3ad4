#pragma once
// A pull-to-refresh header (the platform has none; this one is ours): a view made with the frame
// (0, -h, w, h) and added to a table, so that it sits above the content. The screen passes on its
// scroll view's scrollViewDidScroll and scrollViewDidEndDragging, and the header follows the pull,
// asking its delegate (held weakly; without one, nothing is loading):
//  - Normal, "Pull down to refresh...": dragged more than 65 points above the top while the
//    delegate is not loading, it turns Pulling, "Release to refresh...", and back to Normal when
//    dragged back to within 65 points of the top.
//  - The end of a drag 65 points or more above the top while the delegate is not loading: the
//    delegate hears pullToRefreshDidTriggerRefresh, the header turns Loading, "Loading...", and the
//    scroll view's top inset becomes 60, so the content settles 60 points down with the header in
//    view. While Loading, scrolling keeps the top inset at what shows of those 60 points.
//  - refreshScrollViewDataSourceDidFinishedLoading: Normal, top inset 0, and the content is back at the top.
// Outside Loading, a drag clears the top inset. Every change to Normal refreshes the last-update
// text, "Last Updated: yyyy/MM/dd HH:mm" in the device's time zone from the delegate's date, or
// empty when it gives none. The status texts are keys of the main bundle's strings.
#include <memory>
#include <optional>

#include "foundation/Date.h"
#include "ui/View.h"

namespace kit {

class Label;
class PullToRefreshHeader;
class ScrollView;

class PullToRefreshHeaderDelegate {
public:
    virtual ~PullToRefreshHeaderDelegate() = default;
    virtual void pullToRefreshDidTriggerRefresh(PullToRefreshHeader&) = 0;
    virtual bool pullToRefreshDataSourceIsLoading(PullToRefreshHeader&) = 0;
    virtual std::optional<Date> pullToRefreshDataSourceLastUpdated(PullToRefreshHeader&) { return std::nullopt; }
};

enum class PullToRefreshState { Normal, Pulling, Loading };

class PullToRefreshHeader : public View {
public:
    using View::View;
    static std::shared_ptr<PullToRefreshHeader> create(Rect frame);

    std::shared_ptr<PullToRefreshHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PullToRefreshHeaderDelegate> delegate) { delegate_ = std::move(delegate); }
    PullToRefreshState state() const { return state_; }

    void refreshLastUpdatedDate();
    void refreshScrollViewDidScroll(ScrollView& scrollView);
    void refreshScrollViewDidEndDragging(ScrollView& scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(ScrollView& scrollView);

    std::shared_ptr<Label> statusLabel();
    std::shared_ptr<Label> lastUpdatedLabel();

protected:
    void didMoveToSuperview() override { makeLabels(); }

private:
    void makeLabels();
    void setState(PullToRefreshState state);
    bool delegateIsLoading();

    std::weak_ptr<PullToRefreshHeaderDelegate> delegate_;
    PullToRefreshState state_ = PullToRefreshState::Normal;
    std::shared_ptr<Label> statusLabel_;
    std::shared_ptr<Label> lastUpdatedLabel_;
};

}  // namespace kit
