// The liked-items grid against the local service: the user fumi liked 75 icons, exactly 60
// wallpapers and 8 stamps.
#include <gtest/gtest.h>

#include <algorithm>

#include "PagedGridFixture.h"
#include "SampleUsers.h"
#include "community/LikesListViewController.h"
#include "core/AppDelegate.h"
#include "core/ui/AttentionView.h"
#include "detail/AboutIconVIewController.h"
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

// One name per kind, indexed 0 for icons, 1 for wallpapers and 2 for stamps, the same order as
// KindGrid's constants; each test looks up a kind's requests through sent(kFinishNames[kind]).
constexpr const char* kFinishNames[] = {"uVConnectionDidReceivesData", "WallpaperDataDidReceive",
                                        "StampDataDidReceive"};

class LikesList : public PagedGridTest {
protected:
    void SetUp() override {
        PagedGridTest::SetUp();
        for (const char* name : kFinishNames) listen(name);
    }
    // Opens the likes screen with configure applied for the given user.
    std::shared_ptr<LikesListViewController> likesOf(int user) {
        return open<LikesListViewController>([user](LikesListViewController& s) { configure(s, user); });
    }
    // Lists what the user liked: keyword_type "good_user_id" with the user id as keyword, so the
    // sample user sends keyword "61".
    static void configure(LikesListViewController& screen, int user) {
        screen.setIsFromUserPage(true);
        screen.setUserId(user);
        screen.setPage_title("Likes");
        screen.setKeyword_type("good_user_id");
        screen.setKeyword(std::to_string(user));
    }
    // The page parameter of each request of one kind, as strings, in the order sent.
    std::vector<std::string> pagesAsked(int kind) const {
        std::vector<std::string> pages;
        for (const auto& params : sent(kFinishNames[kind])) pages.push_back(params["page"].stringValue());
        return pages;
    }
};

// Each tab sends one request the first time it shows: page 0, limit 60, its own id flag at "0",
// and no sort or scope keys.
TEST_F(LikesList, EachTabAsksForTheLikesOfItsKindWithoutSortOrScope) {
    auto screen = likesOf(kFumi);
    EXPECT_EQ(screen->title(), "Likes");
    const char* flags[] = {"isget_iconid", "isget_wpid", "isget_stid"};
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        // The icons tab already shows on open; the other tabs need a tap.
        if (kind != 0) tapBarButton(*screen, kind);
        EXPECT_EQ(screen->segMenu(), kind);
        ASSERT_EQ(sent(kFinishNames[kind]).size(), 1u);
        EXPECT_EQ(sent(kFinishNames[kind]).back(), (kit::Dict{{"page", "0"},
                                                              {"response_type", "list"},
                                                              {flags[kind], "0"},
                                                              {"keyword", "61"},
                                                              {"keyword_type", "good_user_id"},
                                                              {"limit", "60"}}));
    }
    // The tab on screen, tapped again, asks nothing; a scope that is set is sent.
    tapBarButton(*screen, KindGrid::kStamps);
    // Still one: tapping the tab already on screen sends nothing.
    EXPECT_EQ(sent(kFinishNames[KindGrid::kStamps]).size(), 1u);
    // A second screen with a scope set; its first icon request carries that scope.
    open<LikesListViewController>([](LikesListViewController& s) {
        configure(s, kFumi);
        s.setScope("all");
    });
    EXPECT_EQ(sent(kFinishNames[0]).back()["scope"].stringValue(), "all");
}

