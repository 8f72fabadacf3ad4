/*
 * Drives the category list screens for icons, stamps and wallpapers through the shared list-screen
 * fixture. Each test serves fake search or ranking replies and opens a screen with a setup
 * callback that fills in the category fields. It then checks the parameters sent, the stored
 * replies, the table rows and heights, and the detail screen a tap pushes. The New tab pages
 * through results in requests of 60, and the Weekly tab loads a ranking of 50 only when it is
 * first shown.
 */
#include <gtest/gtest.h>

#include "ListScreenFixture.h"
#include "community/IconListViewMoreCell.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyCache.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategorySTListViewController.h"
#include "lists/CategoryWPListViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

using CategoryList = ListScreenTest;

// Category 12 as the index opens it.
template <class List>
std::function<void(List&)> fromIndex(const char* keywordType, int menuCheck = 0) {
    // The callback fixes the search ID at 12 and the name "Nature", so the keyword sent is "12"
    // and the title reads "Nature". The char pointer is captured as is, which holds here because
    // every caller passes a string literal.
    return [keywordType, menuCheck](List& list) {
        list.setSearch_ID(12);
        list.setCategory_menu_check(menuCheck);
        list.setCategory_name("Nature");
        list.setKeyword_type(keywordType);
    };
}

// Asks the table's delegate for the section 0 header view and returns the text of its first
// subview, which the tests read as the shown item range, such as "1-60".
std::string header(CategoryIconListViewController& list) {
    auto& table = *list.icon_list_table();
    auto view = table.delegate()->tableViewViewForHeaderInSection(table, 0);
    return std::dynamic_pointer_cast<kit::Label>(view->subviews().at(0))->text();
}

// Builds the key a list stores a reply under: the API address, then the kind and keyword part
// given as middle, the locale region and the one-based page. For example, page 1 of category 12
// ends in "/category_id=12?locale_id=<region>?page=1".
std::string storedName(const char* path, const std::string& middle, int page = 1) {
    return AppSettings::shared().apiURL(path) + middle + "?locale_id=" + std::to_string(getLocaleRegion()) +
           "?page=" + std::to_string(page);
}

// Height of a row in section 0, used to check the per-row heights each screen lays out.
double height(kit::TableView& table, int row) { return table.rectForRowAtIndexPath({0, row}).height(); }

// Taps a tab button, stopping the helper if the driver reports an error, then runs queued work so
// the tab's views are in place.
void tapTab(const std::shared_ptr<kit::Button>& button) {
    ASSERT_EQ(driver::tap(driver::Element(button)).error, "");
    EXPECT_TRUE(driver::runUntilIdle());
}

