/*
 * Tests a scroll view's delegate calls and offset rules: programmatic offsets, animated and not;
 * drags within and past the content; bouncing; paging; a delegate that moves the offset itself;
 * and clamping when content or inset shrink. The Recorder logs each delegate call as a string,
 * with the dragging and decelerating flags in force at that moment, so a test can compare a whole
 * sequence. The fixture gives a 320 by 480 view over 320 by 1000 of content, so the largest
 * resting offset is 520. A second fixture puts a scroll view in a window that reaches below the
 * screen and checks what the screen's edge and the keyboard hide.
 */
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/FirstResponder.h"
#include "ui/TextView.h"
#include "ui/Window.h"

namespace {

using kit::Point;
using kit::Rect;
using kit::ScrollView;

// Records the delegate calls as text, with the flags the scroll view shows at each.
struct Recorder : kit::ScrollViewDelegate {
    std::vector<std::string> calls;
    // An optional hook run after a scroll is logged, letting a test change the offset from inside
    // the delegate call.
    std::function<void(ScrollView&)> onScroll;

    static std::string flags(ScrollView& v) {
        // Appending both flags shows whether each call came during the drag or during
        // deceleration.
        return std::string(v.isDragging() ? " dragging" : "") + (v.isDecelerating() ? " decelerating" : "");
    }
    void scrollViewDidScroll(ScrollView& v) override {
        // The offset is truncated to int, so drag steps of 50/3 and 100/3 are logged as 16 and 33.
        calls.push_back("scroll " + std::to_string(int(v.contentOffset().x)) + "," +
                        std::to_string(int(v.contentOffset().y)) + flags(v));
        // Runs after logging, so the logged offset is the one before the hook changed it.
        if (onScroll) onScroll(v);
    }
    void scrollViewWillBeginDragging(ScrollView& v) override { calls.push_back("willBeginDragging" + flags(v)); }
    void scrollViewDidEndDragging(ScrollView& v, bool decelerate) override {
        calls.push_back(std::string("didEndDragging ") + (decelerate ? "decelerate" : "stop") + flags(v));
    }
    void scrollViewDidEndDecelerating(ScrollView& v) override { calls.push_back("didEndDecelerating" + flags(v)); }
    // Logs no flags, so the line is the same whatever state the animation ends in.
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
    // Setting the same offset again sends no scroll call, so only two scrolls are expected.
    view->setContentOffset({0, 100});  // unchanged: no call
    view->setContentOffset({0, 300}, true);
    EXPECT_EQ(view->contentOffset(), (Point{0, 300}));
    // The animated offset applies at once, but the animation's end waits for the clock.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"scroll 0,100", "scroll 0,300"}));
    // Only after the clock moves by the animation duration does the end call arrive.
    kit::Clock::advance(kit::kScrollAnimationDuration);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->calls.back(), "didEndScrollingAnimation");
}

TEST_F(ScrollViewTest, DragWithinTheContentStopsWhereTheFingerLeavesIt) {
    // The drag moves in three steps and ends within range, so it stops without decelerating.
    view->drag(50);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging dragging", "scroll 0,16 dragging",
                                                         "scroll 0,33 dragging", "scroll 0,50 dragging",
                                                         "didEndDragging stop dragging"}));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->contentOffset(), (Point{0, 50}));
}

TEST_F(ScrollViewTest, PullPastTheTopBouncesBackAfterTheDrag) {
    // Past the top, the drag ends decelerating and bounces back in two steps, -20 then 0.
    view->drag(-40);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"willBeginDragging dragging", "scroll 0,-20 dragging", "scroll 0,-40 dragging",
                                        "didEndDragging decelerate dragging", "scroll 0,-20 decelerating",
                                        "scroll 0,0 decelerating", "didEndDecelerating"}));
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));

    recorder->calls.clear();
    // Without bouncing, a pull past the top moves nothing and the drag simply stops.
    view->setBounces(false);
    view->drag(-40);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging dragging", "didEndDragging stop dragging"}));

    recorder->calls.clear();
    // With scrolling off, a drag produces no delegate calls at all.
    view->setScrollEnabled(false);
    view->drag(100);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPage) {
    // Six pages of 320 each, so the offsets run from 0 to 1600.
    view->setContentSize({320 * 6, 480});
    view->setPagingEnabled(true);
    struct Case {
        double from;
        double delta;
        double page;
    };
    // 200 and 420 settle on page 1, 150 on page 0, 1900 past the end on page 5, and 960 lands
    // exactly on page 3.
    for (const Case& c : {Case{0, 200, 1}, Case{320, 100, 1}, Case{320, -170, 0}, Case{1600, 300, 5}, Case{640, 320, 3}}) {
        view->setContentOffset({c.from, 0});
        recorder->calls.clear();
        view->drag(Point{c.delta, 0});
        EXPECT_EQ(view->contentOffset(), (Point{c.page * 320, 0})) << c.from << " + " << c.delta;
        const bool settled = recorder->calls.back() == "didEndDecelerating";
        // A decelerating end is logged only when the drag stopped off a page boundary.
        EXPECT_EQ(settled, c.from + c.delta != c.page * 320) << c.from << " + " << c.delta;
    }
}

