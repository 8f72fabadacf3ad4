/*
 * Drives the icon, stamp and wallpaper download-ranking screens through ListScreenTest. It checks
 * the parameters sent, the rows shown ten at a time with a load-more row, the ad banners on every
 * tenth row, the hour-long stored reply keyed by region, tab switches while a reply or reveal is
 * pending, and the error panel with its reload. rows and height read section 0 of the ranking
 * table; bannerOfRow finds a row's banner through the ad holder's frame.
 */
#include <gtest/gtest.h>

#include "ListScreenFixture.h"
#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/ActivityView.h"
#include "core/ui/AttentionView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "lists/DLRankingCell.h"
#include "lists/DLRankingViewController.h"
#include "lists/StampDLRankingViewController.h"
#include "lists/WallpaperDLRankingViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

using DownloadRanking = ListScreenTest;

int rows(const DLRankingViewController& ranking) { return ranking.Ranking_Table_View()->numberOfRowsInSection(0); }

// A row past the end measures 0, which the short-ranking cases rely on.
double height(const DLRankingViewController& ranking, int row) {
    return ranking.Ranking_Table_View()->rectForRowAtIndexPath({0, row}).height();
}

// The banner in the ad holder of a row, if any.
std::shared_ptr<kit::View> bannerOfRow(DLRankingViewController& ranking, int row) {
    auto& table = *ranking.Ranking_Table_View();
    // Scrolls first so the row has a cell to look into; with no cell there is no banner to return.
    table.scrollToRowAtIndexPath({0, row}, kit::TableViewScrollPosition::Middle, false);
    auto cell = table.cellForRowAtIndexPath({0, row});
    if (!cell) return nullptr;
    // The ad holder is the subview at y 63, just under the 63-point row content, and has two
    // subviews, the second being the banner.
    for (const auto& view : cell->subviews())
        if (view->frame().y() == 63 && view->subviews().size() == 2) return view->subviews()[1];
    return nullptr;
}

TEST_F(DownloadRanking, FiftyPlacesShowTenRowsAtATimeWithBannersOnEveryTenthRow) {
    serveRanking("/ranking/search");
    auto ranking = open<DLRankingViewController>();
    const auto sent = paramsSentTo("/ranking/search");
    ASSERT_EQ(sent.size(), 1u);
    // Page 0 with limit 50: the whole ranking comes in one reply and the screen reveals it ten
    // places at a time.
    EXPECT_EQ(sent[0], (kit::Dict{{"ranking_type", "icon"}, {"scope", "daily"}, {"page", "0"}, {"limit", "50"}}));
    EXPECT_EQ(ranking->title(), "Popular icons");
    // The first ten places plus one load-more row.
    EXPECT_EQ(rows(*ranking), 11);
    EXPECT_TRUE(ReplyCache::freshReply(ranking->getCacheFileName(0), 3600).has_value());
    // The stored reply is keyed by the API URL plus ranking type, scope and locale_id.
    EXPECT_EQ(ranking->getCacheFileName(0), AppSettings::shared().apiURL("/ranking/search") + "/icon/daily?locale_id=0");

    revealAll(*ranking->Ranking_Table_View());
    EXPECT_EQ(rows(*ranking), 50);
    // All 50 places show, and the tab's step() reads 5, which equals 50 places over ten per
    // reveal.
    EXPECT_EQ(ranking->tab(0).step(), 5);
    // Banner slots cycle through three: rows 9, 19, 29, 39 and 49 take slots 0, 1, 2, 0 and 1.
    const int slots[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        const int row = i * 10 + 9;
        SCOPED_TRACE(row);
        // A tenth row is 113 points tall, the 63-point row plus a 50-point ad holder; the row
        // before it is a plain 63.
        EXPECT_EQ(height(*ranking, row), 113);
        EXPECT_EQ(height(*ranking, row - 1), 63);
        EXPECT_EQ(bannerOfRow(*ranking, row), ranking->adBanners().slot(slots[i]));
    }
    auto last = std::dynamic_pointer_cast<DLRankingPageCell>(ranking->Ranking_Table_View()->cellForRowAtIndexPath({0, 49}));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->rank_label()->text(), "50.");

    // Selecting row 12 opens the icon detail with all 50 ids and index 12, and the id is kFirstID
    // + 12 because the fixture assigns ids by place.
    ASSERT_EQ(driver::selectRow({0, 12}).error, "");
    settle();
    auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dataIDArray()->size(), 50u);
    EXPECT_EQ(detail->arrayIndex(), 12);
    EXPECT_EQ(detail->iconID(), kFirstID + 12);
    EXPECT_EQ(detail->now_Show_Page(), 0);
}