TEST_F(CategoryList, TheNewTabPagesThroughTheCategoryInRequestPagesOfSixty) {
    // 135 items split into pages of 60, 60 and 15, so the headers read 1-60, 61-120 and 121-135.
    serveSearch("/icon/search", 135);
    auto list = open<CategoryIconListViewController>(fromIndex<CategoryIconListViewController>("category_id"));
    const auto sent = paramsSentTo("/icon/search");
    ASSERT_EQ(sent.size(), 1u);
    // The first request asks page "0"; later requests send the one-based page number.
    EXPECT_EQ(sent[0], (kit::Dict{{"keyword_type", "category_id"}, {"keyword", "12"}, {"response_type", "list"},
                                  {"page", "0"}, {"limit", "60"}, {"isget_iconid", "0"}, {"sort", "approved"}}));
    EXPECT_EQ(list->title(), "Nature");
    EXPECT_EQ(header(*list), "1-60");
    EXPECT_TRUE(ReplyCache::freshReply(storedName("/icon/search", "/category_id=12"), 120).has_value());
    // Twelve items are shown at first, laid out as three grid rows of four plus the row that
    // reveals more, hence 4 rows.
    EXPECT_EQ(list->icon_list_table()->numberOfRowsInSection(0), 4);
    // On the first page only the next segment, index 1, is enabled.
    EXPECT_FALSE(list->pageMoveSeg()->isEnabledForSegmentAtIndex(0));
    EXPECT_TRUE(list->pageMoveSeg()->isEnabledForSegmentAtIndex(1));
    EXPECT_EQ(height(*list->icon_list_table(), 2), 150);
    EXPECT_EQ(height(*list->icon_list_table(), 3), 98);

    // Once all 60 items are revealed there are 15 grid rows and the view-more row at index 15.
    revealAll(*list->icon_list_table());
    EXPECT_EQ(list->newTab().shown()->size(), 60u);
    auto& table = *list->icon_list_table();
    ASSERT_EQ(table.numberOfRowsInSection(0), 16);
    table.scrollToRowAtIndexPath({0, 15}, kit::TableViewScrollPosition::Middle, false);
    auto more = std::dynamic_pointer_cast<IconListViewMoreCell>(table.cellForRowAtIndexPath({0, 15}));
    ASSERT_TRUE(more);
    // View more asks API page "2", moves the header to 61-120 and stores that page under its own
    // key.
    ASSERT_EQ(driver::tap(driver::Element(more->view_more_button())).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/icon/search").back()["page"].stringValue(), "2");
    EXPECT_EQ(header(*list), "61-120");
    EXPECT_TRUE(ReplyCache::freshReply(storedName("/icon/search", "/category_id=12", 2), 120).has_value());

    // A one-second wait after the reveal lets the page-move control take the selection.
    driver::wait(1);
    ASSERT_EQ(driver::selectSegment(driver::Element(list->pageMoveSeg()), 1).error, "");
    settle();
    EXPECT_EQ(header(*list), "121-135");
    // The third page holds only the last 15 items, so next is disabled.
    EXPECT_FALSE(list->pageMoveSeg()->isEnabledForSegmentAtIndex(1));

    // The fourth item of the third page, with that page's ids and its number.
    auto button = kit::Button::create();
    // Tag 3 is an index within the shown page. The third page starts at overall position 120, so
    // the detail opens kFirstID + 123 with that page's 15 ids and page index 2.
    button->setTag(3);
    list->ToSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->iconID(), kFirstID + 123);
    EXPECT_EQ(detail->dataIDArray()->size(), 15u);
    EXPECT_EQ(detail->arrayIndex(), 3);
    EXPECT_EQ(detail->now_Show_Page(), 2);
    navigation()->popViewController(false);
    settle();
    // Tag 15 is one past the last index of the 15-item page, so nothing is pushed.
    button->setTag(15);
    list->ToSetPage(*button);
    EXPECT_EQ(navigation()->topViewController(), list);
}

TEST_F(CategoryList, TheWeeklyTabLoadsOnItsFirstShowingAndIsKeptAfterwards) {
    serveSearch("/icon/search", 30);
    serveRanking("/ranking/search");
    auto list = open<CategoryIconListViewController>(fromIndex<CategoryIconListViewController>("category_id"));
    // Opening sends only the New search; the ranking endpoint is untouched until tab 1 is tapped.
    EXPECT_TRUE(paramsSentTo("/ranking/search").empty());
    tapTab(list->seg_buttons()[1]);
    settle();
    auto sent = paramsSentTo("/ranking/search");
    ASSERT_EQ(sent.size(), 1u);
    // The category kind sends ranking_type "category" and a limit of 50, without keyword_type.
    EXPECT_EQ(sent[0], (kit::Dict{{"ranking_type", "category"}, {"scope", "weekly"}, {"keyword", "12"}, {"page", "0"},
                                  {"limit", "50"}}));
    // Showing Weekly hides both the New grid and the page-move control.
    EXPECT_TRUE(list->icon_list_view()->isHidden());
    EXPECT_FALSE(list->rank_icon_list_view()->isHidden());
    EXPECT_TRUE(list->pageMoveSeg()->isHidden());
    // Weekly replies are looked up under a "/weekly/" key with an age limit of 3600 s, against 120
    // s for New pages.
    EXPECT_TRUE(
        ReplyCache::freshReply(storedName("/ranking/search", "/weekly/category_id=12"), 3600).has_value());

    auto& table = *list->rank_icon_list_table();
    // There are 11 rows before the reveal and 50 after it, one ranked item per row.
    EXPECT_EQ(table.numberOfRowsInSection(0), 11);
    revealAll(table);
    EXPECT_EQ(table.numberOfRowsInSection(0), 50);
    // Every tenth row (9, 19, 29 and so on) is expected taller than an ordinary row such as 8.
    for (int row : {9, 19, 29, 39, 49}) EXPECT_EQ(height(table, row), 113) << row;
    EXPECT_EQ(height(table, 8), 63);

    // Row 0 is the top ranked item; its detail gets all 50 ranking ids and page index 0.
    ASSERT_EQ(driver::selectRow(driver::Element(list->rank_icon_list_table()), {0, 0}).error, "");
    settle();
    auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->iconID(), kFirstID);
    EXPECT_EQ(detail->dataIDArray()->size(), 50u);
    EXPECT_EQ(detail->now_Show_Page(), 0);
    navigation()->popViewController(false);
    settle();

    // Switching to New and back to Weekly sends no new request to either endpoint and keeps the 50
    // rows.
    tapTab(list->seg_buttons()[0]);
    tapTab(list->seg_buttons()[1]);
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 1u);
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 1u);
    EXPECT_EQ(table.numberOfRowsInSection(0), 50);
}

