/*
 * Tests a pull-to-refresh header placed above a table's content. A Screen acts as the table's data
 * source and delegate: it forwards each scroll and drag end to the header, records the header's
 * state after every scroll, and answers the header's questions about loading and the last update.
 * The fixture wires table, screen and header together in SetUp, so every test starts with the
 * header at rest. Each test drags the table and checks the resulting state, trigger count, status
 * label, content inset and offset.
 */
#include "ui/PullToRefreshHeader.h"

#include <gtest/gtest.h>

#include "foundation/Bundle.h"
#include "foundation/DateFormatter.h"
#include "support/SandboxFixture.h"
#include "ui/Label.h"
#include "ui/TableView.h"

namespace {

using kit::PullToRefreshHeader;
using kit::PullToRefreshState;
using kit::Rect;
using kit::TableView;

// A screen as the list screens are: it passes the table's scrolling on to its header and answers it.
struct Screen : kit::TableViewDataSource, kit::TableViewDelegate, kit::PullToRefreshHeaderDelegate {
    // The header that scroll events are forwarded to; SetUp must set it before the table scrolls.
    std::shared_ptr<PullToRefreshHeader> header;
    // What the screen reports to the header as loading; set on a trigger and cleared by the test
    // when loading ends.
    bool loading = false;
    int triggers = 0;
    // The header's state after each scroll, in order, so a test can check the state at a given
    // step of a drag.
    std::vector<PullToRefreshState> statesSeen;

    int tableViewNumberOfRowsInSection(TableView&, int) override { return 20; }
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(TableView&, kit::IndexPath) override {
        return kit::TableViewCell::create(kit::TableViewCellStyle::Default, "");
    }
    void scrollViewDidScroll(kit::ScrollView& v) override {
        // Forwarding comes first, so the state recorded is the one this scroll produced.
        header->refreshScrollViewDidScroll(v);
        statesSeen.push_back(header->state());
    }
    void scrollViewDidEndDragging(kit::ScrollView& v, bool) override { header->refreshScrollViewDidEndDragging(v); }

    void pullToRefreshDidTriggerRefresh(PullToRefreshHeader&) override {
        ++triggers;
        // Marking loading here makes the header see a load in progress, so a second pull does not
        // trigger again.
        loading = true;
    }
    bool pullToRefreshDataSourceIsLoading(PullToRefreshHeader&) override { return loading; }
    // The current time, so the last-updated label can be compared with a format of Date::now().
    std::optional<kit::Date> pullToRefreshDataSourceLastUpdated(PullToRefreshHeader&) override { return kit::Date::now(); }
};

class PullToRefreshTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // A distinct translation, so the test can tell the localised status from its key.
        kit::Bundle::main().addStrings("en", {{"Loading...", "Now loading"}});
        table->setDataSource(screen);
        table->setDelegate(screen);
        // 480 high and ending at y 0, the header lies wholly above the table's content.
        screen->header = PullToRefreshHeader::create(Rect(0, -480, 320, 480));
        screen->header->setDelegate(screen);
        table->addSubview(screen->header);
        // Fills the last-updated label from the delegate before the first test reads it.
        screen->header->refreshLastUpdatedDate();
    }
    std::string status() { return screen->header->statusLabel()->text(); }

    std::shared_ptr<TableView> table = TableView::create(Rect(0, 0, 320, 480));
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

TEST_F(PullToRefreshTest, APullPastTheThresholdLoadsUntilTheScreenFinishes) {
    EXPECT_EQ(status(), "Pull down to refresh...");
    EXPECT_EQ(screen->header->lastUpdatedLabel()->text(),
              "Last Updated: " + kit::DateFormatter::format(kit::Date::now(), "yyyy/MM/dd HH:mm"));

    table->drag(-80);
    EXPECT_EQ(screen->statesSeen.front(), PullToRefreshState::Normal);   // -20
    EXPECT_EQ(screen->statesSeen.at(3), PullToRefreshState::Pulling);    // -80
    EXPECT_EQ(screen->triggers, 1);
    EXPECT_EQ(screen->header->state(), PullToRefreshState::Loading);
    EXPECT_EQ(status(), "Now loading");
    // While loading, a 60-point top inset holds the header in view with the offset at -60.
    EXPECT_EQ(table->contentInset().top, 60);
    EXPECT_EQ(table->contentOffset().y, -60);

    table->drag(-80);  // a pull while loading starts nothing
    EXPECT_EQ(screen->triggers, 1);
    EXPECT_EQ(table->contentOffset().y, -60);

    screen->loading = false;
    // Finishing restores the Normal state and status and takes the inset and offset back to 0.
    screen->header->refreshScrollViewDataSourceDidFinishedLoading(*table);
    EXPECT_EQ(screen->header->state(), PullToRefreshState::Normal);
    EXPECT_EQ(status(), "Pull down to refresh...");
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(PullToRefreshTest, AShortPullOrOneWhileTheScreenLoadsDoesNotRefresh) {
    // A 60-point pull stays Normal (80 reached Pulling), so the threshold lies between them and
    // nothing refreshes.
    table->drag(-60);
    EXPECT_EQ(screen->header->state(), PullToRefreshState::Normal);
    EXPECT_EQ(table->contentOffset().y, 0);

    // While the screen reports loading, even a deeper pull never leaves Normal and nothing
    // triggers.
    screen->loading = true;
    table->drag(-100);
    EXPECT_EQ(screen->triggers, 0);
    for (PullToRefreshState state : screen->statesSeen) EXPECT_EQ(state, PullToRefreshState::Normal);
    EXPECT_EQ(table->contentOffset().y, 0);
}

}  // namespace