TEST_F(LikesList, SeventyFiveIconsFillAPageTwelveAtATimeThenTheNextPageHoldsFifteen) {
    launch();
    auto screen = LikesListViewController::create();
    configure(*screen, kFumi);
    navigation()->pushViewController(screen, false);
    const KindGrid& icons = screen->grid(KindGrid::kIcons);
    ASSERT_TRUE(kit::driver::waitUntil([&] { return icons.isLoad(); }, 5));
    // Only 12 of the 60 show at first, and row 3 is the load-more row rather than icons.
    EXPECT_EQ(icons.shownCount(), 12);
    EXPECT_EQ(rows(*screen), 4);
    EXPECT_TRUE(isLoadMoreRow(row(*screen, 3)));
    EXPECT_EQ(header(*screen), "1-60");
    EXPECT_TRUE(nextEnabled(*screen));
    EXPECT_FALSE(previousEnabled(*screen));
    EXPECT_FALSE(screen->pageMoveSeg()->isHidden());

    // With all 60 shown there are 16 rows, and the last is the row that asks for the next page.
    revealAll(*screen);
    EXPECT_EQ(icons.shownCount(), 60);
    ASSERT_EQ(rows(*screen), 16);
    EXPECT_TRUE(isMoreRow(row(*screen, 15)));
    tapMoreRow(*screen, false);
    ASSERT_TRUE(kit::driver::waitUntil([&] { return icons.isLoad(); }, 5));
    EXPECT_EQ(pagesAsked(KindGrid::kIcons), (std::vector<std::string>{"0", "2"}));
    // 75 icons leave 15 for the second page, so the header reads 61 to 75.
    EXPECT_EQ(header(*screen), "61-75");
    EXPECT_EQ(icons.shownCount(), 12);
    EXPECT_EQ(rows(*screen), 4);
    revealAll(*screen);
    EXPECT_EQ(icons.shownCount(), 15);
    EXPECT_EQ(rows(*screen), 4);
    // On the last page, row 3 is neither a load-more row nor a more row.
    EXPECT_FALSE(isLoadMoreRow(row(*screen, 3)) || isMoreRow(row(*screen, 3)));
    EXPECT_FALSE(nextEnabled(*screen));
    EXPECT_TRUE(previousEnabled(*screen));
}

// 60 wallpapers fill the first page exactly, so the next page is offered but comes back empty.
TEST_F(LikesList, ExactlySixtyWallpapersOfferANextPageThatComesBackEmpty) {
    auto screen = likesOf(kFumi);
    tapBarButton(*screen, KindGrid::kWallpapers);
    revealAll(*screen);
    ASSERT_EQ(rows(*screen), 16);
    EXPECT_TRUE(isMoreRow(row(*screen, 15)));
    EXPECT_TRUE(nextEnabled(*screen));
    // Every row is as high as its place says, whatever it shows; ad rows hold the banners in turn.
    const struct {
        int row;
        double height;
        int slot;
    } rowsAt[] = {{0, 137, -1}, {2, 187, 0}, {5, 187, 1}, {8, 187, 2}, {11, 187, 0}, {15, 137, -1}};
    for (const auto& r : rowsAt) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(rowHeight(*screen, r.row), r.height);
        if (r.slot < 0) continue;
        const auto cell = row(*screen, r.row);
        const auto& banner = screen->adBanners().slot(r.slot);
        ASSERT_TRUE(banner);
        EXPECT_TRUE(banner->isDescendantOf(cell.get()));
    }
    selectPage(*screen, 1);
    EXPECT_EQ(screen->grid(KindGrid::kWallpapers).shownCount(), 0);
    // The text as the screen writes it, double space included.
    EXPECT_EQ(emptyText(*screen), "The wallpaper  is yet to be registered.");
    EXPECT_TRUE(previousEnabled(*screen));
    EXPECT_FALSE(nextEnabled(*screen));
}

TEST_F(LikesList, EightStampsMakeTwoRowsWithoutPageButtons) {
    auto screen = likesOf(kFumi);
    tapBarButton(*screen, KindGrid::kStamps);
    EXPECT_EQ(rows(*screen), 2);
    EXPECT_EQ(header(*screen), "1-8");
    EXPECT_TRUE(screen->pageMoveSeg()->isHidden());
    // The stamps' second row is 103 high.
    EXPECT_EQ(rowHeight(*screen, 1), 103);
}

TEST_F(LikesList, BeforeTheFirstReplyTheHeaderReadsZeroAndTheRowIsBlank) {
    launch();
    auto screen = LikesListViewController::create();
    configure(*screen, kFumi);
    navigation()->pushViewController(screen, false);
    // Before any reply, the header reads 0-0, the empty text is blank, and the indicator shows
    // until settle lets the reply arrive.
    EXPECT_EQ(header(*screen), "0-0");
    EXPECT_EQ(emptyText(*screen), "");
    EXPECT_FALSE(screen->loadIndicator()->isHidden());
    settle();
    EXPECT_TRUE(screen->loadIndicator()->isHidden());
}

TEST_F(LikesList, ATabComesBackOnThePageItWasLeftOn) {
    auto screen = likesOf(kFumi);
    selectPage(*screen, 1);
    tapBarButton(*screen, KindGrid::kStamps);
    tapBarButton(*screen, KindGrid::kIcons);
    // Returning to the icons tab asks again for the page it was left on, so the header still reads
    // 61-75.
    EXPECT_EQ(pagesAsked(KindGrid::kIcons), (std::vector<std::string>{"0", "2", "2"}));
    EXPECT_EQ(header(*screen), "61-75");
}

