// A finger reaches the front-most view that takes touches at its point, where it is placed (its
// translation included): subviews before their superview, the last laid first; hidden, see-through
// to nothing, untouchable or clipped views and what they hold are passed over.
#include "ui/HitTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

namespace {

using kit::Point;
using kit::Rect;
using kit::View;

// Every case builds the same tree. The root is 100 by 100. It holds under (0,0 to 30,30) and then
// over (20,20 to 40,40). Over holds inner, which covers 20,20 to 30,30 in the root. So 25,25 lies
// in all three, 5,5 lies only in under, 35,35 lies in over but past inner, and 150,150 lies
// outside the root.
TEST(HitTestTest, TheFrontMostViewThatTakesTouchesIsHit) {
    struct Case {
        const char* name;
        std::function<void(View& under, View& over)> change;
        Point point;
        // The empty name also matches a hit test that returns a view missing from the names map,
        // since the lookup loop then leaves the name empty.
        const char* hit;  // "root", "under", "over", "inner" or "" for none
    };
    const std::vector<Case> cases{
        {"the later of two overlapping views", [](View&, View&) {}, {25, 25}, "inner"},
        {"the earlier where only it lies", [](View&, View&) {}, {5, 5}, "under"},
        {"a superview where its subviews are not", [](View&, View&) {}, {35, 35}, "over"},
        {"nothing outside every view", [](View&, View&) {}, {150, 150}, ""},
        {"a hidden view and what it holds", [](View&, View& over) { over.setHidden(true); }, {25, 25}, "under"},
        {"a view of alpha 0", [](View&, View& over) { over.setAlpha(0); }, {25, 25}, "under"},
        {"a see-through view still takes touches", [](View&, View& over) { over.setAlpha(0.1); }, {25, 25}, "inner"},
        {"a view without user interaction, and what it holds",
         [](View&, View& over) { over.setUserInteractionEnabled(false); }, {25, 25}, "under"},
        {"a subview outside its superview's bounds", [](View&, View& over) { over.subviews()[0]->setFrame(Rect(50, 50, 10, 10)); },
         {75, 75}, "inner"},
        {"a subview cut by its clipping superview",
         [](View&, View& over) {
             // Moving inner to 50,50 within over puts it at 70,70 to 80,80 in the root, well past
             // over's 20,20 to 40,40. Without clipping, 75,75 still reaches inner; once over
             // clips, only the root is left there.
             over.subviews()[0]->setFrame(Rect(50, 50, 10, 10));
             over.setClipsToBounds(true);
         },
         {75, 75}, "root"},
        {"a label takes no touches", [](View&, View& over) { over.addSubview(kit::Label::create(Rect(0, 0, 40, 40), "x")); },
         {25, 25}, "inner"},
        {"a translated view where it is moved to", [](View&, View& over) { over.setTransformTranslation({50, 50}); },
         {75, 75}, "inner"},
        {"not where its frame alone would put it", [](View&, View& over) { over.setTransformTranslation({50, 50}); },
         {25, 25}, "under"},
    };
    // A fresh tree is built for each case, so a change such as hiding over or translating it
    // cannot carry into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = View::create(Rect(0, 0, 100, 100));
        auto under = View::create(Rect(0, 0, 30, 30));
        auto over = View::create(Rect(20, 20, 20, 20));
        auto inner = View::create(Rect(0, 0, 10, 10));  // at 20,20 of the root
        over->addSubview(inner);
        root->addSubview(under);
        root->addSubview(over);
        // The change runs after the views are laid out and added, so it acts on views already in
        // place in the tree.
        c.change(*under, *over);
        // Maps each view back to its name, so the check can compare names and the failure message
        // shows which view was hit.
        const std::map<std::string, std::shared_ptr<View>> names{{"root", root}, {"under", under}, {"over", over}, {"inner", inner}};
        const auto hit = root->hitTest(c.point);
        std::string name;
        for (const auto& [n, v] : names)
            if (v == hit) name = n;
        EXPECT_EQ(name, c.hit);
    }
}

// The strip sits at y 100 in the root and is 320 wide, but its content is 960 wide. Far sits at x
// 400 in the content, beyond the visible width.
TEST(HitTestTest, AScrollViewClipsAndItsOffsetMovesWhatItHolds) {
    auto root = View::create(Rect(0, 0, 640, 480));
    auto strip = kit::ScrollView::create(Rect(0, 100, 320, 40));
    strip->setContentSize({960, 40});
    auto far = View::create(Rect(400, 0, 100, 40));
    strip->addSubview(far);
    root->addSubview(strip);
    EXPECT_EQ(root->hitTest({10, 110}), strip);
    // x 410 lies past the strip's 320-point width, so far cannot be reached there even though the
    // content extends that far.
    EXPECT_EQ(root->hitTest({410, 110}), root) << "cut by the strip";
    strip->setContentOffset({300, 0});
    // With an offset of 300, far's x 400 shows at 100 in the strip. The point 110,110 is 10,10
    // inside the strip, which is 410,10 in the content, and that lands in far.
    EXPECT_EQ(root->hitTest({110, 110}), far);
}

TEST(HitTestTest, ACellsContentViewLiesUnderWhatTheCellHolds) {
    auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "row");
    cell->setFrame(Rect(0, 0, 320, 132));
    auto strip = kit::ScrollView::create(Rect(0, 38, 320, 94));
    cell->addSubview(strip);
    // The content view is asked for only after the strip is added, yet the point 10,50 must still
    // reach the strip. The order of calls must not lift the content view above it.
    cell->contentView();
    EXPECT_EQ(cell->hitTest({10, 50}), strip);
}

// Back, target, panel and alert are added in that order, so only panel and alert come after
// target. The areas are listed front first, button before its panel, in root coordinates.
TEST(HitTestTest, TheAreasOverAViewAreThoseAHitTestTriesBeforeIt) {
    auto root = View::create(Rect(0, 0, 320, 480));
    auto back = View::create(Rect(0, 0, 320, 100));
    auto target = View::create(Rect(0, 50, 100, 100));
    auto own = View::create(Rect(0, 0, 10, 10));
    auto panel = View::create(Rect(10, 300, 300, 100));
    auto button = View::create(Rect(10, 10, 50, 20));
    auto alert = kit::AlertView::create("Title", "", {}, "OK", {});
    // The alert covers the whole root, target included, so only its being left out of the areas
    // keeps it from the list.
    alert->setFrame(root->bounds());
    target->addSubview(own);
    panel->addSubview(button);
    // The alert pointer is turned into a plain view pointer so that all four items in the braced
    // list share one type.
    for (const auto& view : {back, target, panel, std::shared_ptr<View>(alert)}) root->addSubview(view);
    const kit::TouchAreas areas(*root);
    std::vector<std::pair<const View*, Rect>> seen;
    for (const auto& area : areas.inFrontOf(*target)) seen.emplace_back(area.view, area.rect);
    // The button's rect is its 10,10 offset added to the panel's 10,300, giving 20,310.
    EXPECT_EQ(seen, (std::vector<std::pair<const View*, Rect>>{{button.get(), Rect(20, 310, 50, 20)},
                                                              {panel.get(), Rect(10, 300, 300, 100)}}))
        << "not what it holds, nor what lies under it, nor an alert (in a window of its own)";
}

}  // namespace
