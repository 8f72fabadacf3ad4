// A community screen that another screen covers while a request is under way: a list page (or a
// user page) it asked for is asked again when it comes back (no page skipped, no spinner left), and
// the answer of an action with an effect on the service is applied all the same.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "PagedGridFixture.h"
#include "SampleUsers.h"
#include "UserPageSampleData.h"
#include "community/BlockListCell.h"
#include "community/BlockUserListViewController.h"
#include "community/FeedMainPageViewController.h"
#include "community/FeedPageCell.h"
#include "community/IconLikeListViewCell.h"
#include "community/IconLikeListViewController.h"
#include "community/LikesListViewController.h"
#include "community/MyPageContentsListViewController.h"
#include "community/MyPageTopViewController.h"
#include "community/NewsMainViewController.h"
#include "community/RecommenUserPageViewController.h"
#include "community/RecommendUserRow.h"
#include "community/UserPageContentsListViewController.h"
#include "community/UserPageTopViewController.h"
#include "community/UserSearchViewController.h"
#include "core/UVIcon.h"
#include "core/UVNews.h"
#include "core/UVStamp.h"
#include "core/UVUser.h"
#include "core/UVWallpaper.h"
#include "core/ui/ActivityView.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/SearchBar.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

// Tab indices passed to tab(); they index both the tab bar controller's view controllers and its
// tab bar items, and kNewsTab also picks the item whose badge markAllAsRead checks.
constexpr int kFeedTab = 1;
constexpr int kNewsTab = 3;

// Fixture shared by both parameterised suites and the stale-answer test; the using-declarations
// make base members public so the free helper functions below, which only get a RequestLife&, can
// call them.
class RequestLife : public gridtest::PagedGridTest {
public:
    using UserListScreenTest::addUsers;
    using UserListScreenTest::app;
    using UserListScreenTest::launch;
    using UserListScreenTest::logIn;
    using UserListScreenTest::navigation;
    using UserListScreenTest::sent;
    using UserListScreenTest::settle;
    using UserListScreenTest::show;
    using UserListScreenTest::store;
    using PagedGridTest::header;
    using PagedGridTest::open;

    // The same, a second let pass each time (fades and reveals end).
    static void leaveAndComeBackAfterASecond(kit::ViewController& screen) {
        // Delegates to the base fixture's leaveAndComeBack, not the static one below; the user
        // search, likes and item-grid cases pass this variant as their
        // LoadingList::leaveAndComeBack.
        UserListScreenTest::leaveAndComeBack(screen);
    }