TEST_F(LikesList, TheFourteenthIconOfTheSecondPageOpensWithItsPlaceAndPage) {
    auto screen = likesOf(kFumi);
    selectPage(*screen, 1);
    revealOnce(*screen);
    const auto ids = screen->grid(KindGrid::kIcons).ids();
    ASSERT_EQ(ids->size(), 15u);
    // A button tagged 13 stands for the fourteenth cell, index 13.
    auto button = kit::Button::create();
    button->setTag(13);
    screen->ToSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isShowPagingButton());
    EXPECT_EQ(detail->arrayIndex(), 13);
    EXPECT_EQ(detail->now_Show_Page(), 1);
    // The detail gets the same id list, index 13 and page 1, which is the zero-based second page.
    EXPECT_EQ(*detail->dataIDArray(), *ids);
    EXPECT_EQ(detail->iconID(), (*ids)[13].intValue());
}

// A tab switch before the wallpapers' reply: that reply still fills the wallpaper grid while the
// stamps show on screen.
TEST_F(LikesList, AReplyFillsItsOwnKindWhileAnotherTabShows) {
    auto screen = likesOf(kFumi);
    screen->pushWallpaperMenu(*kit::Button::create());
    screen->pushStampMenu(*kit::Button::create());  // before the wallpapers' answer
    settle();
    EXPECT_EQ(screen->segMenu(), KindGrid::kStamps);
    EXPECT_EQ(screen->grid(KindGrid::kWallpapers).shownCount(), 12);
    EXPECT_EQ(screen->grid(KindGrid::kStamps).shownCount(), 8);
    EXPECT_EQ(rows(*screen), 2);
}

TEST_F(LikesList, OnlyTheAnswerToTheLatestRequestOfAKindFillsIt) {
    auto screen = likesOf(kFumi);
    // The icons as each answer arrives, before the screen reads it.
    std::vector<int> shownBefore;
    // An empty object that serves only as the observer's identity.
    struct Watcher final : kit::Object {};
    auto watcher = std::make_shared<Watcher>();
    // Records the icon count each time an icons answer arrives, before the screen reads it.
    kit::NotificationCenter::defaultCenter().addObserver(watcher, kFinishNames[0], [&](const kit::Notification&) {
        shownBefore.push_back(screen->grid(KindGrid::kIcons).allCount());
    });
    auto button = kit::Button::create();
    // Asks for the second page, of 15 icons, then moves back to the first before that answer
    // comes.
    screen->ClickCellButton_More(*button);  // the second page, of 15
    screen->pageMoveSeg()->setSelectedSegmentIndex(0);
    screen->movePage(*screen->pageMoveSeg());  // back to the first before that answer
    settle();
    // The answers may come in either order: the older one must neither fill the list first nor last.
    auto pages = pagesAsked(KindGrid::kIcons);
    // Sorts all but the first request, so the order of the two later answers does not matter.
    std::sort(pages.begin() + 1, pages.end());
    ASSERT_EQ(pages, (std::vector<std::string>{"0", "1", "2"}));
    // A count of 15 before any answer would mean the stale second-page answer had filled the grid.
    for (int allCount : shownBefore) EXPECT_NE(allCount, 15);
    // 60 at the end: the answer to the latest request, for the first page, is the one kept.
    EXPECT_EQ(screen->grid(KindGrid::kIcons).allCount(), 60);
    EXPECT_EQ(header(*screen), "1-60");
}

TEST_F(LikesList, APullEndsAfterThreeSeconds) {
    auto screen = likesOf(kFumi);
    expectPullEndsAfter(*screen, 3.0);
    // The second request is the one sent by the pull.
    EXPECT_EQ(pagesAsked(KindGrid::kIcons), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(screen->loadImage()->isHidden());
}

// With the service unreachable, the stamps tab shows the error panel and keeps its loading image;
// after the service is back, tapping reload sends one request that fills all 8 stamps.
TEST_F(LikesList, AFailedConnectionLeavesTheKindLoadingUntilReloadAsksAgain) {
    auto screen = likesOf(kFumi);
    serviceReachable(false);
    tapBarButton(*screen, KindGrid::kStamps);
    auto panel = kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(screen->grid(KindGrid::kStamps).isLoad());
    EXPECT_FALSE(screen->loadImage()->isHidden());

    serviceReachable(true);
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(panel->reloadButton())).error, "");
    settle();
    EXPECT_EQ(sent(kFinishNames[KindGrid::kStamps]).size(), 1u);
    EXPECT_EQ(screen->grid(KindGrid::kStamps).shownCount(), 8);
    EXPECT_TRUE(screen->loadImage()->isHidden());
}

}  // namespace
}  // namespace gridtest
