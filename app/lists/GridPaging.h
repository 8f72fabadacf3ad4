#pragma once
// The paging every content grid screen shares over its grid (GridPager.h, KindGrid.h): "<<" and
// ">>" in the navigation bar, a page move (to the top, both page counters moved, the lists emptied,
// both buttons disabled until the reply names the next), and the reveal of the next 12 items a
// delay after the load-more row comes into view, the page buttons held meanwhile.
//
// A reveal holds the page buttons as a whole and hands the hold to `on_hold`; cancelling it
// releases only what it held: page buttons that wait for a reply stay disabled. The host screen
// sends the requests and owns the table. Main thread only.
#include <functional>
#include <memory>

#include "lists/PendingReveal.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"

namespace kit {
class NavigationItem;
}

class GridPaging final {
public:
    static constexpr double kRevealDelay = 1.0;
    static constexpr int kPrevious = 0;
    static constexpr int kNext = 1;

    // Hears every hold and release of a reveal, after the page buttons took it.
    std::function<void(bool held)> on_hold;

    // Makes "<<" and ">>" (bar style, momentary, 90 x 30, both disabled) the right item of `item`;
    // `action` of `screen` hears their changes.
    template <class Screen>
    void makePageButtons(Screen& screen, kit::NavigationItem& item, void (Screen::*action)(kit::SegmentedControl&)) {
        makePageButtons(item);
        PageMoveSeg_->addTarget(screen.template strongSelf<Screen>(), action, kit::ControlEventValueChanged);
    }
    // Null on a screen without page buttons.
    const std::shared_ptr<kit::SegmentedControl>& pageMoveSeg() const { return PageMoveSeg_; }

    // +1 for ">>", -1 for "<<".
    static int deltaOf(const kit::SegmentedControl& sender) {
        return sender.selectedSegmentIndex() == kNext ? 1 : -1;
    }
    // Each button enabled as the grid's page allows.
    template <class Grid>
    void showPageButtons(const Grid& grid) {
        if (!PageMoveSeg_) return;
        PageMoveSeg_->setEnabled(grid.nextPageEnabled(), kNext);
        PageMoveSeg_->setEnabled(grid.previousPageEnabled(), kPrevious);
    }
    void disablePageButtons();

    // The grid `delta` request pages on, shown from the top and emptied; the caller asks for it.
    template <class Grid>
    void move(Grid& grid, kit::TableView& table, int delta) {
        cancelReveal();
        if (table.numberOfRowsInSection(0) > 0) table.scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
        grid.movePages(delta);
        disablePageButtons();
        table.reloadData();
    }

    // When `row` of the grid asks for more, holds the controls and runs `loadmore` after the delay.
    template <class Grid>
    void willDisplayRow(Grid& grid, int row, std::function<void()> loadmore) {
        if (!grid.wantsMore(row)) return;
        hold(true);
        reveal_.start(grid, kRevealDelay, std::move(loadmore));
    }
    // The next 12 of the grid's page shown, the controls released.
    template <class Grid>
    void reveal(Grid& grid, kit::TableView& table) {
        grid.reveal();
        table.reloadData();
        hold(false);
    }
    void cancelReveal();

private:
    void makePageButtons(kit::NavigationItem& item);
    void hold(bool held);

    std::shared_ptr<kit::SegmentedControl> PageMoveSeg_;
    PendingReveal reveal_;
};
