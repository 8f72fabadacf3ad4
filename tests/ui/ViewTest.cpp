/*
 * These tests check how View keeps its subviews in order and moves them between parents, finds
 * views by tag, and works out frames from a new centre. They also check converting rects to window
 * coordinates, clamping alpha and resizing subviews by their autoresizing masks. The last test
 * checks Control's target-action list: a target added twice for the same action and event, a
 * disabled control, removing one action, and a target that has been released.
 */
#include "ui/View.h"

#include <gtest/gtest.h>

#include "ui/Control.h"
#include "ui/Window.h"

namespace {

using kit::Rect;
using kit::View;

TEST(ViewTest, SubviewsAreOrderedAndMoveBetweenParents) {
    auto a = View::create();
    auto b = View::create();
    auto child = View::create(Rect(1, 2, 3, 4));
    auto other = View::create();
    a->addSubview(child);
    // Inserting at index 0 puts other before child, which addSubview had appended, so the order is
    // {other, child}.
    a->insertSubview(other, 0);
    EXPECT_EQ(a->subviews(), (std::vector<std::shared_ptr<View>>{other, child}));
    // The last element of subviews() is the front one, so moving other to the front moves it from
    // index 0 to the end.
    a->bringSubviewToFront(other.get());
    EXPECT_EQ(a->subviews().back(), other);

    // Adding child to b also takes it out of a, which keeps only other.
    b->addSubview(child);  // moves
    EXPECT_EQ(a->subviews().size(), 1u);
    EXPECT_EQ(child->superview(), b);
    child->removeFromSuperview();
    EXPECT_TRUE(b->subviews().empty());
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = View::create();
    auto first = View::create();
    auto deep = View::create();
    auto second = View::create();
    deep->setTag(7);
    second->setTag(7);
    first->addSubview(deep);
    root->addSubview(first);
    root->addSubview(second);
    // deep lies under first, which was added before second, so deep is found ahead of the
    // shallower second: each subtree is searched in full before the next sibling.
    EXPECT_EQ(root->viewWithTag(7), deep);
    root->setTag(7);
    // The view itself is checked before any of its subviews.
    EXPECT_EQ(root->viewWithTag(7), root);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(ViewTest, GeometryFollowsFrameCenterAndWindow) {
    auto window = kit::Window::create(Rect(0, 0, 320, 480));
    auto panel = View::create(Rect(10, 20, 100, 50));
    auto label = View::create(Rect(5, 5, 10, 10));
    panel->addSubview(label);
    window->addSubview(panel);
    // Setting the centre keeps the size: (160,240) minus half of 100x50 gives the origin
    // (110,215).
    panel->setCenter({160, 240});
    EXPECT_EQ(panel->frame(), Rect(110, 215, 100, 50));
    // The bounds (0,0,10,10) are shifted by label's origin (5,5) and then by panel's new origin
    // (110,215), giving (115,220); the window sits at the origin and adds nothing.
    EXPECT_EQ(label->convertRectToWindow(label->bounds()), Rect(115, 220, 10, 10));
    EXPECT_EQ(label->window(), window);
    EXPECT_EQ(View::create()->window(), nullptr);
    // Alpha above 1 is clamped to 1.
    panel->setAlpha(1.5);
    EXPECT_EQ(panel->alpha(), 1.0);
}

// Target counts its calls. tapped receives the sending control and records its tag, while plain
// takes no sender, so addTarget accepts both kinds of member function.
struct Target : kit::Object {
    int taps = 0;
    int tagSeen = 0;
    void tapped(kit::Control& sender) {
        ++taps;
        tagSeen = sender.tag();
    }
    void plain() { ++taps; }
};

// A screen's root made 548 high and laid out 455 high between the bars, as a container does.
TEST(ViewTest, ANewSizeMovesAndResizesTheSubviewsByTheirMasks) {
    // Each case starts the root at 320x548 and gives it a height 93 smaller, except the
    // flexible-height case, which shrinks by 98.
    const struct {
        const char* name;
        std::uint32_t mask;
        Rect before;
        Rect after;
    } cases[] = {
        {"fixed", kit::AutoresizingNone, Rect(0, 40, 320, 458), Rect(0, 40, 320, 458)},
        {"bottom banner", kit::AutoresizingFlexibleTopMargin, Rect(0, 498, 320, 50), Rect(0, 405, 320, 50)},
        {"list", kit::AutoresizingFlexibleWidth | kit::AutoresizingFlexibleHeight, Rect(0, 40, 320, 458),
         Rect(0, 40, 320, 365)},
        {"centred", kit::AutoresizingFlexibleTopMargin | kit::AutoresizingFlexibleBottomMargin, Rect(0, 100, 20, 48),
         Rect(0, 100 - 93.0 * 100 / 500, 20, 48)},
        {"no room left", kit::AutoresizingFlexibleHeight, Rect(0, 0, 320, 50), Rect(0, 0, 320, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = View::create(Rect(0, 20, 320, 548));
        auto child = View::create(c.before);
        child->setAutoresizingMask(c.mask);
        root->addSubview(child);
        // Only the size change counts for the masks. Height 450 makes the change -98, so the
        // 50-high child of the no-room-left case would get a negative height, which is clamped to
        // 0. The other cases shrink by 93: the banner's flexible top margin takes it all
        // (498-93=405), the list's height takes it all (458-93=365), and the centred view's
        // margins share it by size: top 100, bottom 400, so y = 100 - 93*100/500 = 81.4.
        root->setFrame(Rect(0, 44, 320, c.mask == kit::AutoresizingFlexibleHeight ? 450 : 455));
        EXPECT_EQ(child->frame(), c.after);
    }
}

TEST(ControlTest, TheSameTargetAndActionAddedTwiceFiresOnce) {
    auto control = std::make_shared<kit::Control>();
    control->setTag(12);
    auto target = std::make_shared<Target>();
    // The second identical registration adds nothing, so one TouchUpInside event gives one tap.
    control->addTarget(target, &Target::tapped, kit::ControlEventTouchUpInside);
    control->addTarget(target, &Target::tapped, kit::ControlEventTouchUpInside);
    control->addTarget(target, &Target::plain, kit::ControlEventValueChanged);
    control->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    EXPECT_EQ(target->taps, 1);
    EXPECT_EQ(target->tagSeen, 12);

    // A disabled control sends no actions, so taps stays at 1.
    control->setEnabled(false);
    control->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    EXPECT_EQ(target->taps, 1);
    control->setEnabled(true);

    // Only the tapped action for TouchUpInside is removed. The combined event then reaches plain
    // alone, taking taps to 2.
    control->removeTarget(target.get(), &Target::tapped, kit::ControlEventTouchUpInside);
    control->sendActionsForControlEvents(kit::ControlEventTouchUpInside | kit::ControlEventValueChanged);
    EXPECT_EQ(target->taps, 2);

    target.reset();  // a gone target is skipped
    control->sendActionsForControlEvents(kit::ControlEventValueChanged);
}

}  // namespace
