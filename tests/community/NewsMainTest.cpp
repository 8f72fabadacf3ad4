// The News tab against the local service: the two lists, the badge, mark all as read and the taps.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "FeedMainPageFixture.h"
#include "community/NewsDetailPageViewController.h"
#include "community/NewsMessagePageViewController.h"
#include "community/NewsPageSTButtonView.h"
#include "community/NewsPageSTCell.h"
#include "community/NewsPageUserIconButtonView.h"
#include "community/UserPageTopViewController.h"
#include "core/UVNews.h"
#include "core/ui/AttentionView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "driver/Element.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace communitytest {
namespace {

// SQL list of the types in the notices list; every other type counts as a user action (the NOT IN
// query), and the text is spliced into queries as it stands.
constexpr const char* kNoticeTypes = "('news', 'direct_message', 'icon_info', 'wp_info', 'st_info')";

class NewsTab : public CommunityTabTest {
protected:
    // Counts demo's news rows that match `where`, which is appended verbatim after AND, so it must
    // be a complete SQL condition.
    long long count(const std::string& where) {
        return store->queryRow("SELECT COUNT(*) AS count FROM news WHERE user_id = ? AND " + where, {kDemo})["count"]
            .integerValue();
    }
    // The background image's name for a row, or "" when the row has no cell, its background is not
    // an image view, or that view has no image.
    std::string background(int index) {
        auto cell = row<kit::TableViewCell>(*news()->News_Table(), index);
        auto back = cell ? std::dynamic_pointer_cast<kit::ImageView>(cell->backgroundView()) : nullptr;
        return back && back->image() ? back->image()->name() : "";
    }
    // Taps the menu segment at that index (kNotices and kUserActions act as indices) and waits
    // until idle, so any list request has been answered.
    void press(int menuButton) {
        ASSERT_TRUE(kit::driver::tap(
            kit::driver::Element(news()->menuSegmentedController()[static_cast<std::size_t>(menuButton)])));
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
    // The index of the first record of the type (and status, when given) in the list shown.
    int rowOf(const std::string& type, std::optional<int> status = std::nullopt) {
        // Searches whichever list now_mode shows and returns -1 when no record matches; callers
        // assert on that.
        const auto& list = news()->list(news()->now_mode()).records;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->type() == type && (!status || list[i]->status() == *status)) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(NewsTab, ShowsTheNoticesWithTheirReadStateAndBadgesTheUnreadCount) {
    // Lowered first, so finding it raised at the end shows that opening the News tab sets it.
    kit::UserDefaults::standard().setBool(false, "isNeedMypageReload");
    openTab(kNewsTab);
    auto screen = news();
    const auto notices = count("type IN " + std::string(kNoticeTypes));
    // Between 2 and 19 notices; 20 is the page size of the user-actions list, so all notices
    // should arrive at once with no load-more row.
    ASSERT_GT(notices, 1);
    ASSERT_LT(notices, 20);
    EXPECT_EQ(screen->now_mode(), NewsMainViewController::kNotices);
    EXPECT_EQ(static_cast<long long>(screen->listofNewsData().size()), notices);
    EXPECT_EQ(screen->News_Table()->numberOfRowsInSection(0), notices);
    // Read rows get newspage_back.png and unread ones the unload background, row by row, matching
    // each record's is_read.
    for (int r = 0; r < notices; ++r)
        EXPECT_EQ(background(r), screen->listofNewsData()[static_cast<std::size_t>(r)]->is_read() != 0
                                     ? "newspage_back.png"
                                     : "newspage_unload_back_2.png")
            << r;
    // The badge counts all of demo's unread rows, in both lists, since the condition has no type
    // filter.
    EXPECT_EQ(badge(), std::to_string(count("is_read = 0")));
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
}

TEST_F(NewsTab, EachListKeepsItsOwnPagesAndALateAnswerToAnotherListIsDropped) {
    openTab(kNewsTab);
    auto screen = news();
    const auto notices = screen->listofNewsData().size();
    press(NewsMainViewController::kUserActions);
    EXPECT_EQ(screen->now_mode(), NewsMainViewController::kUserActions);
    ASSERT_EQ(screen->listofUserActions().size(), 20u);
    auto& table = *screen->News_Table();
    // First page: 20 records plus a load-more cell at row 20, so 21 rows.
    ASSERT_EQ(table.numberOfRowsInSection(0), 21);
    ASSERT_TRUE(row<LoadMoreCell>(table, 20));
    // Once the load-more row has shown and time has passed, the next page is fetched, so the list
    // holds every action and its page number is 2.
    ASSERT_TRUE(kit::driver::wait(1.0));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    const auto actions = count("type NOT IN " + std::string(kNoticeTypes));
    EXPECT_EQ(static_cast<long long>(screen->listofUserActions().size()), actions);
    EXPECT_EQ(screen->list(NewsMainViewController::kUserActions).page, 2);

    // Pressing the list already shown sends no request: the page and the count stay the same.
    press(NewsMainViewController::kUserActions);  // the list shown: nothing is asked
    EXPECT_EQ(screen->list(NewsMainViewController::kUserActions).page, 2);
    EXPECT_EQ(static_cast<long long>(screen->listofUserActions().size()), actions);
    press(NewsMainViewController::kNotices);
    EXPECT_EQ(screen->listofNewsData().size(), notices);
    // Switching lists keeps the records of the one left behind.
    EXPECT_EQ(static_cast<long long>(screen->listofUserActions().size()), actions);  // kept

    auto button = kit::Button::create();
    // Both handlers run with nothing between them, so the news request is sent before the
    // user-actions answer returns. That answer is dropped: notices stay shown, the user-actions
    // list stays empty and the loading image is hidden.
    screen->pushUserActionButton(*button);
    screen->pushNewsButton(*button);  // before the user actions have come
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->now_mode(), NewsMainViewController::kNotices);
    EXPECT_EQ(screen->listofNewsData().size(), notices);
    EXPECT_TRUE(screen->listofUserActions().empty());
    EXPECT_TRUE(screen->LoadImage()->isHidden());
}

TEST_F(NewsTab, MarkAllAsReadMarksBothListsAndRemovesTheBadge) {
    openTab(kNewsTab);
    auto screen = news();
    press(NewsMainViewController::kUserActions);
    // Requires an unread count before marking, so an empty badge later shows the change.
    ASSERT_NE(badge(), "");

    serviceReachable(false);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Mark all as read")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto panel = errorPanel();
    ASSERT_TRUE(panel);
    // Offline, the error panel appears and the screen keeps ReadAll as the request that failed,
    // while the badge stays.
    EXPECT_EQ(screen->nowSendAPI(), NewsMainViewController::Request::ReadAll);
    EXPECT_NE(badge(), "");

    serviceReachable(true);
    // The panel's reload repeats the remembered ReadAll instead of reloading a list.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(panel->reloadButton())));  // repeats the mark
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(badge(), "");
    // Read in both the service's store and every loaded record of both lists; the first row's
    // background then switches to the read one.
    EXPECT_EQ(count("is_read = 0"), 0);
    for (const auto* list : {&screen->listofNewsData(), &screen->listofUserActions()})
        for (const auto& record : *list) EXPECT_EQ(record->is_read(), 1);
    EXPECT_EQ(background(0), "newspage_back.png");
}

TEST_F(NewsTab, TheBadgeFollowsTheUnreadCountOnEveryAppearance) {
    openTab(kNewsTab);
    // Changing the store while the tab is open shows nothing until the tab appears again, so each
    // check first leaves for the feed and comes back.
    store->execute("UPDATE news SET is_read = 1 WHERE user_id = ?", {kDemo});
    openTab(kFeedTab);
    openTab(kNewsTab);
    EXPECT_EQ(badge(), "");
    // Marks up to seven of demo's rows unread; a badge of "7" assumes demo has at least seven
    // rows.
    store->execute("UPDATE news SET is_read = 0 WHERE id IN (SELECT id FROM news WHERE user_id = ? LIMIT 7)", {kDemo});
    openTab(kFeedTab);
    openTab(kNewsTab);
    EXPECT_EQ(badge(), "7");
}

// Each case names a type, the list where it appears and a check on the controller in front after
// its row is selected; campaign_info pushes nothing, so the news screen stays in front.
TEST_F(NewsTab, ARowOpensWhatItsNewsIsAbout) {
    openTab(kNewsTab);
    auto screen = news();
    const struct {
        const char* type;
        int list;
        std::function<bool(kit::ViewController&, const UVNews&)> opened;
    } cases[] = {
        {"news", NewsMainViewController::kNotices,
         [](kit::ViewController& s, const UVNews& n) {
             auto* page = dynamic_cast<NewsDetailPageViewController*>(&s);
             return page && page->url() == n.url();
         }},
        {"direct_message", NewsMainViewController::kNotices,
         [](kit::ViewController& s, const UVNews& n) {
             auto* page = dynamic_cast<NewsMessagePageViewController*>(&s);
             return page && page->message_id() == n.news_id();
         }},
        {"icon_info", NewsMainViewController::kNotices,
         [](kit::ViewController& s, const UVNews& n) {
             auto* page = dynamic_cast<AboutIconVIewController*>(&s);
             // Icon pages opened from a notice show no paging buttons.
             return page && page->itemID() == n.to_id() && !page->isShowPagingButton();
         }},
        {"wp_good_info", NewsMainViewController::kUserActions,
         [](kit::ViewController& s, const UVNews& n) {
             auto* page = dynamic_cast<AboutWallPaperViewController*>(&s);
             return page && page->itemID() == n.to_id();
         }},
        {"follow_info", NewsMainViewController::kUserActions,
         [](kit::ViewController& s, const UVNews& n) {
             auto* page = dynamic_cast<UserPageTopViewController*>(&s);
             return page && page->userID() == n.from_id();
         }},
        {"campaign_info", NewsMainViewController::kUserActions,
         [](kit::ViewController& s, const UVNews&) { return dynamic_cast<NewsMainViewController*>(&s) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Switches lists only when the case's list is not the one shown.
        if (screen->now_mode() != c.list) press(c.list);
        const int index = rowOf(c.type);
        ASSERT_GE(index, 0);
        // The record is read before the tap, so the check compares against the row that was
        // selected.
        const auto record = screen->list(c.list).records[static_cast<std::size_t>(index)];
        // Requires a cell at that index before selecting it.
        ASSERT_TRUE(row<kit::TableViewCell>(*screen->News_Table(), index));
        ASSERT_TRUE(
            kit::driver::selectRow(kit::driver::Element(screen->News_Table()), kit::IndexPath::forRow(index, 0)));
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_TRUE(c.opened(*front(kNewsTab), *record));
        // Popping to the root between cases starts each selection from the news screen.
        tab(kNewsTab)->popToRootViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

TEST_F(NewsTab, StampRowsTellTheirNewsAndOpenTheStampOrTheActingUser) {
    openTab(kNewsTab);
    auto screen = news();
    const struct {
        const char* type;
        int status;
        int list;
        std::function<std::string(const UVNews&)> text;
    } cases[] = {
        {"st_info", 2, NewsMainViewController::kNotices,
         [](const UVNews&) { return "The Stamp you posted is open to public."; }},
        {"st_info", 3, NewsMainViewController::kNotices,
         [](const UVNews&) { return "The Stamp you posted is non-public according to the terms of service"; }},
        {"st_good_info", 0, NewsMainViewController::kUserActions,
         [](const UVNews& n) { return *n.from_name() + " 'Liked' the Stamp you submitted. "; }},
        {"st_comment_info", 0, NewsMainViewController::kUserActions,
         [](const UVNews& n) {
             return *n.from_name() + " commented on an Stamp you submitted. 「" + *n.description() + "」";
         }},
        {"st_reply_info", 0, NewsMainViewController::kUserActions,
         [](const UVNews& n) { return *n.from_name() + " has replied to your comment. 「" + *n.description() + "」"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.status));
        if (screen->now_mode() != c.list) press(c.list);
        const int index = rowOf(c.type, c.status);
        ASSERT_GE(index, 0);
        const auto record = screen->list(c.list).records[static_cast<std::size_t>(index)];
        auto cell = row<NewsPageSTCell>(*screen->News_Table(), index);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->news_label()->text(), c.text(*record));
        // The time label is only required to be filled; its exact text is checked in the cell
        // tests.
        EXPECT_FALSE(cell->time_label()->text().empty());

        const auto stamp = cell->iconButtonView()->iconButton();
        ASSERT_FALSE(stamp->isHidden());
        // Fires the stamp button's action directly, without a hit test on screen.
        stamp->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        auto* detail = dynamic_cast<AboutStampViewController*>(front(kNewsTab).get());
        ASSERT_TRUE(detail);
        // The stamp page opened is the record's to_id, without paging buttons.
        EXPECT_EQ(detail->stampID(), record->to_id());
        EXPECT_FALSE(detail->isShowPagingButton());
        tab(kNewsTab)->popToRootViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());

        // A record with from_id 0 comes from the service itself; there is no user page to open.
        if (record->from_id() == 0) continue;  // the service's own notice
        // The row is looked up again after the pop rather than reusing `cell`.
        row<NewsPageSTCell>(*screen->News_Table(), index)
            ->userButtonView()
            ->iconButton()
            ->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        auto* user = dynamic_cast<UserPageTopViewController*>(front(kNewsTab).get());
        ASSERT_TRUE(user);
        // The user picture opens the page of the acting user, from_id.
        EXPECT_EQ(user->userID(), record->from_id());
        tab(kNewsTab)->popToRootViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

}  // namespace
}  // namespace communitytest
