// The posted-items grid against the local service: the user gen posted 75 wallpapers, the newest
// "Posted 1"; "Posted 33" has the most downloads and "Posted 73" the most comments.
#include <gtest/gtest.h>

#include "PagedGridFixture.h"
#include "SampleUsers.h"
#include "community/UserPageContentsListViewController.h"
#include "core/AppDelegate.h"
#include "core/ui/AttentionView.h"
#include "detail/AboutStampViewController.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"

namespace gridtest {
namespace {

// Checks the screen that lists one user's posted items in grid pages, against the local service
// through PagedGridTest. Each screen gets its item kind and user id before it is pushed. Every
// list request it sends is recorded under kFinishName, and sent() returns their parameters, so a
// case can count requests and read their page and sort. Cases cover the first page and its reveal,
// the header text, sorting, a pull during a sort, the cover during a reveal, stale answers,
// opening a stamp, an empty kind and failed loads.
constexpr const char* kFinishName = "ContentsDidReceivesData";

class UserPageContentsList : public PagedGridTest {
protected:
    // Listening starts before any screen opens, so the first request is recorded.
    void SetUp() override {
        PagedGridTest::SetUp();
        listen(kFinishName);
    }
    static void configure(UserPageContentsListViewController& screen, int user, int kind) {
        // Kind and user id must be set before the screen loads, as both open paths do.
        screen.setContents_check(kind);
        screen.setUser_id(user);
    }
    std::shared_ptr<UserPageContentsListViewController> postsOf(int user, int kind = KindGrid::kWallpapers) {
        return open<UserPageContentsListViewController>(
            [=](UserPageContentsListViewController& s) { configure(s, user, kind); });
    }
    // Pushed, with its first answer read but nothing revealed yet.
    std::shared_ptr<UserPageContentsListViewController> postsLoaded(int user) {
        launch();
        auto screen = UserPageContentsListViewController::create();
        configure(*screen, user, KindGrid::kWallpapers);
        navigation()->pushViewController(screen, false);
        EXPECT_TRUE(kit::driver::waitUntil([&] { return screen->grid().isLoad(); }, 5));
        return screen;
    }
    int idOf(const char* name) const {
        // Ids come from the service's store by name, so expectations do not depend on numbering.
        return static_cast<int>(store->queryRow("SELECT id FROM items WHERE name = ?", {name})["id"].integerValue());
    }
    static int firstID(const UserPageContentsListViewController& screen) {
        const auto ids = screen.grid().ids();
        // Reads 0 for an empty grid.
        return ids->empty() ? 0 : ids->front().intValue();
    }
};

TEST_F(UserPageContentsList, SeventyFiveWallpapersByPostingDateFillAPageThenTheNextHoldsFifteen) {
    auto screen = postsLoaded(kGen);
    ASSERT_EQ(sent(kFinishName).size(), 1u);
    // The first request asks for page 0 of the list by user id, 60 at a time, sorted as
    // "approved".
    EXPECT_EQ(sent(kFinishName)[0], (kit::Dict{{"isget_wpid", "0"},
                                               {"page", "0"},
                                               {"response_type", "list"},
                                               {"keyword_type", "user_id"},
                                               {"keyword", "62"},
                                               {"limit", "60"},
                                               {"sort", "approved"}}));
    EXPECT_EQ(screen->title(), "");
    // 12 items are shown before any reveal, with the newest, "Posted 1", first.
    EXPECT_EQ(screen->grid().shownCount(), 12);
    EXPECT_EQ(firstID(*screen), idOf("Posted 1"));
    EXPECT_TRUE(screen->barButtons()[UserPageContentsListViewController::kSortNew]->isSelected());

    revealAll(*screen);
    EXPECT_EQ(screen->grid().shownCount(), 60);
    // 60 items fill 15 rows of four plus a more row; every third row is 187 high and the others
    // are 137.
    ASSERT_EQ(rows(*screen), 16);
    for (int r = 0; r < 15; ++r) EXPECT_EQ(rowHeight(*screen, r), r % 3 == 2 ? 187 : 137) << r;
    EXPECT_TRUE(isMoreRow(row(*screen, 15)));
    selectPage(*screen, 1);
    // The second page holds items 61 to 75, which after the reveal fill 4 rows of 4, 4, 4 and 3,
    // with no more row.
    EXPECT_EQ(header(*screen), "61-75");
    revealAll(*screen);
    EXPECT_EQ(screen->grid().shownCount(), 15);
    EXPECT_EQ(rows(*screen), 4);
}

TEST_F(UserPageContentsList, BeforeTheFirstReplyTheHeaderReadsOneToZero) {
    launch();
    auto screen = UserPageContentsListViewController::create();
    configure(*screen, kGen, KindGrid::kWallpapers);
    navigation()->pushViewController(screen, false);
    // Before the first answer the header reads "1-0" and no empty text shows.
    EXPECT_EQ(header(*screen), "1-0");
    EXPECT_EQ(emptyText(*screen), "");
}

TEST_F(UserPageContentsList, ASortStartsAgainFromTheFirstPage) {
    auto screen = postsOf(kGen);
    // Starting on page 1 shows that the sort goes back to page 0.
    selectPage(*screen, 1);
    const struct {
        int sort;
        const char* sent;
        const char* first;
    } sorts[] = {{UserPageContentsListViewController::kSortDL, "dl", "Posted 33"},
                 {UserPageContentsListViewController::kSortComment, "comment", "Posted 73"}};
    for (const auto& s : sorts) {
        SCOPED_TRACE(s.sent);
        const std::size_t before = sent(kFinishName).size();
        ASSERT_EQ(kit::driver::tap(kit::driver::Element(screen->barButtons()[static_cast<std::size_t>(s.sort)])).error,
                  "");
        // The page buttons stay disabled from the tap until the answer settles.
        EXPECT_FALSE(screen->pageMoveSeg()->isEnabled());
        settle();
        ASSERT_EQ(sent(kFinishName).size(), before + 1);
        EXPECT_EQ(sent(kFinishName).back()["page"].stringValue(), "0");
        EXPECT_EQ(sent(kFinishName).back()["sort"].stringValue(), s.sent);
        EXPECT_EQ(firstID(*screen), idOf(s.first));
        // The header reads "1-60" on the first page of the new order.
        EXPECT_EQ(header(*screen), "1-60");
        EXPECT_TRUE(screen->barButtons()[static_cast<std::size_t>(s.sort)]->isSelected());
        tapBarButton(*screen, s.sort);  // the sort on screen asks nothing
        EXPECT_EQ(sent(kFinishName).size(), before + 1);
    }
}

// Ending no reveal, a pull releases nothing: the page buttons still wait for the new order.
TEST_F(UserPageContentsList, APullDuringASortKeepsThePageButtonsWaitingForItsReply) {
    auto screen = postsOf(kGen);
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(screen->barButtons()[UserPageContentsListViewController::kSortDL])).error,
              "");
    ASSERT_TRUE(kit::driver::pullToRefresh());
    EXPECT_FALSE(screen->pageMoveSeg()->isEnabled());
    settle();
    // The page buttons come back only once the sort's answer has settled, and the last request
    // still carries "dl".
    EXPECT_TRUE(screen->pageMoveSeg()->isEnabled());
    EXPECT_EQ(sent(kFinishName).back()["sort"].stringValue(), "dl");
}

