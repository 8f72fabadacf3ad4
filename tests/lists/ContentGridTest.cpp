/*
 * Exercises the plain icon grid and its wallpaper and stamp twins through the shared list-screen
 * fixture. With a mode set, each request asks 60 items, which are revealed 12 at a time in rows of
 * four. A section header shows the item range, and a page-move control moves between API pages.
 * Replies are stored under the mode and keyword and reused for 120 s. Without a mode the grid asks
 * pages of 12 and appends them until a page adds nothing; other tests cover error panels, pulls,
 * late replies, detail pushes and the banner slots in Japan.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ListScreenFixture.h"
#include "community/IconListViewMoreCell.h"
#include "core/ImageStore.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/AttentionView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "driver/Find.h"
#include "driver/ScreenDump.h"
#include <iostream>
#include "driver/FrontScreen.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "services/AMoAdView.h"
#include "services/AdMobBannerView.h"
#include "services/NendAdView.h"
#include "ui/Image.h"
#include "ui/ActivityIndicatorView.h"
#include "core/AppSettings.h"
#include "foundation/UserDefaults.h"
#include "lists/IconListViewController.h"
#include "lists/StampListViewController.h"
#include "lists/WallpaperListViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

// Setup for the "new" listing of all icons; pageCacheName builds the key under which this listing
// is stored.
void newIcons(IconListViewController& list) {
    list.setPage_title("New Icons");
    list.setScope("all");
    list.setMode("new");
}

// Reads the text of the section header's label, the shown range such as "1-60".
std::string header(IconListViewController& list) {
    auto view = list.table()->delegate()->tableViewViewForHeaderInSection(*list.table(), 0);
    return std::dynamic_pointer_cast<kit::Label>(view->subviews().at(0))->text();
}

// Segment 1 moves to the next API page and segment 0 to the previous one; these helpers report
// whether each segment is enabled.
bool nextEnabled(const IconListViewController& list) { return list.pageMoveSeg()->isEnabledForSegmentAtIndex(1); }
bool previousEnabled(const IconListViewController& list) { return list.pageMoveSeg()->isEnabledForSegmentAtIndex(0); }

// Key of a stored "new" page: the address, then "/new", the locale region and the one-based page.
std::string pageCacheName(int page) {
    return AppSettings::shared().apiURL("/icon/search") + "/new?locale_id=" + std::to_string(getLocaleRegion()) +
           "?page=" + std::to_string(page);
}

using ContentGrid = ListScreenTest;

TEST_F(ContentGrid, AFullPageRevealsTwelveAtATimeThenOffersTheNextPage) {
    serveSearch("/icon/search", 135);
    auto list = open<IconListViewController>(newIcons);
    const auto sent = paramsSentTo("/icon/search");
    ASSERT_EQ(sent.size(), 1u);
    // The new mode sends scope and a limit of 60 but no keyword, and asks the first page as "0".
    EXPECT_EQ(sent[0], (kit::Dict{{"page", "0"}, {"response_type", "list"}, {"isget_iconid", "0"}, {"sort", "approved"},
                                  {"scope", "all"}, {"limit", "60"}}));
    EXPECT_EQ(list->title(), "New Icons");
    EXPECT_EQ(list->pager().shown()->size(), 12u);
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 4);  // three grid rows and the load-more row
    EXPECT_EQ(header(*list), "1-60");
    // On the first page next is on and previous is off.
    EXPECT_TRUE(nextEnabled(*list));
    EXPECT_FALSE(previousEnabled(*list));
    EXPECT_TRUE(ReplyCache::freshReply(pageCacheName(1), 120).has_value());

    // Each reveal adds 12 items, from 12 to 24 and on to 60, which makes 15 grid rows plus the
    // view-more row at index 15.
    revealOnce(*list->table());
    EXPECT_EQ(list->pager().shown()->size(), 24u);
    revealAll(*list->table());
    EXPECT_EQ(list->pager().shown()->size(), 60u);
    ASSERT_EQ(list->table()->numberOfRowsInSection(0), 16);
    list->table()->scrollToRowAtIndexPath({0, 15}, kit::TableViewScrollPosition::Middle, false);
    auto more = std::dynamic_pointer_cast<IconListViewMoreCell>(list->table()->cellForRowAtIndexPath({0, 15}));
    ASSERT_TRUE(more);

    // View more asks page "2". APIPage follows that one-based request number, while NowShowPage is
    // zero-based and reads 1.
    ASSERT_EQ(driver::tap(driver::Element(more->view_more_button())).error, "");
    settle();
    const auto second = paramsSentTo("/icon/search");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1]["page"].stringValue(), "2");
    EXPECT_EQ(list->pager().APIPage(), 2);
    EXPECT_EQ(list->pager().NowShowPage(), 1);
    EXPECT_EQ(header(*list), "61-120");
    EXPECT_TRUE(previousEnabled(*list));
    // The header then reads 61-120, previous is enabled, and page 2 is stored under its own key.
    EXPECT_TRUE(ReplyCache::freshReply(pageCacheName(2), 120).has_value());

    // ">>" to the last page, then "<<" back to page 2 from its stored reply.
    driver::wait(1);  // the first reveal holds the control
    ASSERT_EQ(driver::selectSegment(driver::Element(list->pageMoveSeg()), 1).error, "");
    settle();
    // Page three holds the last 15 of the 135 items.
    EXPECT_EQ(list->pager().all()->size(), 15u);
    EXPECT_EQ(header(*list), "121-135");
    EXPECT_FALSE(nextEnabled(*list));
    driver::wait(1);
    // The request count stays at 3, for pages 1, 2 and 3. Going back shows page 2 from its stored
    // reply, whose first item is overall position 60, kFirstID + 60.
    ASSERT_EQ(driver::selectSegment(driver::Element(list->pageMoveSeg()), 0).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 3u);
    EXPECT_EQ(list->pager().APIPage(), 2);
    EXPECT_EQ(list->pager().NowShowPage(), 1);
    EXPECT_EQ(list->pager().shown()->front()->icon_id(), kFirstID + 60);
}

TEST_F(ContentGrid, ShortAndEmptyPagesEndTheList) {
    const struct {
        int items;
        std::size_t shownAtFirst;
        int rowsAtFirst;
        int rowsAtEnd;
        std::string header;
    } cases[] = {
        {59, 12, 4, 15, "1-59"},
        {13, 12, 4, 4, "1-13"},
        {12, 12, 3, 3, "1-12"},
        {0, 0, 1, 1, "1-0"},
    };
    // Each case uses its own keyword, so no case is served from an earlier case's stored page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        serveSearch("/icon/search", c.items);
        auto list = open<IconListViewController>([&](IconListViewController& l) {
            l.setMode("search");
            l.setKeyword("n" + std::to_string(c.items));
        });
        // A grid row of four needs ceil(items / 4) rows, and the load-more row stays only while
        // items are hidden. So 59 items end at 15 rows, 13 items give 4 rows both before and after
        // the reveal, 12 items give 3, and 0 items give one empty row with header "1-0".
        EXPECT_EQ(list->pager().shown()->size(), c.shownAtFirst);
        EXPECT_EQ(list->table()->numberOfRowsInSection(0), c.rowsAtFirst);
        // A single page never enables next, whatever its size.
        EXPECT_FALSE(nextEnabled(*list));
        revealAll(*list->table());
        EXPECT_EQ(list->pager().shown()->size(), static_cast<std::size_t>(c.items));
        EXPECT_EQ(list->table()->numberOfRowsInSection(0), c.rowsAtEnd);
        EXPECT_EQ(header(*list), c.header);
        // The last row must be a grid row or the empty cell, never a view-more or load-more cell.
        const int last = c.rowsAtEnd - 1;
        list->table()->scrollToRowAtIndexPath({0, last}, kit::TableViewScrollPosition::Bottom, false);
        auto cell = list->table()->cellForRowAtIndexPath({0, last});
        EXPECT_FALSE(std::dynamic_pointer_cast<IconListViewMoreCell>(cell));
        EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(cell));
        if (c.items == 0) {
            auto empty = std::dynamic_pointer_cast<NoDataCell>(cell);
            ASSERT_TRUE(empty);
            EXPECT_EQ(empty->textLabel()->text(), "The icon is yet to be registered.");
            EXPECT_EQ(list->table()->rectForRowAtIndexPath({0, 0}).height(), 98);
        }
        // Popping and settling before the next case makes each case open a new screen.
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(ContentGrid, BeforeTheFirstReplyTheHeaderReadsZeroAndTheRowHasNoText) {
    // The list is pushed without settling, so the checks run before any reply is handled.
    serve("/icon/search", [](const kit::Dict&) { return kit::Dict{}; }, 1.0);
    auto list = IconListViewController::create();
    newIcons(*list);
    navigation()->pushViewController(list, false);
    // With nothing loaded, the header reads "0-0", the single row is an empty cell with no text
    // yet, and the load indicator is showing.
    EXPECT_EQ(header(*list), "0-0");
    auto cell = std::dynamic_pointer_cast<NoDataCell>(list->table()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "");
    EXPECT_FALSE(list->loadIndicator()->isHidden());
}

TEST_F(ContentGrid, AStoredPageIsShownForExactly120Seconds) {
    serveSearch("/icon/search", 135);
    const double stamped = kit::Clock::now();
    open<IconListViewController>(newIcons);
    navigation()->popViewController(false);
    settle();
    // The time is taken before opening, so waiting until stamped + 120 leaves the stored page at
    // most 120 s old. It is still used then, while one second more makes it stale and sends a
    // second request.
    driver::wait(stamped + 120 - kit::Clock::now());

    auto again = open<IconListViewController>(newIcons);
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 1u);
    EXPECT_EQ(again->pager().shown()->size(), 12u);
    navigation()->popViewController(false);
    settle();
    driver::wait(1);
    open<IconListViewController>(newIcons);
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 2u);
}

TEST_F(ContentGrid, AFreshStampWithoutStoredItemsAsksWithoutTheFlagAndSort) {
    serveSearch("/icon/search", 0);
    open<IconListViewController>(newIcons);
    navigation()->popViewController(false);
    settle();
    // With zero items stored, reopening within 120 s still asks the server. That request leaves
    // out isget_iconid and sort but keeps a limit of 60.
    open<IconListViewController>(newIcons);
    const auto sent = paramsSentTo("/icon/search");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["isget_iconid"].stringValue(), "0");
    EXPECT_TRUE(sent[1]["isget_iconid"].isNull());
    EXPECT_TRUE(sent[1]["sort"].isNull());
    EXPECT_EQ(sent[1]["limit"].stringValue(), "60");
}

TEST_F(ContentGrid, ModeAndKeywordNameTheStoredPagesButScopeAndKeywordTypeDoNot) {
    serveSearch("/icon/search", 20);
    const struct {
        const char* mode;
        const char* keyword;
        const char* keywordType;
        std::size_t requestsAfter;
    } visits[] = {
        {"search", "5", "keyword", 1},
        {"search", "5", "other", 1},
        {"tag", "5", "tag_id", 2},
        {"tag", "6", "tag_id", 3},
    };
    // The counts are cumulative. The same mode and keyword with another keyword_type reuse the
    // stored page, while a new mode or a new keyword asks the server again.
    for (const auto& v : visits) {
        open<IconListViewController>([&](IconListViewController& l) {
            l.setMode(v.mode);
            l.setKeyword(v.keyword);
            l.setKeyword_type(v.keywordType);
        });
        EXPECT_EQ(paramsSentTo("/icon/search").size(), v.requestsAfter) << v.mode << " " << v.keyword;
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(ContentGrid, TheTitleComesFromTheReplyWhenNoneWasSet) {
    serveSearch("/icon/search", 3);
    // No title is set here, so the screen takes its title from the reply.
    auto list = open<IconListViewController>([](IconListViewController& l) {
        l.setMode("tag");
        l.setKeyword("4");
    });
    EXPECT_EQ(list->title(), "Found");
}

TEST_F(ContentGrid, TheSixthItemOfTheSecondPageOpensItsDetailWithThePagesIds) {
    serveSearch("/icon/search", 135);
    auto list = open<IconListViewController>(newIcons);
    driver::wait(1);  // the first reveal
    // ">>" moves to page 2, where tag 5 is the sixth item of the shown page, overall position 65.
    ASSERT_EQ(driver::selectSegment(driver::Element(list->pageMoveSeg()), 1).error, "");
    settle();
    auto button = kit::Button::create();
    button->setTag(5);
    list->ToSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    // The detail gets paging buttons, the page's 60 ids, index 5 and page index 1.
    EXPECT_TRUE(detail->isShowPagingButton());
    EXPECT_EQ(detail->arrayIndex(), 5);
    EXPECT_EQ(detail->now_Show_Page(), 1);
    ASSERT_TRUE(detail->dataIDArray());
    EXPECT_EQ(detail->dataIDArray()->size(), 60u);
    EXPECT_EQ(detail->iconID(), kFirstID + 65);

    navigation()->popViewController(false);
    settle();
    // Tags outside 0 to 59 push nothing.
    for (int outside : {-1, 60}) {
        button->setTag(outside);
        list->ToSetPage(*button);
        EXPECT_EQ(navigation()->topViewController(), list) << outside;
    }
}

TEST_F(ContentGrid, AnAnswerToAnEarlierLoadIsDroppedUnstored) {
    serve("/icon/search",
          [](const kit::Dict& params) {
              kit::Array lists;
              // Each answer holds 60 items with ids page * 100 + i, and page "0" counts as 1, so
              // page 1 starts at 100 and page 2 at 200.
              const int page = std::max(1, params["page"].intValue());
              for (int i = 0; i < 60; ++i) lists.push_back(kit::Dict{{"id", page * 100 + i}, {"name", "x"}});
              return kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", lists}, {"page", page}, {"count", 300}}}};
          },
          0.3);
    auto list = IconListViewController::create();
    newIcons(*list);
    navigation()->pushViewController(list, false);
    ASSERT_TRUE(driver::waitUntil([&] { return list->pager().isLoad(); }, 5));
    // A pull asks for page 1 again, and ">>" asks for page 2 before that answer is in.
    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_EQ(driver::selectSegment(driver::Element(list->pageMoveSeg()), 1).error, "");
    // Three requests are expected: the first load, the pull's page 1 and the page 2 from ">>".
    ASSERT_TRUE(driver::waitUntil([&] { return paramsSentTo("/icon/search").size() == 3 && list->pager().isLoad(); }, 5));
    driver::wait(1);
    // The list and the stored page 2 both hold page 2's items, starting at 200, so the page 1
    // answer has not replaced them.
    EXPECT_EQ(list->pager().all()->size(), 60u);
    EXPECT_EQ(list->pager().all()->front()->icon_id(), 200);
    const auto pageTwo = ReplyCache::freshReply(pageCacheName(2), 120);
    ASSERT_TRUE(pageTwo);
    EXPECT_EQ((*pageTwo)["lists"][0]["id"].intValue(), 200);
}

TEST_F(ContentGrid, PullingShowsTheCoverForThreeSecondsAndRefetchesOnlyAStalePage) {
    serveSearch("/icon/search", 30);
    auto list = open<IconListViewController>(newIcons);
    ASSERT_TRUE(driver::pullToRefresh());
    settle();
    // Within 120 s the pull sends nothing new, yet it shows the cover and sets reloading.
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 1u);
    EXPECT_FALSE(list->LoadView()->isHidden());
    EXPECT_TRUE(list->reloading());
    driver::wait(2.6);
    // 2.6 s later the cover is gone and reloading is cleared.
    EXPECT_TRUE(list->LoadView()->isHidden());
    EXPECT_FALSE(list->reloading());
    // After 121 s the page is stale, and the pull refetches it as page "1" rather than the "0" of
    // the first load.
    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    settle();
    const auto sent = paramsSentTo("/icon/search");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["page"].stringValue(), "1");
}

TEST_F(ContentGrid, RefusedAndUnreadableRepliesShowThePanelWhoseReloadAsksAgain) {
    // A refused reply opens the panel with its message. The list stays unloaded with its indicator
    // hidden, and nothing is stored.
    serveSearch("/icon/search", 30, "icon_ids", 0);
    auto list = open<IconListViewController>(newIcons);
    auto panel = errorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->detailLabel()->text(), "Not now.\nTry later.");
    EXPECT_FALSE(list->pager().isLoad());
    EXPECT_TRUE(list->loadIndicator()->isHidden());
    EXPECT_FALSE(ReplyCache::freshReply(pageCacheName(1), 120).has_value());

    // Next the server answers with HTML. After the panel is closed, the list's reload opens the
    // panel again, now with a reload button of its own.
    answerRaw("/icon/search", "<html>busy</html>");
    ASSERT_EQ(driver::tap(driver::byText("Close")).error, "");
    driver::wait(1);
    EXPECT_FALSE(errorPanel());
    list->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    ASSERT_TRUE(errorPanel());
    ASSERT_TRUE(errorPanel()->reloadButton());

    // With a good reply served, the panel's reload makes the third request and shows the first 12
    // items.
    serveSearch("/icon/search", 30);
    ASSERT_EQ(driver::tap(driver::Element(errorPanel()->reloadButton())).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 3u);
    EXPECT_EQ(list->pager().shown()->size(), 12u);
}

TEST_F(ContentGrid, WithoutAModeItAppendsPagesOfTwelveAndTapsIndexTheReplysIds) {
    serveSearch("/icon/search", 30);
    auto list = open<IconListViewController>([](IconListViewController& l) {
        l.setKeyword("3");
        l.setKeyword_type("tag_id");
    });
    // Without a mode there is no page-move control and no header, so row 0 starts at y 0.
    EXPECT_FALSE(list->pageMoveSeg());
    EXPECT_EQ(list->table()->rectForRowAtIndexPath({0, 0}).y(), 0);  // no header
    auto sent = paramsSentTo("/icon/search");
    ASSERT_EQ(sent.size(), 1u);
    // This request asks isget_iconid "1" and a limit of 12 instead of 60.
    EXPECT_EQ(sent[0], (kit::Dict{{"page", "0"}, {"response_type", "list"}, {"isget_iconid", "1"}, {"sort", "approved"},
                                  {"keyword", "3"}, {"keyword_type", "tag_id"}, {"limit", "12"}}));
    // Revealing all 30 items asks pages "2" and "3" (12 + 12 + 6) and ends at ceil(30 / 4) = 8
    // rows with no load-more row.
    revealAll(*list->table());
    sent = paramsSentTo("/icon/search");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]["page"].stringValue(), "2");
    EXPECT_EQ(sent[2]["page"].stringValue(), "3");
    EXPECT_EQ(list->pager().shown()->size(), 30u);
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 8);

    // Tag 25 indexes all 30 ids, so the detail opens kFirstID + 25 with page index 0.
    auto button = kit::Button::create();
    button->setTag(25);
    list->ToSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dataIDArray()->size(), 30u);
    EXPECT_EQ(detail->iconID(), kFirstID + 25);
    EXPECT_EQ(detail->now_Show_Page(), 0);
}

// Without a mode the grid ends at a page that adds no item, whatever its count: kept at the end for
// 30 s, it asks that page once and shows its items without a load-more row.
TEST_F(ContentGrid, WithoutAModeAPageAddingNoItemEndsTheGrid) {
    const struct {
        const char* name;
        bool repeatsFirstPage;
    } cases[] = {{"an empty second page", false}, {"the first page again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Page "0" always answers 8 items with a count that never ends the list; later pages hold
        // either nothing or those same 8 items again.
        serve("/icon/search", [&c](const kit::Dict& params) {
            const bool first = params["page"].stringValue() == "0";
            kit::Array lists;
            kit::Array ids;
            const int items = first || c.repeatsFirstPage ? 8 : 0;
            for (int i = 0; i < items; ++i) {
                lists.push_back(kit::Dict{{"id", kFirstID + i}, {"name", "item"}, {"image", ""}});
                ids.push_back(kFirstID + i);
            }
            return kit::Dict{{"status", 1},
                             {"result", kit::Dict{{"lists", std::move(lists)},
                                                  {"count", std::numeric_limits<std::int64_t>::max()},
                                                  {"page", first ? 1 : 2},
                                                  {"icon_ids", std::move(ids)}}}};
        });
        // Requests are counted from before this case because the log covers both cases.
        const std::size_t before = paramsSentTo("/icon/search").size();
        auto list = open<IconListViewController>([](IconListViewController& l) { l.setKeyword("3"); });
        // Thirty reveals give the grid every chance to ask further. It asks exactly twice, shows
        // the 8 items once and lays them out as 8 / 4 = 2 rows.
        for (int second = 0; second < 30; ++second) revealOnce(*list->table());
        EXPECT_EQ(paramsSentTo("/icon/search").size() - before, 2u);
        EXPECT_EQ(list->pager().shown()->size(), 8u);
        EXPECT_EQ(list->table()->numberOfRowsInSection(0), 2);
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(ContentGrid, TheWallpaperAndStampTwinsUseTheirOwnAddressFlagAndHeights) {
    serveSearch("/wp/search", 70, "wp_ids");
    serveSearch("/st/search", 70, "st_ids");
    // Wallpapers send isget_wpid "0", and their rows 0 and 2 differ in height.
    auto wallpapers = open<WallpaperListViewController>([](WallpaperListViewController& l) { l.setMode("new"); });
    EXPECT_EQ(paramsSentTo("/wp/search").at(0)["isget_wpid"].stringValue(), "0");
    EXPECT_EQ(wallpapers->table()->rectForRowAtIndexPath({0, 0}).height(), 137);
    EXPECT_EQ(wallpapers->table()->rectForRowAtIndexPath({0, 2}).height(), 187);
    driver::wait(1);
    // An image put in the store before ">>" cannot be found after the page move, so a page move
    // empties the image store.
    wallpapers->casheImageStore()->setImage(kit::Image::imageNamed("x.png"), "http://a/x.png");
    ASSERT_EQ(driver::selectSegment(driver::Element(wallpapers->pageMoveSeg()), 1).error, "");
    settle();
    EXPECT_FALSE(wallpapers->casheImageStore()->getImageNoRequest("http://a/x.png"));
    EXPECT_EQ(paramsSentTo("/wp/search").at(1)["page"].stringValue(), "2");
    navigation()->popViewController(false);
    settle();

    // Stamps send isget_stid "0" and are tapped through ToSTSetPage, where tag 2 opens kFirstID +
    // 2.
    auto stamps = open<StampListViewController>([](StampListViewController& l) { l.setMode("new"); });
    EXPECT_EQ(paramsSentTo("/st/search").at(0)["isget_stid"].stringValue(), "0");
    EXPECT_EQ(stamps->table()->rectForRowAtIndexPath({0, 1}).height(), 103);
    EXPECT_EQ(stamps->table()->rectForRowAtIndexPath({0, 2}).height(), 153);
    auto button = kit::Button::create();
    button->setTag(2);
    stamps->ToSTSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutStampViewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stampID(), kFirstID + 2);
}

}  // namespace
}  // namespace liststest

namespace liststest {
namespace {

TEST_F(ContentGrid, InJapanTheBannersAreAMoAdAdMobAndNendAndOnlyAdMobStopsWhenTheGridIsLeft) {
    // With the device country set to "JP", the grid fills three banner slots: AMoAd, AdMob and
    // Nend.
    kit::Device::current().localeCountry = "JP";
    serveSearch("/icon/search", 135);
    auto list = open<IconListViewController>(newIcons);
    EXPECT_FALSE(app->mainView());
    const auto amoad = std::dynamic_pointer_cast<kit::AMoAdView>(list->adBanners().slot(0));
    ASSERT_TRUE(amoad);
    EXPECT_TRUE(std::dynamic_pointer_cast<kit::AdMobBannerView>(list->adBanners().slot(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<kit::NendAdView>(list->adBanners().slot(2)));

    // Opening a detail removes only the AdMob banner; the AMoAd banner is the same object and Nend
    // stays. Coming back brings an AdMob banner again.
    auto button = kit::Button::create();
    button->setTag(0);
    list->ToSetPage(*button);
    settle();
    EXPECT_EQ(list->adBanners().slot(0), amoad);
    EXPECT_FALSE(list->adBanners().slot(1));
    EXPECT_TRUE(list->adBanners().slot(2));
    navigation()->popViewController(false);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<kit::AdMobBannerView>(list->adBanners().slot(1)));
    EXPECT_FALSE(app->mainView());

    // A second's wait lets the page-move control take the selection.
    driver::wait(1);
    ASSERT_EQ(driver::selectSegment(driver::Element(list->pageMoveSeg()), 1).error, "");
    EXPECT_NE(list->adBanners().slot(0), amoad);  // a page move brings a new AMoAd banner
}

}  // namespace
}  // namespace liststest

namespace liststest {
namespace {

TEST_F(ContentGrid, AReplyArrivingUnderADetailScreenIsNotHandledAndThePageIsAskedAgainOnReturn) {
    // The reply carries a single item, id 7, and no count.
    serve("/icon/search", [](const kit::Dict&) {
        return kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", kit::Array{kit::Dict{{"id", 7}}}}, {"page", 1}}}};
    });
    auto list = IconListViewController::create();
    newIcons(*list);
    navigation()->pushViewController(list, false);
    // The detail is pushed before settling, so the list is covered when its first reply comes
    // back; that reply is neither applied nor stored.
    navigation()->pushViewController(AboutIconVIewController::create(), false);
    settle();
    ASSERT_EQ(paramsSentTo("/icon/search").size(), 1u);
    EXPECT_FALSE(list->pager().isLoad());
    EXPECT_TRUE(list->pager().shown()->empty());
    EXPECT_FALSE(ReplyCache::freshReply(pageCacheName(1), 120).has_value());
    // Back on the list, it asks again and shows the one item.
    navigation()->popViewController(false);
    settle();
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 2u);
    EXPECT_TRUE(list->pager().isLoad());
    EXPECT_EQ(list->pager().shown()->size(), 1u);
}

}  // namespace
}  // namespace liststest