TEST_F(CategoryList, AWeeklyListOfSevenHasNoLoadMoreRowAndAnEmptyOneSaysSo) {
    serveSearch("/icon/search", 30);
    // Seven weekly items are fewer than the limit of 50, so no load-more cell follows row 6.
    serveRanking("/ranking/search", {{"weekly", 7}});
    auto list = open<CategoryIconListViewController>(fromIndex<CategoryIconListViewController>("category_id"));
    tapTab(list->seg_buttons()[1]);
    settle();
    auto& table = *list->rank_icon_list_table();
    EXPECT_EQ(table.numberOfRowsInSection(0), 7);
    table.scrollToRowAtIndexPath({0, 6}, kit::TableViewScrollPosition::Bottom, false);
    EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(table.cellForRowAtIndexPath({0, 6})));

    // Waiting 3601 s makes the stored weekly reply older than its 3600 s limit, so the pull asks
    // the server and now gets an empty ranking.
    serveRanking("/ranking/search", {{"weekly", 0}});
    driver::wait(3601);
    ASSERT_TRUE(driver::pullToRefresh());
    settle();
    // An empty ranking leaves a single NoDataCell row.
    ASSERT_EQ(table.numberOfRowsInSection(0), 1);
    auto empty = std::dynamic_pointer_cast<NoDataCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), "The icon is yet to be registered.");
    driver::wait(CategoryIconListViewController::kRefreshDoneDelay);  // the pull's dark cover leaves
    // Selecting the empty row pushes no detail.
    ASSERT_EQ(driver::selectRow(driver::Element(list->rank_icon_list_table()), {0, 0}).error, "");
    EXPECT_EQ(navigation()->topViewController(), list);
}

TEST_F(CategoryList, APullSkipsTheStoredPageOnceAndReplacesTheList) {
    serveSearch("/icon/search", 30);
    auto list = open<CategoryIconListViewController>(fromIndex<CategoryIconListViewController>("category_id"));
    // This pull sends a second request even though page 1 is stored and fresh; the plain grid
    // would send nothing here.
    ASSERT_TRUE(driver::pullToRefresh());
    settle();
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 2u);
    // The cover shown by the pull is gone after 3 s.
    EXPECT_FALSE(list->LoadView()->isHidden());
    driver::wait(3);
    EXPECT_TRUE(list->LoadView()->isHidden());
    EXPECT_EQ(list->newTab().all()->size(), 30u);
    // The panel's reload is answered from the stored reply without a request, and its 30 items
    // replace the list rather than being added to it.
    list->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    EXPECT_EQ(paramsSentTo("/icon/search").size(), 2u);  // the stored page again
    EXPECT_EQ(list->newTab().all()->size(), 30u);
}

TEST_F(CategoryList, TheTitleIsTheReplysWithoutANameAndTwoTypeNamesStoreTwice) {
    serveSearch("/wp/search", 20, "wp_ids");
    // Opened from a link, no category name is set, so the title comes from the reply.
    auto fromLink = [](CategoryWPListViewController& list) {
        list.setSearch_ID(12);
        list.setKeyword_type("wp_category_id");
    };
    auto list = open<CategoryWPListViewController>(fromLink);
    EXPECT_EQ(list->title(), "Found");
    navigation()->popViewController(false);
    settle();
    // From the index with "category_id", the wallpaper list still sends "wp_category_id" and
    // isget_wpid "0". It stores the reply under the type it was given, so the two visits leave two
    // keys and the second visit is not served from the first's reply.
    auto fromDetail = open<CategoryWPListViewController>(fromIndex<CategoryWPListViewController>("category_id"));
    EXPECT_EQ(fromDetail->title(), "Nature");
    const auto sent = paramsSentTo("/wp/search");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["keyword_type"].stringValue(), "wp_category_id");
    EXPECT_EQ(sent[1]["isget_wpid"].stringValue(), "0");
    EXPECT_TRUE(ReplyCache::freshReply(storedName("/wp/search", "/wp_category_id=12"), 120).has_value());
    EXPECT_TRUE(ReplyCache::freshReply(storedName("/wp/search", "/category_id=12"), 120).has_value());
}

