/*
 * Implements the paged-grid test helpers by reading a PagedGridScreen's table, segmented control
 * and bar buttons, and by acting on them through the driver. Reads go to section 0 of the screen's
 * table. Each action that changes the screen (selectPage, tapBarButton, and tapMoreRow unless told
 * otherwise) asserts the driver reported no error and then calls settle, so the test's next check
 * sees the result. row scrolls a row into view before returning its cell, and revealOnce and
 * revealAll build on it to load further pages.
 */
#include "PagedGridFixture.h"

#include <gtest/gtest.h>

#include "community/IconListViewMoreCell.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"

namespace gridtest {

// Asks the table's delegate for the view of section 0's header and reads the text of that view's
// first subview as a label.
std::string PagedGridTest::header(PagedGridScreen& screen) {
    auto& table = *screen.table();
    auto view = table.delegate()->tableViewViewForHeaderInSection(table, 0);
    return std::dynamic_pointer_cast<kit::Label>(view->subviews().at(0))->text();
}

int PagedGridTest::rows(PagedGridScreen& screen) { return screen.table()->numberOfRowsInSection(0); }

// Scrolls without animation and lays out first, so the cell at the index is on screen when it is
// fetched.
std::shared_ptr<kit::TableViewCell> PagedGridTest::row(PagedGridScreen& screen, int index) {
    auto& table = *screen.table();
    table.scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
    table.layoutSubviews();
    return table.cellForRowAtIndexPath({0, index});
}

double PagedGridTest::rowHeight(PagedGridScreen& screen, int index) {
    return screen.table()->rectForRowAtIndexPath({0, index}).height();
}

// Brings the last row into view so its reveal starts, then lets queued work finish and waits one
// more second for the load to land.
void PagedGridTest::revealOnce(PagedGridScreen& screen) {
    row(screen, rows(screen) - 1);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(kit::driver::wait(1.0));
}

void PagedGridTest::revealAll(PagedGridScreen& screen) {
    // Stops when the last row is no longer a load-more cell, or after ten rounds, whichever comes
    // first.
    for (int i = 0; i < 10 && isLoadMoreRow(row(screen, rows(screen) - 1)); ++i) revealOnce(screen);
}

bool PagedGridTest::nextEnabled(PagedGridScreen& screen) { return screen.pageMoveSeg()->isEnabledForSegmentAtIndex(1); }

bool PagedGridTest::previousEnabled(PagedGridScreen& screen) {
    return screen.pageMoveSeg()->isEnabledForSegmentAtIndex(0);
}

void PagedGridTest::selectPage(PagedGridScreen& screen, int segment) {
    ASSERT_EQ(kit::driver::selectSegment(kit::driver::Element(screen.pageMoveSeg()), segment).error, "");
    settle();
}

// Asserts the last row is a view-more cell and taps its button; pass false to inspect the state
// before it settles.
void PagedGridTest::tapMoreRow(PagedGridScreen& screen, bool thenSettle) {
    auto more = std::dynamic_pointer_cast<IconListViewMoreCell>(row(screen, rows(screen) - 1));
    ASSERT_TRUE(more);
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(more->view_more_button())).error, "");
    if (thenSettle) settle();
}

void PagedGridTest::tapBarButton(PagedGridScreen& screen, int index) {
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(screen.barButtons().at(static_cast<std::size_t>(index)))).error,
              "");
    settle();
}

bool PagedGridTest::isMoreRow(const std::shared_ptr<kit::TableViewCell>& cell) {
    return std::dynamic_pointer_cast<IconListViewMoreCell>(cell) != nullptr;
}

bool PagedGridTest::isLoadMoreRow(const std::shared_ptr<kit::TableViewCell>& cell) {
    return std::dynamic_pointer_cast<LoadMoreCell>(cell) != nullptr;
}

// Looks only at row 0, where the empty cell sits.
std::string PagedGridTest::emptyText(PagedGridScreen& screen) {
    auto empty = std::dynamic_pointer_cast<NoDataCell>(row(screen, 0));
    return empty ? empty->textLabel()->text() : "";
}

// Checks the refresh on either side of its end: with seconds = 2, it must still run at 1.9 and be
// over by 2.1.
void PagedGridTest::expectPullEndsAfter(PagedGridScreen& screen, double seconds) {
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(screen.reloading());
    kit::driver::wait(seconds - 0.1);
    EXPECT_TRUE(screen.reloading());
    kit::driver::wait(0.2);
    EXPECT_FALSE(screen.reloading());
}

}  // namespace gridtest