TEST_F(ScrollViewTest, ADelegateThatHoldsTheOffsetKeepsItsSayDuringADrag) {
    // Any offset above the top is put straight back to 0, inside the scroll call itself.
    recorder->onScroll = [](ScrollView& v) {
        if (v.contentOffset().y < 0) v.setContentOffset({0, 0});
    };
    view->drag(-100);
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
    // With the offset held in range, the drag ends by stopping rather than bouncing.
    EXPECT_EQ(recorder->calls.back(), "didEndDragging stop dragging");
}

TEST_F(ScrollViewTest, OffsetReturnsIntoRangeWhenTheContentShrinksAtRest) {
    view->setContentOffset({0, 500});
    view->setContentSize({320, 600});
    // Content of 600 under a 480 view allows at most 120, so 500 is pulled back to it.
    EXPECT_EQ(view->contentOffset(), (Point{0, 120}));
    view->setContentInset({60, 0, 0, 0});
    view->setContentOffset({0, -60});
    // A 60 top inset allowed -60; once it is removed the offset returns to 0.
    view->setContentInset({});
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
}

}  // namespace

namespace {

// Grows the text view with its text, as a form's description row does.
struct Growing : kit::TextViewDelegate {
    void textViewDidChange(kit::TextView& view) override {
        const Rect frame = view.frame();
        // Height is at least 88; the enclosing scroll view's content then reaches 200 past the
        // text view's bottom.
        view.setFrame(Rect(frame.origin, {frame.width(), std::max(88.0, view.contentSize().height)}));
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view.superview()))
            scroll->setContentSize({320, view.frame().maxY() + 200});
    }
};

// A scroll view that reaches below the screen (from 64, 548 high, on a 568-point screen) sees only
// down to the screen's edge, and while the keyboard is up only down to it: its content's end and
// the caret of the text view being edited in it scroll out from under them.
using ScrollViewScreenTest = support::SandboxTest;

TEST_F(ScrollViewScreenTest, TheKeyboardAndTheScreensEdgeHideNoContent) {
    auto window = kit::Window::create(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto scroll = ScrollView::create(Rect(0, 64, 320, 548));
    window->addSubview(scroll);
    scroll->setContentSize({320, 1000});
    // From 64 and 548 high, the view ends at 612, 44 points below the 568-point screen.
    EXPECT_EQ(scroll->obscuredBottom(), 44);
    scroll->drag(2000);
    // 1000 + 44 - 548 is 496: the drag is clamped so the content's end meets the screen's edge.
    EXPECT_EQ(scroll->contentOffset().y, 1000 + 44 - 548);  // the end meets the screen's edge

    scroll->setContentOffset({0, 0});
    auto text = kit::TextView::create(Rect(10, 100, 300, 88));
    auto growing = std::make_shared<Growing>();
    text->setDelegate(growing);
    scroll->addSubview(text);
    const double keyboardTop = kit::FirstResponder::keyboardFrame().minY();
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(text->typeText(lines + "end"));
    // With the keyboard up, everything below the keyboard's top, down to 612, counts as hidden.
    EXPECT_EQ(scroll->obscuredBottom(), 612 - keyboardTop);
    // In window coordinates, the caret lies between the scroll view's top at 64 and the keyboard.
    const Rect caret = text->convertRectToWindow(*text->caretRect());
    EXPECT_LE(caret.maxY(), keyboardTop);
    EXPECT_GE(caret.minY(), 64);
    EXPECT_GT(text->frame().height(), 300);  // it grew past the keyboard's top

    scroll->drag(5000);  // the end of the content comes up to the keyboard
    // Converted to the window, the content's bottom edge sits exactly at the keyboard's top.
    EXPECT_EQ(scroll->convertRectToWindow(Rect(0, scroll->contentSize().height, 1, 1)).minY(), keyboardTop);
    ASSERT_TRUE(text->resignFirstResponder());  // the keyboard goes: the offset settles into range
    // With the keyboard gone, only the 44 points below the screen stay hidden, and the offset
    // clamps to match.
    EXPECT_EQ(scroll->contentOffset().y, scroll->contentSize().height + 44 - 548);
}

}  // namespace
