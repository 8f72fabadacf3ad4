#include "driver/Scrolling.h"

#include <algorithm>

#include "driver/FrontScreen.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/ScrollView.h"

namespace kit::driver {
namespace {

bool hasPullHeader(const ScrollView& scrollView) {
    const auto& subviews = scrollView.subviews();
    return std::any_of(subviews.begin(), subviews.end(), [](const auto& view) {
        return std::dynamic_pointer_cast<PullToRefreshHeader>(view) != nullptr;
    });
}

// The first scroll view on screen that `wanted` accepts.
std::shared_ptr<ScrollView> firstScrollView(bool (*wanted)(const ScrollView&)) {
    for (const auto& element : FrontScreen::current().elements())
        if (auto view = element.isItem() ? nullptr : std::dynamic_pointer_cast<ScrollView>(element.view);
            view && wanted(*view))
            return view;
    return nullptr;
}

Result reachScrollView(const Element& element, std::shared_ptr<ScrollView>& scrollView) {
    scrollView = element.isItem() ? nullptr : std::dynamic_pointer_cast<ScrollView>(element.view);
    if (!scrollView) return Result::failure(element.describe() + " is not a scroll view");
    if (const auto why = FrontScreen::current().whyUntouchable(*scrollView); !why.empty()) return Result::failure(why);
    if (!scrollView->isScrollEnabled()) return Result::failure(element.describe() + " does not scroll");
    return Result::success();
}

}  // namespace

Result scroll(double dy) {
    auto view = firstScrollView([](const ScrollView& v) { return v.isScrollEnabled(); });
    if (!view) return Result::failure("no scroll view on screen");
    return scroll(Element(view), Point{0, dy});
}

Result scroll(const Element& element, Point delta) {
    std::shared_ptr<ScrollView> scrollView;
    if (auto reached = reachScrollView(element, scrollView); !reached) return reached;
    scrollView->drag(delta);
    return Result::success();
}

Result pullToRefresh() {
    auto view = firstScrollView(hasPullHeader);
    if (!view) return Result::failure("nothing on screen can be pulled to refresh");
    return pullToRefresh(Element(view));
}

Result pullToRefresh(const Element& element) {
    std::shared_ptr<ScrollView> scrollView;
    if (auto reached = reachScrollView(element, scrollView); !reached) return reached;
    if (!hasPullHeader(*scrollView)) return Result::failure(element.describe() + " has no pull-to-refresh header");
    scrollView->drag(Point{0, -kPullDistance - scrollView->contentOffset().y});
    return Result::success();
}

}  // namespace kit::driver