    // Another screen pushed on the screen's navigation and taken off again, with the loop run
    // while the screen is covered and after.
    static void leaveAndComeBack(kit::ViewController& screen) {
        // A failed ASSERT here returns only from this helper, so the calling test carries on and
        // fails later on its own checks.
        auto navigation = screen.navigationController();
        ASSERT_TRUE(navigation);
        // Push and pop are not animated, and the loop is run between them, so a pending answer
        // arrives while the screen is covered rather than after it is back.
        navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        navigation->popViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
    // The root screen of a tab, selected, with its first page loaded.
    template <class Screen>
    std::shared_ptr<Screen> tab(int index) {
        // The app is logged in and launched only the first time, so a later tab() call in the same
        // test reuses that session instead of relaunching.
        if (!app) {
            logIn(kDemo);
            launch({"FirstTopRead"});
        }
        // selectTab and the idle run let the selected tab's root screen load its first page before
        // it is returned.
        EXPECT_TRUE(kit::driver::selectTab(index));
        EXPECT_TRUE(kit::driver::runUntilIdle());
        // The tab bar holds navigation controllers in tab order; at() throws for an index past the
        // last tab.
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(
            app->tabBarController()->viewControllers().at(static_cast<std::size_t>(index)));
        // The root of that navigation stack is cast to Screen, which gives null if the root is of
        // another type.
        return std::dynamic_pointer_cast<Screen>(navigation->viewControllers().front());
    }
    template <class Screen>
    std::shared_ptr<Screen> pushed(std::function<void(Screen&)> configure = {}) {
        // configure runs before show so that settings such as list type and user id are in place
        // before the screen first loads; the next-page cases use this and then call loadmore on a
        // first page that has come in.
        logIn(kDemo);
        auto screen = Screen::create();
        if (configure) configure(*screen);
        show(screen);
        return screen;
    }
    // The screen pushed on the Top tab with its first request under way.
    template <class Screen>
    std::shared_ptr<Screen> pushedLoading(std::function<void(Screen&)> configure = {}) {
        // Unlike pushed(), no loop is run after the push, so the first page request is still under
        // way when the screen is returned.
        logIn(kDemo);
        launch();
        auto screen = Screen::create();
        if (configure) configure(*screen);
        navigation()->pushViewController(screen, false);
        return screen;
    }
    // Scrolling the row to the bottom and laying out first gives the row a cell even when it
    // started below the visible area; callers use it both to tap a row and to read it again after
    // the screen returns.
    static std::shared_ptr<kit::TableViewCell> row(kit::TableView& table, int index) {
        table.scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table.layoutSubviews();
        return table.cellForRowAtIndexPath({0, index});
    }
    // The condition is pasted into the SQL text after the user filter, so it must be a complete
    // boolean expression; only the demo user's news rows are counted.
    long long newsCount(const std::string& where) {
        return store->queryRow("SELECT COUNT(*) AS count FROM news WHERE user_id = ? AND " + where, {kDemo})["count"]
            .integerValue();
    }
};

// Keeps the records' order, so callers can compare sequences exactly and find duplicates by
// putting the keys into a set.
template <class Record>
std::vector<std::string> keysOf(const std::vector<std::shared_ptr<Record>>& records,
                                const std::function<std::string(const Record&)>& key) {
    std::vector<std::string> keys;
    for (const auto& record : records) keys.push_back(key(*record));
    return keys;
}

// Keys carry the kind so an icon and a wallpaper with the same number stay distinct, e.g. icon 7
// gives "icon 7" and wallpaper 7 gives "wp 7"; a record that is neither is cast by reference to
// UVStamp, which throws std::bad_cast if it is not one.
std::string feedKey(const UVContentRecord& record) {
    if (auto icon = dynamic_cast<const UVIcon*>(&record)) return "icon " + std::to_string(icon->icon_id());
    if (auto wallpaper = dynamic_cast<const UVWallpaper*>(&record)) return "wp " + std::to_string(wallpaper->wp_id());
    return "st " + std::to_string(dynamic_cast<const UVStamp&>(record).st_id());
}

std::string userKey(const UVUser& user) { return std::to_string(user.user_id()); }

// A list screen (or a user page) whose page load is under way, and what the rule looks at afterwards.
struct LoadingList {
    // The screen the test covers and uncovers; the lambdas below capture it so they can read its
    // state after it comes back.
    std::shared_ptr<kit::ViewController> screen;
    std::function<std::vector<std::string>()> keys;  // of the records listed, in order; none to count
    std::function<bool()> busy;                      // a page flagged as on its way, or a spinner turning
    // Number of keys expected once the page has been asked again; compared only when keys is set.
    std::size_t expectedRecords = 0;
    // How another screen covers it and goes, with what holds while it is away.
    std::function<void(kit::ViewController&)> leaveAndComeBack = RequestLife::leaveAndComeBack;
    std::function<void()> check;  // what else holds once it is back
};

// One parameter of ListLeftDuringAPageLoad: finishName names the connection callback whose sent
// parameters listen() records, and start sets the screen up with its request under way.
struct ListCase {
    const char* name;
    const char* finishName;
    const char* mode;                     // the list's "mode" parameter, for the News tab
    std::vector<std::string> pagesAsked;  // the last pages asked for, in order
    std::function<LoadingList(RequestLife&)> start;
    // When false, only the tail of the recorded pages must equal pagesAsked, so earlier loads made
    // during setup do not matter.
    bool everyPage = false;               // pagesAsked are all the pages asked for
};

// firstPage reloads page one; otherwise loadmore asks for the page after the first one that has
// already loaded, hence 20 records against 40.
LoadingList feedLoading(RequestLife& test, bool firstPage) {
    auto screen = test.tab<FeedMainPageViewController>(kFeedTab);
    // Both calls only start the request; no loop runs before the screen is covered, so its answer
    // is still pending.
    if (firstPage)
        screen->reloadTableViewDataSource();
    else
        screen->loadmore();
    return {.screen = screen,
            .keys = [screen] { return keysOf<UVContentRecord>(screen->listofFeedData(), feedKey); },
            .busy = [screen] { return screen->isMoreLoad() || screen->loadIndicator()->isAnimating(); },
            .expectedRecords = firstPage ? 20u : 40u};
}

// The user-action button is pressed and the loop run so that list's first page is in before
// loadmore asks for its second.
LoadingList userActionsLoading(RequestLife& test) {
    auto screen = test.tab<NewsMainViewController>(kNewsTab);
    auto button = kit::Button::create();
    screen->pushUserActionButton(*button);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    screen->loadmore(NewsMainViewController::kUserActions);
    // Expected records are two pages at most: with 27 user actions the list should hold 27, with
    // 55 it should hold 40.
    const auto actions = static_cast<std::size_t>(
        test.newsCount("type NOT IN ('news', 'direct_message', 'icon_info', 'wp_info', 'st_info')"));
    // The keys lambda holds only this reference, so it depends on LoadingList::screen keeping the
    // screen alive.
    const auto& list = screen->list(NewsMainViewController::kUserActions);
    return {
        .screen = screen,
        .keys = [&list] {
            return keysOf<UVNews>(list.records, [](const UVNews& n) { return std::to_string(n.news_id()); });
        },
        .busy = [screen, &list] { return list.isMoreLoad || screen->loadIndicator()->isAnimating(); },
        .expectedRecords = std::min<std::size_t>(actions, 40)};
}

LoadingList followersLoading(RequestLife& test, bool firstPage) {
    // 45 users are added so that both the first page (20) and the second (40) are full.
    test.addUsers(45, 6);  // emi's followers
    auto configure = [](IconLikeListViewController& screen) {
        screen.setType("follower");
        screen.setID(6);
    };
    // The first-page case returns with the first request pending; the next-page case lets the
    // first page arrive and then calls loadmore.
    auto screen = firstPage ? test.pushedLoading<IconLikeListViewController>(configure)
                            : test.pushed<IconLikeListViewController>(configure);
    if (!firstPage) screen->loadmore();
    return {.screen = screen,
            .keys = [screen] { return keysOf<UVUser>(screen->listofUserData(), userKey); },
            .busy = [screen] { return screen->isMoreLoad() || screen->loadIndicator()->isAnimating(); },
            .expectedRecords = firstPage ? 20u : 40u};
}

LoadingList blockedLoading(RequestLife& test, bool firstPage) {
    // The expected 10 and 20 imply pages of ten here, so the 25 blocked users fill two pages.
    test.addUsers(23, 0, kDemo);  // 25 with chika and dan
    auto screen =
        firstPage ? test.pushedLoading<BlockUserListViewController>() : test.pushed<BlockUserListViewController>();
    if (!firstPage) screen->loadmore();
    return {.screen = screen,
            .keys = [screen] { return keysOf<UVUser>(screen->userList(), userKey); },
            .busy = [screen] { return screen->isMoreLoad() || screen->LoadIndicator()->isAnimating(); },
            .expectedRecords = firstPage ? 10u : 20u};
}

// The search request starts when the typed text ends in a newline; busy only looks at whether the
// indicator is shown.
LoadingList userSearchLoading(RequestLife& t) {
    t.logIn(kDemo);
    auto screen = UserSearchViewController::create();
    t.show(screen);
    // Emptied first, so the typed text is the whole query; type() reports an empty error on
    // success.
    screen->SearchBar()->setText("");
    EXPECT_EQ(kit::driver::type(kit::driver::Element(screen->SearchBar()), "sora\n").error, "");
    return {.screen = screen,
            .keys = [screen] { return keysOf<UVUser>(screen->ListOfFriends(), userKey); },
            .busy = [screen] { return !screen->LoadIndicator()->isHidden(); },
            .expectedRecords = 20u,
            .leaveAndComeBack = RequestLife::leaveAndComeBackAfterASecond};
}

// Grid ids in display order, as strings so they compare with the other keys.
std::vector<std::string> gridKeys(const KindGrid& grid) {
    std::vector<std::string> keys;
    for (const auto& id : *grid.ids()) keys.push_back(std::to_string(id.intValue()));
    return keys;
}

// Fumi's liked icons, the next page asked for with the more button.
LoadingList likesLoading(RequestLife& t) {
    // setIsFromUserPage, the user id and the keyword select that user's liked icons; the more
    // button then asks for the next page.
    auto screen = t.open<LikesListViewController>([](LikesListViewController& s) {
        s.setIsFromUserPage(true);
        s.setUserId(kFumi);
        s.setPage_title("Likes");
        s.setKeyword_type("good_user_id");
        s.setKeyword(std::to_string(kFumi));
    });
    screen->ClickCellButton_More(*kit::Button::create());
    // 15 records and the header "61-75" agree: 75 - 61 + 1 = 15 items on the page shown after the
    // return.
    return {screen, [screen] { return gridKeys(screen->grid(KindGrid::kIcons)); },
            [screen] { return !screen->loadIndicator()->isHidden(); }, 15u, RequestLife::leaveAndComeBackAfterASecond,
            [screen] {
                EXPECT_TRUE(screen->grid(KindGrid::kIcons).isLoad());
                EXPECT_EQ(RequestLife::header(*screen), "61-75");
            }};
}

// Demo's private icons, the state switched to.
LoadingList ownPrivateItemsLoading(RequestLife& t) {
    using OwnItems = MyPageContentsListViewController;
    t.logIn(kDemo);
    // Switched to the private state by pushNotOpenMenu, whose request is the one left pending.
    auto screen = t.open<OwnItems>([](OwnItems& s) { s.setContents_check(KindGrid::kIcons); });
    screen->pushNotOpenMenu(*kit::Button::create());
    std::vector<std::string> shown;  // newest first, as the service orders them
    // Expected ids come from the store in the service's order, newest first and by id on equal
    // times, so the check compares order as well as count.
    for (const auto& row : t.store->query("SELECT id FROM items WHERE kind = 'icon' AND user_id = 1 AND is_open = 0 AND "
                                          "in_review = 0 ORDER BY created DESC, id DESC",
                                          {}))
        shown.push_back(std::to_string(row["id"].integerValue()));
    const auto keys = [screen] { return gridKeys(screen->grid(OwnItems::kPrivate)); };
    // Uses the one-second variant and checks that the list matches the store exactly once back.
    return {screen, keys, [screen] { return !screen->loadIndicator()->isHidden(); }, shown.size(),
            RequestLife::leaveAndComeBackAfterASecond, [keys, shown] { EXPECT_EQ(keys(), shown); }};
}

// Gen's posted wallpapers, the next page asked for with the more button.
LoadingList otherPostedItemsLoading(RequestLife& t) {
    auto screen = t.open<UserPageContentsListViewController>([](UserPageContentsListViewController& s) {
        s.setContents_check(KindGrid::kWallpapers);
        s.setUser_id(kGen);
    });
    screen->ClickCellButton_More(*kit::Button::create());
    return {screen, [screen] { return gridKeys(screen->grid()); },
            [screen] { return !screen->loadIndicator()->isHidden(); }, 15u, RequestLife::leaveAndComeBackAfterASecond,
            [screen] { EXPECT_EQ(RequestLife::header(*screen), "61-75"); }};
}

// A user page pushed, its page load under way; while another screen covers it, the answer that
// comes is not its to show and no busy overlay turns.
template <class Page>
LoadingList userPageLoading(RequestLife& t, const char* guideRead, const std::function<void(Page&)>& configure,
                            std::optional<std::size_t> icons, const char* title) {
    // The guide flag passed to launch is per page type; see the two user-page cases below.
    t.logIn(kDemo);
    t.launch({guideRead});
    auto page = Page::create();
    configure(*page);
    t.navigation()->pushViewController(page, false);
    EXPECT_TRUE(page->view());  // set up: the page load is on its way
    // Replaces the default covering: while covered, the page must not have taken the answer
    // (isDataset false) and no busy overlay may show; settle() is run after push and after pop.
    auto leave = [page](kit::ViewController&) {
        auto navigation = page->navigationController();
        ASSERT_TRUE(navigation);
        navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
        RequestLife::settle();
        EXPECT_FALSE(page->isDataset());
        EXPECT_TRUE(page->activityView()->isHidden());
        navigation->popViewController(false);
        RequestLife::settle();
    };
    // Without an icon count keys stays empty, so the test skips the record count and duplicate
    // check for that page.
    std::function<std::vector<std::string>()> keys;
    if (icons)
        keys = [page] {
            std::vector<std::string> ids;
            for (const auto& id : *page->ListOfIconIDs()) ids.push_back(id.stringValue());
            return ids;
        };
    return {page,  keys,  [page] { return !page->activityView()->isHidden(); },
            icons.value_or(0), leave, [page, title] { EXPECT_EQ(page->title(), title); }};
}

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListLeftDuringAPageLoad : public RequestLife, public testing::WithParamInterface<ListCase> {};

TEST_P(ListLeftDuringAPageLoad, AsksForThatPageAgainOnReturn) {
    const ListCase& c = GetParam();
    // Listening starts before start() so the request left pending is recorded too.
    listen(c.finishName);
    const LoadingList list = c.start(*this);
    list.leaveAndComeBack(*list.screen);
    std::vector<std::string> pages;
    for (const auto& params : sent(c.finishName))
        if (!c.mode || params["mode"].stringValue() == c.mode) pages.push_back(params["page"].stringValue());
    if (c.everyPage) {
        EXPECT_EQ(pages, c.pagesAsked);
    } else {
        // Example: FeedNextPage expects the last three pages "1", "2", "2": the first page, the
        // page left pending, then that page asked again on return.
        ASSERT_GE(pages.size(), c.pagesAsked.size());
        EXPECT_EQ(std::vector<std::string>(pages.end() - static_cast<long>(c.pagesAsked.size()), pages.end()),
                  c.pagesAsked);
    }
    if (list.keys) {
        const auto keys = list.keys();
        EXPECT_EQ(keys.size(), list.expectedRecords);
        // A set the same size as the list means no record appears twice, which would happen if a
        // page were appended twice.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a page listed twice";
    }
    // After the return nothing may still be flagged as loading or spinning.
    EXPECT_FALSE(list.busy());
    if (list.check) list.check();
}

// mode defaults to null, keeping every recorded request; everyPage stays false, so only the tail
// is compared.
ListCase listCase(const char* name, const char* finishName, std::vector<std::string> pagesAsked,
                  std::function<LoadingList(RequestLife&)> start, const char* mode = nullptr) {
    // Fields are given by position, leaving everyPage at its default.
    return {name, finishName, mode, std::move(pagesAsked), std::move(start)};
}

// Every page load of the screen is the one asked for.
ListCase everyPageCase(const char* name, const char* finishName, std::vector<std::string> pagesAsked,
                       std::function<LoadingList(RequestLife&)> start) {
    // everyPage true: the recorded pages must match exactly, with nothing before.
    return {name, finishName, nullptr, std::move(pagesAsked), std::move(start), true};
}

// Feed and news pages count from "1", the user lists from "0"; the user-page cases expect two
// requests whose page value is empty.
INSTANTIATE_TEST_SUITE_P(
    Community, ListLeftDuringAPageLoad,
    testing::Values(
        listCase("FeedFirstPage", "uVConnectionFeedDidReceivesData", {"1", "1"},
                 [](RequestLife& t) { return feedLoading(t, true); }),
        listCase("FeedNextPage", "uVConnectionFeedDidReceivesData", {"1", "2", "2"},
                 [](RequestLife& t) { return feedLoading(t, false); }),
        listCase("NewsUserActionsNextPage", "uVConnectionDidReceivesData", {"1", "2", "2"}, userActionsLoading,
                 "user_action"),
        listCase("UserListFirstPage", "FollowerListDidReceivesData", {"0", "0"},
                 [](RequestLife& t) { return followersLoading(t, true); }),
        listCase("UserListNextPage", "FollowerListDidReceivesData", {"0", "1", "1"},
                 [](RequestLife& t) { return followersLoading(t, false); }),
        listCase("BlockedUsersFirstPage", "uVConnectionDidReceivesData", {"0", "0"},
                 [](RequestLife& t) { return blockedLoading(t, true); }),
        listCase("BlockedUsersNextPage", "uVConnectionDidReceivesData", {"0", "1", "1"},
                 [](RequestLife& t) { return blockedLoading(t, false); }),
        everyPageCase("UserSearchFirstPage", "FriendsListDidReceivesData", {"0", "0"}, userSearchLoading),
        everyPageCase("LikedIconsNextPage", "uVConnectionDidReceivesData", {"0", "2", "2"}, likesLoading),
        everyPageCase("OwnPrivateItems", "NondisclosureContentsDidReceivesData", {"0", "0"}, ownPrivateItemsLoading),
        everyPageCase("OtherPostedItemsNextPage", "ContentsDidReceivesData", {"0", "2", "2"}, otherPostedItemsLoading),
        everyPageCase("OwnPage", "uVConnectionDidReceivesData", {"", ""},
                      [](RequestLife& t) {
                          // No icon count is given for the own page, so only the request count,
                          // busy state and title are checked.
                          return userPageLoading<MyPageTopViewController>(
                              t, "FirstMypageRead", [](MyPageTopViewController&) {}, std::nullopt, "Demo");
                      }),
        everyPageCase("UserPage", "uVConnectionDidReceivesData", {"", ""},
                      [](RequestLife& t) {
                          // Three icon ids are expected on the shown user's page.
                          return userPageLoading<UserPageTopViewController>(
                              t, "FirstUserPageRead",
                              [](UserPageTopViewController& page) { page.setUserID(service::kPageUserID); }, 3,
                              "haru");
                      })),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// An action taken on a screen, and the check that its answer reached the screen.
struct TakenAction {
    // The screen to cover and uncover, and a closure run after it returns.
    std::shared_ptr<kit::ViewController> screen;
    std::function<void()> check;
};

struct ActionCase {
    const char* name;
    std::function<TakenAction(RequestLife&)> take;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ActionLeftBeforeItsAnswer : public RequestLife, public testing::WithParamInterface<ActionCase> {};

TEST_P(ActionLeftBeforeItsAnswer, IsAppliedOnReturn) {
    // take() taps the control and returns without running the loop, so the action's answer is
    // still pending when the screen is covered.
    const TakenAction action = GetParam().take(*this);
    leaveAndComeBack(*action.screen);
    action.check();
}

// Index of the user with that id in list order, or -1 when absent.
int indexOf(const std::vector<std::shared_ptr<UVUser>>& users, int userID) {
    for (std::size_t i = 0; i < users.size(); ++i)
        if (users[i]->user_id() == userID) return static_cast<int>(i);
    return -1;
}

TakenAction followFromUserList(RequestLife& t) {
    auto screen = t.pushed<IconLikeListViewController>([](IconLikeListViewController& s) {
        s.setType("follower");
        s.setID(kAki);
    });
    // Reset to false so the check proves that the follow answer set it.
    kit::UserDefaults::standard().setBool(false, "isNeedMypageReload");
    // Looked up by id because row order comes from the service's answer.
    const int chika = indexOf(screen->listofUserData(), 4);
    auto cell = std::dynamic_pointer_cast<IconLikeListViewCell>(RequestLife::row(*screen->LikeListTable(), chika));
    EXPECT_TRUE(kit::driver::tap(kit::driver::Element(cell->follow_button())));
    // Row and button are fetched again after the return, as the row's cell may differ from the one
    // tapped.
    return {screen, [screen, chika] {
                auto button =
                    std::dynamic_pointer_cast<IconLikeListViewCell>(RequestLife::row(*screen->LikeListTable(), chika))
                        ->follow_button();
                EXPECT_TRUE(button->isSelected());
                EXPECT_TRUE(button->isEnabled());
                EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
            }};
}

TakenAction followAllFromUserList(RequestLife& t) {
    auto screen = t.pushed<IconLikeListViewController>([](IconLikeListViewController& s) {
        s.setType("like");
        s.setID(kFirstIcon);
    });
    EXPECT_TRUE(kit::driver::tap(kit::driver::Element(screen->allFollowButton())));
    return {screen, [screen] {
                // Waits before reading so the overlay has time to go away.
                EXPECT_TRUE(kit::driver::wait(1));
                EXPECT_TRUE(screen->MainActivity()->isHidden());
                // Every listed user must now be followed, and the failure output names the user.
                for (const auto& user : screen->listofUserData()) EXPECT_EQ(user->is_follow(), 1) << user->user_id();
            }};
}

TakenAction unblock(RequestLife& t) {
    auto screen = t.pushed<BlockUserListViewController>();
    // The first blocked user's button is tapped to unblock; afterwards it must be deselected and
    // enabled again.
    auto cell = std::dynamic_pointer_cast<BlockListCell>(RequestLife::row(*screen->tableView(), 0));
    EXPECT_TRUE(kit::driver::tap(kit::driver::Element(cell->block_button())));
    return {screen, [screen] {
                auto button =
                    std::dynamic_pointer_cast<BlockListCell>(RequestLife::row(*screen->tableView(), 0))->block_button();
                EXPECT_FALSE(button->isSelected());
                EXPECT_TRUE(button->isEnabled());
            }};
}

TakenAction followRecommended(RequestLife& t) {
    t.logIn(kDemo);
    t.launch();
    auto screen = RecommenUserPageViewController::create();
    screen->setIsFrom("top");
    // Presented in its own navigation controller so leaveAndComeBack finds a navigation controller
    // to push onto.
    t.app->navigationController()->presentViewController(kit::NavigationController::create(screen), false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    const int dan = indexOf(screen->users(), 5);  // not followed by demo
    auto cell = std::dynamic_pointer_cast<RecommendUserRow>(RequestLife::row(*screen->RecommendUserTableView(), dan));
    EXPECT_TRUE(kit::driver::tap(kit::driver::Element(cell->FollowButton())));
    return {screen, [screen, dan] {
                EXPECT_EQ(screen->users()[static_cast<std::size_t>(dan)]->is_follow(), 1);
                auto button = std::dynamic_pointer_cast<RecommendUserRow>(
                                  RequestLife::row(*screen->RecommendUserTableView(), dan))
                                  ->FollowButton();
                EXPECT_TRUE(button->isSelected());
                EXPECT_TRUE(button->isEnabled());
            }};
}

TakenAction markAllAsRead(RequestLife& t) {
    auto screen = t.tab<NewsMainViewController>(kNewsTab);
    EXPECT_TRUE(kit::driver::tap(kit::driver::byText("Mark all as read")));
    // t is captured by reference; the check reads the tab bar badge through it, so it must run
    // while the fixture is alive, as it does in the test body.
    return {screen, [screen, &t] {
                EXPECT_FALSE(screen->loadIndicator()->isAnimating());
                for (const auto& news : screen->listofNewsData()) EXPECT_EQ(news->is_read(), 1) << news->news_id();
                auto back = std::dynamic_pointer_cast<kit::ImageView>(
                    RequestLife::row(*screen->News_Table(), 0)->backgroundView());
                ASSERT_TRUE(back && back->image());
                // The news rows' background image name is checked once all are read, and the News
                // tab badge must be gone.
                EXPECT_EQ(back->image()->name(), "newspage_back.png");
                EXPECT_FALSE(t.app->tabBarController()->tabBar()->items().at(kNewsTab)->badgeValue());
            }};
}

TakenAction likeFromFeed(RequestLife& t) {
    auto screen = t.tab<FeedMainPageViewController>(kFeedTab);
    std::shared_ptr<UVIcon> icon;
    int index = 0;
    // Finds the first icon in the feed; index is incremented once more after the match before the
    // loop stops. Example: wallpaper, icon gives index 2 at exit, and the decrement brings it back
    // to 1.
    for (; index < static_cast<int>(screen->listofFeedData().size()) && !icon; ++index)
        icon = std::dynamic_pointer_cast<UVIcon>(screen->listofFeedData()[static_cast<std::size_t>(index)]);
    --index;
    // If no icon is found, index ends at the last row and this expectation fails.
    EXPECT_TRUE(icon && icon->is_good() == 0);
    auto cell = std::dynamic_pointer_cast<FeedPageCell>(RequestLife::row(*screen->feed_table(), index));
    EXPECT_TRUE(kit::driver::tap(kit::driver::Element(cell->like_button())));
    return {
        screen, [screen, icon, index] {
            // Reads the same icon object held before the tap, so the answer has to update that
            // record.
            EXPECT_EQ(icon->is_good(), 1);
            auto button =
                std::dynamic_pointer_cast<FeedPageCell>(RequestLife::row(*screen->feed_table(), index))->like_button();
            EXPECT_TRUE(button->isSelected());
            EXPECT_TRUE(button->isEnabled());
        }};
}

// Each action case is named after the screen and the action it takes.
INSTANTIATE_TEST_SUITE_P(Community, ActionLeftBeforeItsAnswer,
                         testing::Values(ActionCase{"UserListFollow", followFromUserList},
                                         ActionCase{"UserListFollowAll", followAllFromUserList},
                                         ActionCase{"BlockedUsersUnblock", unblock},
                                         ActionCase{"RecommendedUsersFollow", followRecommended},
                                         ActionCase{"NewsMarkAllAsRead", markAllAsRead},
                                         ActionCase{"FeedLike", likeFromFeed}),
                         [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// A list answer overtaken by a later request is dropped, but only after the connection has read it
// (maintenance, the login state, the user's review status).
TEST_F(RequestLife, AStaleListAnswerIsReadBeforeItIsDropped) {
    const struct {
        const char* name;
        // Each entry opens a screen and returns a closure that sends that screen's list request
        // again.
        std::function<std::function<void()>(RequestLife&)> open;  // gives the list request
    } cases[] = {
        {"user list",
         [](RequestLife& t) -> std::function<void()> {
             auto screen = t.pushed<IconLikeListViewController>([](IconLikeListViewController& s) {
                 s.setType("follower");
                 s.setID(kAki);
             });
             return [screen] { screen->getDataToServer(); };
         }},
        {"blocked users",
         [](RequestLife& t) -> std::function<void()> {
             auto screen = t.pushed<BlockUserListViewController>();
             return [screen] { screen->getDataFromServer(); };
         }},
    };
    auto& defaults = kit::UserDefaults::standard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ask = c.open(*this);
        // Removed so that finding it set afterwards shows that a response was read.
        defaults.removeObjectForKey("user_status");
        ask();
        serviceReachable(false);
        // With the service unreachable the second request fails; the first, now overtaken, is the
        // stale answer.
        ask();  // the latest request fails; the earlier one's answer is stale
        ASSERT_TRUE(kit::driver::runUntilIdle());
        // user_status set again shows the stale answer was read before being dropped.
        EXPECT_FALSE(defaults.objectForKey("user_status").isNull());
        serviceReachable(true);
        // Reachability is restored and failure alerts dismissed so the next case starts without
        // them.
        dismissAlerts();
    }
}

}  // namespace
}  // namespace userlisttest
