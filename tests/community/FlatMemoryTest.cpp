// Moving between the Feed and News tabs, and scrolling the Feed up and down over the same rows:
// the table cells alive after ten times the moves are no more than after the first ones.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "FeedMainPageFixture.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace communitytest {
namespace {

// Rows made afresh instead of dequeued keep more cells alive with each of the first moves, then level
// off within a few tens: a short walk shows it where a long one hides it. bench_shell_memory walks far.
constexpr int kFirstMoves = 2;

class FlatMemory : public CommunityTabTest {
protected:
    // Notes every table cell now in the window.
    void noteCells() { note(*app->window()); }
    long alive() const {
        long count = 0;
        for (const auto& cell : seen_) count += cell.expired() ? 0 : 1;
        return count;
    }
    // Runs `move` `first` times, then ten times as often: the cells alive then against those after `first`.
    template <class Move>
    void expectFlat(int first, Move move) {
        for (int i = 0; i < first; ++i) move();
        const long afterFirst = alive();
        for (int i = first; i < 10 * first; ++i) move();
        EXPECT_GT(afterFirst, 0);
        EXPECT_LE(alive(), afterFirst);
    }

private:
    void note(kit::View& view) {
        if (auto cell = std::dynamic_pointer_cast<kit::TableViewCell>(view.shared_from_this()))
            seen_.insert(cell);
        for (const auto& subview : view.subviews()) note(*subview);
    }
    std::set<std::weak_ptr<kit::TableViewCell>, std::owner_less<>> seen_;
};

TEST_F(FlatMemory, MovingBetweenTabsKeepsTheCellsAlive) {
    openTab(kNewsTab);
    openTab(kFeedTab);
    ASSERT_FALSE(feed()->feed_table()->visibleCells().empty());
    expectFlat(kFirstMoves, [&] {
        for (const int tab : {kNewsTab, kFeedTab}) {
            ASSERT_TRUE(kit::driver::selectTab(tab));
            noteCells();
        }
    });
}

TEST_F(FlatMemory, ScrollingTheFeedOverTheSameRowsKeepsTheCellsAlive) {
    openTab(kFeedTab);
    auto table = feed()->feed_table();
    ASSERT_GT(table->contentSize().height, 2 * table->bounds().height());
    const double reach = table->bounds().height();  // every row in view changes
    expectFlat(kFirstMoves, [&] {
        for (const double dy : {reach, -reach}) {
            table->drag(dy);
            noteCells();
        }
    });
}

}  // namespace
}  // namespace communitytest