TEST_F(DownloadRanking, ShortRankingsHaveNoLoadMoreRow) {
    const struct {
        int places;
        int rows;
        double row9Height;
    } cases[] = {{7, 7, 0}, {10, 10, 113}, {0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places);
        serveRanking("/ranking/search", {{"daily", c.places}});
        auto ranking = open<DLRankingViewController>();
        EXPECT_EQ(rows(*ranking), c.rows);
        EXPECT_EQ(height(*ranking, 9), c.row9Height);
        auto& table = *ranking->Ranking_Table_View();
        table.scrollToRowAtIndexPath({0, c.rows - 1}, kit::TableViewScrollPosition::Bottom, false);
        EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(table.cellForRowAtIndexPath({0, c.rows - 1})));
        if (c.places == 0) {
            auto blank = std::dynamic_pointer_cast<NoDataCell>(table.cellForRowAtIndexPath({0, 0}));
            ASSERT_TRUE(blank);
            EXPECT_EQ(blank->textLabel()->text(), "");
            EXPECT_TRUE(ranking->loadIndicator()->isHidden());
            // Selecting the blank row pushes nothing.
            ASSERT_EQ(driver::selectRow({0, 0}).error, "");
            EXPECT_EQ(navigation()->topViewController(), ranking);
        }
        navigation()->popViewController(false);
        settle();
        // Waiting past 3600 seconds lets the stored reply expire, so the next case's serveRanking
        // answer is fetched instead of this case's stored one.
        driver::wait(3601);
    }
}

TEST_F(DownloadRanking, AnEmptyStoredRankingIsAskedAgainAndAFreshOneIsNot) {
    // Daily is empty and weekly has 20. The requests are: daily on open (1), weekly on the tap
    // (2), and daily again on the tap back (3) because an empty stored reply is asked for again.
    // The second weekly tap reads the stored reply, so the count stays at 3.
    serveRanking("/ranking/search", {{"daily", 0}, {"weekly", 20}});
    auto ranking = open<DLRankingViewController>();
    ASSERT_EQ(driver::tap(driver::Element(ranking->seg_buttons()[1])).error, "");
    settle();
    ASSERT_EQ(driver::tap(driver::Element(ranking->seg_buttons()[0])).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 3u);  // the empty daily ranking again
    ASSERT_EQ(driver::tap(driver::Element(ranking->seg_buttons()[1])).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 3u);  // weekly from its stored reply
    // 20 weekly places show ten plus a load-more row.
    EXPECT_EQ(rows(*ranking), 11);
    EXPECT_TRUE(ranking->seg_buttons()[1]->isSelected());
    EXPECT_FALSE(ranking->seg_buttons()[0]->isSelected());
}

TEST_F(DownloadRanking, AStoredRankingServesForExactlyAnHourAndPerRegion) {
    serveRanking("/ranking/search");
    const double stamped = kit::Clock::now();
    open<DLRankingViewController>();
    navigation()->popViewController(false);
    settle();
    // Reopens exactly 3600 seconds after the reply was stored, which is still within its lifetime,
    // so no new request goes out.
    driver::wait(stamped + 3600 - kit::Clock::now());
    auto again = open<DLRankingViewController>();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 1u);
    EXPECT_EQ(again->tab(0).shown()->size(), 10u);

    ASSERT_TRUE(driver::pullToRefresh());
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 2u);  // 3600.5 s old by now
    // The screen still reports reloading right after the reply and clears it within 1.6 more
    // seconds.
    EXPECT_TRUE(again->reloading());
    driver::wait(1.6);
    EXPECT_FALSE(again->reloading());

    navigation()->popViewController(false);
    settle();
    // With the country set to JP, locale_id in the key changes from 0 to 1, so the other region's
    // stored reply is not used and a third request goes out.
    kit::Device::current().localeCountry = "JP";
    auto japan = open<DLRankingViewController>();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 3u);
    EXPECT_EQ(japan->getCacheFileName(0), AppSettings::shared().apiURL("/ranking/search") + "/icon/daily?locale_id=1");
}

TEST_F(DownloadRanking, AReplyAfterATabSwitchFillsItsOwnTab) {
    // Replies take 0.3 s, so Weekly is tapped before the daily reply arrives. Each reply must
    // still fill its own tab (30 and 7 places), and the table shows the selected weekly tab's 7
    // rows.
    serveRanking("/st_ranking/search", {{"daily", 30}, {"weekly", 7}}, 0.3);
    auto ranking = StampDLRankingViewController::create();
    navigation()->pushViewController(ranking, false);
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_EQ(driver::tap(driver::byText("Weekly")).error, "");
    ASSERT_TRUE(driver::waitUntil([&] { return ranking->tab(0).isLoad() && ranking->tab(1).isLoad(); }, 5));
    EXPECT_EQ(ranking->Seg_Check(), 1);
    EXPECT_EQ(ranking->tab(0).all()->size(), 30u);
    EXPECT_EQ(ranking->tab(1).all()->size(), 7u);
    EXPECT_EQ(ranking->Ranking_Table_View()->numberOfRowsInSection(0), 7);
    // The daily reply is stored even though it arrived after the switch.
    EXPECT_TRUE(ReplyCache::freshReply(ranking->getCacheFileName(0), 3600).has_value());
    const auto sent = paramsSentTo("/st_ranking/search");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["ranking_type"].stringValue(), "st");
    EXPECT_EQ(sent[1]["scope"].stringValue(), "weekly");
}

