/*
 * Tests for the driver's scrolling helpers: a plain scroll of the first scroll view,
 * pull-to-refresh, and bringing a control within reach above the area a content inset marks as
 * covered. Each test works on the DriverTest fixture's screen. Each driver call returns a result
 * that is true on success and otherwise carries an error text, which the tests compare word for
 * word.
 */
#include "driver/Scrolling.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "ui/Button.h"
#include "ui/PullToRefreshHeader.h"

namespace {

using kit::Rect;
using namespace kit::driver;

// A table whose scrolling the screen passes on to a pull-to-refresh header, as the screens do.
struct Refreshing : kit::TableViewDataSource, kit::TableViewDelegate, kit::PullToRefreshHeaderDelegate {
    // The test sets this after creating the object, and the scroll callbacks dereference it, so it
    // must be set before the table scrolls.
    std::shared_ptr<kit::PullToRefreshHeader> header;
    int refreshes = 0;

    int tableViewNumberOfRowsInSection(kit::TableView&, int) override { return 3; }
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView&, kit::IndexPath) override {
        return kit::TableViewCell::create(kit::TableViewCellStyle::Default, "");
    }
    // The table's scroll and drag-end events are passed on to the header, which is how the header
    // sees the pull; pullToRefresh relies on this path to trigger a refresh.
    void scrollViewDidScroll(kit::ScrollView& view) override { header->refreshScrollViewDidScroll(view); }
    void scrollViewDidEndDragging(kit::ScrollView& view, bool) override {
        header->refreshScrollViewDidEndDragging(view);
    }
    void pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader&) override { ++refreshes; }
    bool pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader&) override { return refreshes > 0; }
};

class ScrollingTest : public support::DriverTest {};

TEST_F(ScrollingTest, ScrollDragsTheFirstScrollViewAndShowsTheNextRows) {
    // Scrolling 440 points moves the offset by exactly that much, so the top rows leave the
    // screen: Row 12 is visible and Row 0 is not.
    EXPECT_TRUE(scroll(440));
    EXPECT_EQ(screen->table->contentOffset().y, 440);
    EXPECT_TRUE(find(byText("Row 12")));
    EXPECT_FALSE(find(byText("Row 0")));

    // With scrolling off, the same table is refused by its kind, and a view that is not a scroll
    // view gets its own error.
    screen->table->setScrollEnabled(false);
    EXPECT_EQ(scroll(screen->table, {0, 10}).error, "TableView does not scroll");
    EXPECT_EQ(scroll(screen->label, {0, 10}).error, "Label \"Hello\" is not a scroll view");
}

TEST_F(ScrollingTest, PullToRefreshDragsPastTheThresholdAndLetsGo) {
    // No view with a pull-to-refresh header has been added yet, so the call has nothing to pull.
    EXPECT_EQ(pullToRefresh().error, "nothing on screen can be pulled to refresh");

    auto refreshing = std::make_shared<Refreshing>();
    auto table = kit::TableView::create(Rect(0, 0, 320, 416));
    // The header is a full table height above the content origin (y = -416 for a 416-high table),
    // so only a pull downward brings it into view.
    refreshing->header = kit::PullToRefreshHeader::create(Rect(0, -416, 320, 416));
    refreshing->header->setDelegate(refreshing);
    table->addSubview(refreshing->header);
    table->setDataSource(refreshing);
    table->setDelegate(refreshing);
    screen->view()->addSubview(table);

    EXPECT_TRUE(pullToRefresh());
    EXPECT_EQ(refreshing->refreshes, 1);
    EXPECT_EQ(refreshing->header->state(), kit::PullToRefreshState::Loading);
}

// A panel laid over a form's lower part, which the form's bottom inset stands for: what is brought
// within reach comes to rest above the panel.
TEST_F(ScrollingTest, BringingWithinReachKeepsClearOfWhatTheInsetsStandFor) {
    auto form = kit::ScrollView::create(Rect(0, 0, 320, 460));
    form->setContentSize({320, 1000});
    auto field = kit::Button::create(kit::ButtonType::Custom, Rect(20, 300, 200, 30));
    field->setTitle("Website");
    form->addSubview(field);
    screen->view()->addSubview(form);
    auto panel = kit::View::create(Rect(0, 200, 320, 260));
    screen->view()->addSubview(panel);
    // Before the inset is set, the field at y 300 lies under the panel, which starts at y 200, so
    // the tap fails.
    EXPECT_FALSE(tap(byText("Website")));
    // The 260-point bottom inset equals the panel's height (200 + 260 = 460, the form's height),
    // and this is what tells the driver which part is covered.
    form->setContentInset({0, 0, 260, 0});

    // The field's bottom edge in window coordinates must end at or above the panel's top, and only
    // then does the same tap succeed.
    EXPECT_TRUE(bringWithinReach(Element(field)));
    EXPECT_LE(field->convertRectToWindow(field->bounds()).maxY(), panel->convertRectToWindow(panel->bounds()).minY());
    EXPECT_TRUE(tap(byText("Website")));
}

}  // namespace