TEST_F(CategoryList, TheTwinsAskTheirOwnAddressesByKind) {
    serveSearch("/st/search", 20, "st_ids");
    serveRanking("/st_ranking/search");
    serveRanking("/wp_ranking/search", {{"weekly", 10}});
    serveSearch("/wp/search", 20, "wp_ids");
    // Stamps with color_id and menu check 2 search by color_id and rank with ranking_type "color";
    // their weekly rows 9 and 0 differ in height.
    auto stamps = open<CategorySTListViewController>(fromIndex<CategorySTListViewController>("color_id", 2));
    EXPECT_EQ(paramsSentTo("/st/search").at(0)["keyword_type"].stringValue(), "color_id");
    EXPECT_EQ(stamps->seg_buttons()[0]->title(kit::ControlStateNormal), "New");
    tapTab(stamps->seg_buttons()[1]);
    settle();
    EXPECT_EQ(paramsSentTo("/st_ranking/search").at(0)["ranking_type"].stringValue(), "color");
    EXPECT_EQ(height(*stamps->rank_icon_list_table(), 9), 114);
    EXPECT_EQ(height(*stamps->rank_icon_list_table(), 0), 65);
    navigation()->popViewController(false);
    settle();

    // Wallpapers rank with "wp_category", and here both ranking row 9 and the first grid row are
    // 137 tall.
    auto wallpapers = open<CategoryWPListViewController>(fromIndex<CategoryWPListViewController>("wp_category_id"));
    tapTab(wallpapers->seg_buttons()[1]);
    settle();
    EXPECT_EQ(paramsSentTo("/wp_ranking/search").at(0)["ranking_type"].stringValue(), "wp_category");
    EXPECT_EQ(height(*wallpapers->rank_icon_list_table(), 9), 137);
    EXPECT_EQ(height(*wallpapers->icon_list_table(), 0), 137);
    navigation()->popViewController(false);
    settle();

    // The tag kind, which no opener uses, asks its Weekly tab without a ranking type.
    serveSearch("/icon/search", 5);
    serveRanking("/ranking/search");
    // With tag_id and menu check 1, the ranking request drops ranking_type and carries
    // keyword_type instead.
    auto tags = open<CategoryIconListViewController>(fromIndex<CategoryIconListViewController>("tag_id", 1));
    EXPECT_EQ(paramsSentTo("/icon/search").at(0)["keyword_type"].stringValue(), "tag_id");
    tapTab(tags->seg_buttons()[1]);
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").at(0), (kit::Dict{{"scope", "weekly"}, {"keyword", "12"},
                                                                {"keyword_type", "tag_id"}, {"page", "0"},
                                                                {"limit", "50"}}));
}

TEST_F(CategoryList, AFailedWeeklyLoadIsAskedAgainOnItsNextShowing) {
    serveSearch("/icon/search", 30);
    // The ranking endpoint answers with HTML, which cannot be read as a reply, so an error panel
    // opens and the Weekly tab stays unloaded.
    answerRaw("/ranking/search", "<html>busy</html>");
    auto list = open<CategoryIconListViewController>(fromIndex<CategoryIconListViewController>("category_id"));
    tapTab(list->seg_buttons()[1]);
    settle();
    ASSERT_TRUE(errorPanel());
    EXPECT_FALSE(list->weeklyTab().isLoad());
    // Cancel closes the panel; a second later the ranking is served properly.
    ASSERT_EQ(driver::tap(driver::byText("Cancel")).error, "");
    driver::wait(1);
    serveRanking("/ranking/search");
    // Because the tab never loaded, showing it again sends a second ranking request and fills 11
    // rows.
    tapTab(list->seg_buttons()[0]);
    tapTab(list->seg_buttons()[1]);
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 2u);
    EXPECT_EQ(list->rank_icon_list_table()->numberOfRowsInSection(0), 11);
    list->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    EXPECT_EQ(list->weeklyTab().all()->size(), 50u);  // replaced, not listed twice
}

}  // namespace
}  // namespace liststest
