#include "driver/FrontScreen.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"

namespace {

class FrontScreenTest : public support::DriverTest {};

// A screen answers each view as it lies when asked, though a table it walks lays its rows out
// anew on the way (dropping some, taking others up for other rows) after they were asked.
TEST_F(FrontScreenTest, RowsLaidOutAnewWhileTheScreenIsWalkedAreAnsweredWhereTheyLie) {
    const auto before = screen->table->visibleCells();
    ASSERT_GT(before.size(), 3u);
    screen->rows = 2;
    screen->table->setDataSource(screen);  // loads again when next asked
    const auto front = kit::driver::FrontScreen::current();
    for (const auto& cell : before) ASSERT_TRUE(front.isOnScreen(*cell));

    front.elements();  // walks the table, which lays out its two rows
    const auto now = kit::driver::FrontScreen::current();
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(front.visibleRect(*before[i]), now.visibleRect(*before[i]));
        EXPECT_EQ(front.windowFrame(*before[i]), now.windowFrame(*before[i]));
    }
    EXPECT_EQ(screen->table->visibleCells().size(), 2u);
}

}  // namespace
