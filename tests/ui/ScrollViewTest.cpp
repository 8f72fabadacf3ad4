#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Point;
using kit::Rect;
using kit::ScrollView;

// Records the delegate calls as text, with the flags the scroll view shows at each.
struct Recorder : kit::ScrollViewDelegate {
    std::vector<std::string> calls;
    std::function<void(ScrollView&)> onScroll;

    static std::string flags(ScrollView& v) {
        return std::string(v.isDragging() ? " dragging" : "") + (v.isDecelerating() ? " decelerating" : "");
    }
    void scrollViewDidScroll(ScrollView& v) override {
        calls.push_back("scroll " + std::to_string(int(v.contentOffset().x)) + "," +
                        std::to_string(int(v.contentOffset().y)) + flags(v));
        if (onScroll) onScroll(v);
    }
    void scrollViewWillBeginDragging(ScrollView& v) override { calls.push_back("willBeginDragging" + flags(v)); }
    void scrollViewDidEndDragging(ScrollView& v, bool decelerate) override {
        calls.push_back(std::string("didEndDragging ") + (decelerate ? "decelerate" : "stop") + flags(v));
    }
    void scrollViewDidEndDecelerating(ScrollView& v) override { calls.push_back("didEndDecelerating" + flags(v)); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("didEndScrollingAnimation"); }
};

class ScrollViewTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        view->setContentSize({320, 1000});
        view->setDelegate(recorder);
    }
    std::shared_ptr<ScrollView> view = ScrollView::create(Rect(0, 0, 320, 480));
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, AnimatedOffsetScrollsAtOnceAndEndsTheAnimationOnTheClock) {
    view->setContentOffset({0, 100});
    view->setContentOffset({0, 100});  // unchanged: no call
    view->setContentOffset({0, 300}, true);
    EXPECT_EQ(view->contentOffset(), (Point{0, 300}));
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"scroll 0,100", "scroll 0,300"}));
    kit::Clock::advance(kit::kScrollAnimationDuration);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->calls.back(), "didEndScrollingAnimation");
}

TEST_F(ScrollViewTest, DragWithinTheContentStopsWhereTheFingerLeavesIt) {
    view->drag(50);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging dragging", "scroll 0,16 dragging",
                                                         "scroll 0,33 dragging", "scroll 0,50 dragging",
                                                         "didEndDragging stop dragging"}));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->contentOffset(), (Point{0, 50}));
}

TEST_F(ScrollViewTest, PullPastTheTopBouncesBackAfterTheDrag) {
    view->drag(-40);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"willBeginDragging dragging", "scroll 0,-20 dragging", "scroll 0,-40 dragging",
                                        "didEndDragging decelerate dragging", "scroll 0,-20 decelerating",
                                        "scroll 0,0 decelerating", "didEndDecelerating"}));
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));

    recorder->calls.clear();
    view->setBounces(false);
    view->drag(-40);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging dragging", "didEndDragging stop dragging"}));

    recorder->calls.clear();
    view->setScrollEnabled(false);
    view->drag(100);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPage) {
    view->setContentSize({320 * 6, 480});
    view->setPagingEnabled(true);
    struct Case {
        double from;
        double delta;
        double page;
    };
    for (const Case& c : {Case{0, 200, 1}, Case{320, 100, 1}, Case{320, -170, 0}, Case{1600, 300, 5}, Case{640, 320, 3}}) {
        view->setContentOffset({c.from, 0});
        recorder->calls.clear();
        view->drag(Point{c.delta, 0});
        EXPECT_EQ(view->contentOffset(), (Point{c.page * 320, 0})) << c.from << " + " << c.delta;
        const bool settled = recorder->calls.back() == "didEndDecelerating";
        EXPECT_EQ(settled, c.from + c.delta != c.page * 320) << c.from << " + " << c.delta;
    }
}

TEST_F(ScrollViewTest, ADelegateThatHoldsTheOffsetKeepsItsSayDuringADrag) {
    recorder->onScroll = [](ScrollView& v) {
        if (v.contentOffset().y < 0) v.setContentOffset({0, 0});
    };
    view->drag(-100);
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(recorder->calls.back(), "didEndDragging stop dragging");
}

TEST_F(ScrollViewTest, OffsetReturnsIntoRangeWhenTheContentShrinksAtRest) {
    view->setContentOffset({0, 500});
    view->setContentSize({320, 600});
    EXPECT_EQ(view->contentOffset(), (Point{0, 120}));
    view->setContentInset({60, 0, 0, 0});
    view->setContentOffset({0, -60});
    view->setContentInset({});
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
}

}  // namespace