TEST_F(UserPageContentsList, ARevealHoldsTheSortButtonsUnderACover) {
    auto screen = postsLoaded(kGen);
    // Reading the last row starts a reveal, which disables every sort button, shows the
    // sort_memu_disabled cover and disables the page buttons.
    row(*screen, rows(*screen) - 1);
    for (const auto& button : screen->barButtons()) EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(screen->sort_memu_disabled()->isHidden());
    EXPECT_FALSE(screen->pageMoveSeg()->isEnabled());
    kit::driver::wait(1.0);
    // After one second 12 more items are shown, 24 in all, and all controls come back.
    EXPECT_EQ(screen->grid().shownCount(), 24);
    for (const auto& button : screen->barButtons()) EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(screen->sort_memu_disabled()->isHidden());
    EXPECT_TRUE(screen->pageMoveSeg()->isEnabled());
}

TEST_F(UserPageContentsList, OnlyTheAnswerToTheLatestSortFillsTheList) {
    auto screen = postsOf(kGen);
    const int byDownloads = idOf("Posted 33");
    std::vector<int> firstBefore;  // as each answer arrives, before the screen reads it
    struct Watcher final : kit::Object {};
    auto watcher = std::make_shared<Watcher>();
    // The observer records the grid's first id as each answer is announced, before the screen
    // reads it.
    kit::NotificationCenter::defaultCenter().addObserver(
        watcher, kFinishName, [&](const kit::Notification&) { firstBefore.push_back(firstID(*screen)); });
    // Two sorts are asked in a row through new buttons, and both answers arrive.
    screen->pushSortDL(*kit::Button::create());
    screen->pushSortComment(*kit::Button::create());  // before the first answer
    settle();
    ASSERT_EQ(firstBefore.size(), 2u);
    // No answer leaves the list in download order, so the first answer was dropped; the list ends
    // in comment order with 60 items.
    for (int id : firstBefore) EXPECT_NE(id, byDownloads);
    EXPECT_EQ(firstID(*screen), idOf("Posted 73"));
    EXPECT_EQ(screen->grid().allCount(), 60);
}