TEST_F(DownloadRanking, ARevealPendingAtATabSwitchIsDroppedAndItsTabCanRevealLater) {
    serveRanking("/ranking/search", {{"daily", 50}, {"weekly", 30}});
    auto ranking = open<DLRankingViewController>();
    auto& table = *ranking->Ranking_Table_View();
    // Scrolling to the bottom of daily sets a reveal pending (isMoreLoad).
    table.scrollToRowAtIndexPath({0, rows(*ranking) - 1}, kit::TableViewScrollPosition::Bottom, false);
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_TRUE(ranking->tab(0).isMoreLoad());

    ASSERT_EQ(driver::tap(driver::byText("Weekly")).error, "");
    ASSERT_TRUE(driver::waitUntil([&] { return ranking->tab(1).isLoad(); }, 5));
    driver::wait(1.5);
    EXPECT_EQ(ranking->tab(1).shown()->size(), 10u);
    EXPECT_EQ(rows(*ranking), 11);
    EXPECT_EQ(ranking->tab(0).shown()->size(), 10u);
    // Switching to Weekly dropped the pending daily reveal: daily still shows ten places and is no
    // longer pending.
    EXPECT_FALSE(ranking->tab(0).isMoreLoad());

    ranking->pushDay(*ranking->seg_buttons()[0]);
    settle();
    revealAll(table);
    // The dropped reveal does not block later ones; daily can still reveal all 50 places.
    EXPECT_EQ(rows(*ranking), 50);

    table.scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    ranking->reloadTableViewDataSource();
    settle();
    table.scrollToRowAtIndexPath({0, rows(*ranking) - 1}, kit::TableViewScrollPosition::Bottom, false);
    ASSERT_TRUE(driver::runUntilIdle());
    table.scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    ranking->reloadTableViewDataSource();  // a pull with the reveal pending
    driver::wait(1.5);
    // A pull made while a reveal is pending drops it, as a tab switch does: ten places stay shown
    // and nothing is pending.
    EXPECT_EQ(ranking->tab(0).shown()->size(), 10u);
    EXPECT_FALSE(ranking->tab(0).isMoreLoad());
}

TEST_F(DownloadRanking, FailuresShowThePanelAndClearTheBusyOverlay) {
    // A status-0 reply whose message is an array of lines shows in the error panel with the lines
    // joined by a newline.
    kit::Dict refused{{"status", 0}, {"message", kit::Array{"No ranking", "today"}}};
    answer("/wp_ranking/search", refused);
    auto ranking = open<WallpaperDLRankingViewController>();
    // The wallpaper ranking opens on the weekly scope.
    EXPECT_EQ(paramsSentTo("/wp_ranking/search").at(0)["scope"].stringValue(), "weekly");
    ASSERT_TRUE(errorPanel());
    EXPECT_EQ(errorPanel()->detailLabel()->text(), "No ranking\ntoday");
    EXPECT_FALSE(ranking->tab(0).isLoad());
    // A refused reply neither marks the tab loaded nor is stored.
    EXPECT_FALSE(ReplyCache::freshReply(ranking->getCacheFileName(0), 3600).has_value());
    ASSERT_EQ(driver::tap(driver::byText("Close")).error, "");
    driver::wait(1);

    // A reply that is not JSON also brings up the panel, and both the busy overlay and the load
    // view are hidden afterwards.
    answerRaw("/wp_ranking/search", "<html>busy</html>");
    ranking->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    driver::wait(1);
    ASSERT_TRUE(errorPanel());
    EXPECT_TRUE(ranking->ActivityView()->isHidden());
    EXPECT_TRUE(ranking->LoadView()->isHidden());

    serveRanking("/wp_ranking/search");
    // The panel's Reload button sends the third request, and the good reply fills ten places.
    ASSERT_EQ(driver::tap(driver::byText("Reload")).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/wp_ranking/search").size(), 3u);
    EXPECT_EQ(ranking->tab(0).shown()->size(), 10u);
    // Wallpaper rows are 87 points tall and a tenth row is 137, the row plus the 50-point ad
    // holder.
    EXPECT_EQ(ranking->Ranking_Table_View()->rectForRowAtIndexPath({0, 0}).height(), 87);
    EXPECT_EQ(ranking->Ranking_Table_View()->rectForRowAtIndexPath({0, 9}).height(), 137);
}

}  // namespace
}  // namespace liststest