TEST_F(UserPageContentsList, TheThirdStampOpensWithItsPlaceAndTheFirstPage) {
    // The poster is the lowest user id with at least three open stamps; ASSERT_NE fails the case
    // when the store has none.
    const int poster =
        static_cast<int>(store
                             ->queryRow("SELECT user_id FROM items WHERE kind = 'st' AND is_open = 1 GROUP BY user_id"
                                        " HAVING COUNT(*) >= 3 ORDER BY user_id LIMIT 1")["user_id"]
                             .integerValue());
    ASSERT_NE(poster, 0);
    auto screen = postsOf(poster, KindGrid::kStamps);
    auto button = kit::Button::create();
    // The tag picks the stamp, so 2 is the third one.
    button->setTag(2);
    screen->ToSTSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutStampViewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->arrayIndex(), 2);
    EXPECT_EQ(detail->now_Show_Page(), 0);
    // The detail gets the grid's whole id list, index 2, page 0 and the id at index 2.
    EXPECT_EQ(*detail->dataIDArray(), *screen->grid().ids());
    EXPECT_EQ(detail->stampID(), (*screen->grid().ids())[2].intValue());
}

TEST_F(UserPageContentsList, AKindWithoutItemsShowsItsEmptyTextAndNoPageButtons) {
    auto screen = postsOf(kGen, KindGrid::kStamps);
    // gen has no stamps; the text is compared exactly, double space included.
    EXPECT_EQ(emptyText(*screen), "The Stamp  is yet to be registered.");
    EXPECT_TRUE(screen->pageMoveSeg()->isHidden());
    EXPECT_EQ(header(*screen), "1-0");
}

TEST_F(UserPageContentsList, APullEndsAfterTwoSeconds) {
    auto screen = postsOf(kGen);
    // The pull closes after 2 seconds and makes a second request.
    expectPullEndsAfter(*screen, 2.0);
    ASSERT_EQ(sent(kFinishName).size(), 2u);
    EXPECT_EQ(sent(kFinishName).back()["page"].stringValue(), "1");  // the page the first answer named
    EXPECT_EQ(sent(kFinishName).back()["sort"].stringValue(), "approved");
}

TEST_F(UserPageContentsList, ARefusedAnswerHidesTheSpinnerButKeepsTheLoadingPicture) {
    auto screen = postsOf(0);  // no such user: the service refuses
    auto panel = kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(panel->detailLabel()->text().empty());
    // The spinner hides but the loading picture stays, and the page buttons remain enabled.
    EXPECT_TRUE(screen->loadIndicator()->isHidden());
    EXPECT_FALSE(screen->loadImage()->isHidden());
    EXPECT_TRUE(screen->pageMoveSeg()->isEnabled());
}

TEST_F(UserPageContentsList, AFailedConnectionIsAskedAgainByReload) {
    launch();
    // The service is unreachable before the screen opens, so the first request fails.
    serviceReachable(false);
    auto screen = postsOf(kGen);
    auto panel = kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(screen->loadImage()->isHidden());
    serviceReachable(true);
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(panel->reloadButton())).error, "");
    settle();
    // Only the request made by Reload is recorded; it asks again with the default sort and shows
    // 12 items.
    ASSERT_EQ(sent(kFinishName).size(), 1u);
    EXPECT_EQ(sent(kFinishName)[0]["sort"].stringValue(), "approved");
    EXPECT_EQ(screen->grid().shownCount(), 12);
}

}  // namespace
}  // namespace gridtest
