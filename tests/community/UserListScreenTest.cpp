// The user list screen (following, followers, likers, Facebook friends) against the local service.
#include <gtest/gtest.h>

#include "TestServer.h"
#include "UserListScreenFixture.h"
#include "core/AppSettings.h"
#include "community/IconLikeListViewCell.h"
#include "community/IconLikeListViewController.h"
#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "support/RowIds.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

// Titles and texts are compared in their localized form, so the tests hold under any bundle
// language.
std::string localized(const char* key) { return kit::Bundle::main().localizedString(key); }

class UserList : public UserListScreenTest {
protected:
    // id and contentsMode default to 0; show launches the app, pushes the screen and settles.
    std::shared_ptr<IconLikeListViewController> open(const std::string& type, int id = 0, int contentsMode = 0) {
        auto screen = IconLikeListViewController::create();
        screen->setType(type);
        screen->setID(id);
        screen->setContentsMode(contentsMode);
        show(screen);
        return screen;
    }
    static kit::TableView& table(IconLikeListViewController& screen) { return *screen.LikeListTable(); }
    // Scrolling the row into view also lets the screen react to it; the paging test relies on this
    // to reveal the load-more row.
    static std::shared_ptr<kit::TableViewCell> row(IconLikeListViewController& screen, int index) {
        table(screen).scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table(screen).layoutSubviews();
        return table(screen).cellForRowAtIndexPath({0, index});
    }
    static std::shared_ptr<IconLikeListViewCell> userRow(IconLikeListViewController& screen, int index) {
        return std::dynamic_pointer_cast<IconLikeListViewCell>(row(screen, index));
    }
    // Returns -1 when the user is not in the loaded list.
    static int rowOf(IconLikeListViewController& screen, int userID) {
        const auto& users = screen.listofUserData();
        for (std::size_t i = 0; i < users.size(); ++i)
            if (users[i]->user_id() == userID) return static_cast<int>(i);
        return -1;
    }
    static void tapFollow(IconLikeListViewController& screen, int index) {
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(userRow(screen, index)->follow_button())));
        settle();
    }
    // Reads the store directly, so the check covers what the service saved rather than what the
    // row shows.
    bool follows(int user, int target) const {
        return !store->queryRow("SELECT 1 AS yes FROM follows WHERE user_id = ? AND follow_id = ?", {user, target}).empty();
    }
};

TEST_F(UserList, EachTypeSendsItsRequestAndTitle) {
    struct Case {
        const char* type;
        int id;
        int contentsMode;
        const char* finishName;
        kit::Dict params;
        const char* title;
    };
    // target_user_id "2" is kAki sent as a string; contentsMode 1 adds mode "wp", while
    // contentsMode 5 sends no mode.
    const Case cases[] = {
        {"follow", kAki, 0, "FollowListDidReceivesData",
         {{"type", "follow"}, {"target_user_id", "2"}, {"page", "0"}, {"limit", "20"}}, "Following\u3000List"},
        {"follower", kAki, 0, "FollowerListDidReceivesData",
         {{"type", "follower"}, {"target_user_id", "2"}, {"page", "0"}, {"limit", "20"}}, "Follower List"},
        {"like", 7, 1, "LikeListDidReceivesData",
         {{"type", "like"}, {"target_id", "7"}, {"page", "0"}, {"limit", "20"}, {"mode", "wp"}}, "Likes"},
        {"like", 7, 5, "LikeListDidReceivesData",
         {{"type", "like"}, {"target_id", "7"}, {"page", "0"}, {"limit", "20"}}, "Likes"},
    };
    logIn(kDemo);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.contentsMode));
        // Listening before open catches the first load; both like cases share one finish name, so
        // back() picks the request from the current case.
        listen(c.finishName);
        auto screen = open(c.type, c.id, c.contentsMode);
        const auto params = sent(c.finishName);
        ASSERT_FALSE(params.empty());
        EXPECT_EQ(params.back(), c.params);
        EXPECT_EQ(screen->title(), localized(c.title));
        // Clears alerts between cases so one case's alert does not cover the next screen.
        dismissAlerts();
    }
}

TEST_F(UserList, PagesOfTwentyAreAppendedUntilAllAreListed) {
    logIn(kDemo);
    addUsers(45, 6);  // emi has no other followers
    listen("FollowerListDidReceivesData");
    auto screen = open("follower", 6);
    // 20 users of the first page plus one load-more row gives 21 rows.
    EXPECT_EQ(table(*screen).numberOfRowsInSection(0), 21);
    // Scrolling to the load-more row asks for page 1; after settling there are 40 users plus the
    // load-more row, 41 rows.
    EXPECT_TRUE(std::dynamic_pointer_cast<LoadMoreCell>(row(*screen, 20)));
    settle();
    EXPECT_EQ(table(*screen).numberOfRowsInSection(0), 41);
    row(*screen, 40);
    settle();
    EXPECT_EQ(table(*screen).numberOfRowsInSection(0), 45);
    // The last page brings 5 users, fewer than 20, so 45 rows and no load-more row remain.
    EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(row(*screen, 44)));
    std::vector<std::string> pages;
    for (const auto& params : sent("FollowerListDidReceivesData")) pages.push_back(params["page"].stringValue());
    EXPECT_EQ(pages, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(UserList, ARowFollowsAndUnfollowsItsUserAndMarksTheOwnPageStale) {
    logIn(kDemo);
    auto screen = open("follower", kAki);  // demo, ben, chika, dan, emi
    const int own = rowOf(*screen, kDemo);
    // The signed-in user's own row hides its follow button.
    EXPECT_TRUE(userRow(*screen, own)->follow_button()->isHidden());
    const int chika = rowOf(*screen, 4);
    auto& defaults = kit::UserDefaults::standard();
    // Reset first, so a true value afterwards can only come from the tap.
    defaults.setBool(false, "isNeedMypageReload");
    tapFollow(*screen, chika);
    EXPECT_TRUE(follows(kDemo, 4));
    EXPECT_TRUE(defaults.boolForKey("isNeedMypageReload"));
    EXPECT_TRUE(userRow(*screen, chika)->follow_button()->isSelected());
    EXPECT_TRUE(userRow(*screen, chika)->follow_button()->isEnabled());
    tapFollow(*screen, chika);
    EXPECT_FALSE(follows(kDemo, 4));
    EXPECT_FALSE(userRow(*screen, chika)->follow_button()->isSelected());
}

TEST_F(UserList, AGuestSeesEveryFollowButtonDisabled) {
    // No logIn here, so the five followers are listed for a guest.
    auto screen = open("follower", kAki);
    ASSERT_EQ(screen->listofUserData().size(), 5u);
    for (int index = 0; index < 5; ++index) EXPECT_FALSE(userRow(*screen, index)->follow_button()->isEnabled());
}

TEST_F(UserList, FollowAllSendsTheUnfollowedUsersAsAListEvenWhenNoneAreLeft) {
    logIn(kDemo);
    listen("AllFollowConnectionDidReceivesData");
    auto screen = open("like", kFirstIcon);  // aki and ben followed already; chika and dan not
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(false, "isNeedMypageReload");
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->allFollowButton())));
    settle();
    // The second tap comes after every listed user is followed, yet a request still goes out, with
    // an empty target_user_ids array.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->allFollowButton())));
    settle();
    const auto params = sent("AllFollowConnectionDidReceivesData");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0]["target_user_ids"], (kit::Value(kit::Array{"4", "5"})));
    EXPECT_EQ(params[1]["target_user_ids"], kit::Value(kit::Array()));
    EXPECT_TRUE(follows(kDemo, 4) && follows(kDemo, 5));
    EXPECT_TRUE(defaults.boolForKey("isNeedMypageReload"));
    EXPECT_TRUE(screen->MainActivity()->isHidden());
    // All four rows, including those followed before the first tap, end up marked as followed.
    for (int index = 0; index < 4; ++index) EXPECT_TRUE(userRow(*screen, index)->follow_button()->isSelected());
}

TEST_F(UserList, TheFacebookListIsMatchedToTheStoredFriendsAndNeverPaged) {
    logIn(kDemo);
    auto& defaults = kit::UserDefaults::standard();
    // Friends without an account id are neither sent nor matched.
    defaults.setObject(kit::Array{kit::Dict{{"name", "No id"}}, kit::Dict{{"id", "abc"}, {"name", "Not an id"}},
                                  kit::Dict{{"id", "9999"}, {"name", "Nobody"}}, kit::Dict{{"id", "2001"}, {"name", "Aki F"}}},
                       "facebook_friends_list");
    auto screen = open("facebook");
    ASSERT_EQ(table(*screen).numberOfRowsInSection(0), 1);
    auto friendRow = std::dynamic_pointer_cast<SNSFriendsCell>(row(*screen, 0));
    ASSERT_TRUE(friendRow);
    EXPECT_EQ(friendRow->user_name_label()->text(), "Aki");
    EXPECT_EQ(friendRow->sns_user_name_label()->text(), "Aki F");
}

TEST_F(UserList, TheFacebookListShowsARowOnlyForARecordIdAndOncePerId) {
    logIn(kDemo);
    kit::UserDefaults::standard().setObject(kit::Array{kit::Dict{{"id", "2001"}, {"name", "Aki F"}}},
                                            "facebook_friends_list");
    // A local TestServer answers /account/friends with a list built by rowids::entries; it is a
    // local variable, so it stays alive for the whole test, and api_base_url points at it before
    // open.
    loopback::TestServer standIn;
    standIn.on("POST", "/account/friends", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, R"({"status":1,"token_status":1,"result":{"lists":)" +
                                        rowids::entries("id", R"("sns_id":"2001")") + "}}"};
    });
    AppSettings::shared().set("api_base_url", standIn.baseURL());
    auto screen = open("facebook");
    const auto& users = screen->listofUserData();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(table(*screen).numberOfRowsInSection(0), 2);
    EXPECT_EQ(users[0]->user_id(), rowids::kFirstId);
    EXPECT_EQ(users[0]->user_name(), rowids::kFirstName);
    EXPECT_EQ(users[0]->sns_user_name(), "Aki F");
    EXPECT_EQ(users[1]->user_id(), rowids::kSecondId);
    EXPECT_EQ(users[1]->user_name(), rowids::kSecondName);

    // Selecting the first row opens the user page of kFirstId.
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    settle();
    auto page = std::dynamic_pointer_cast<UserPageTopViewController>(front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->userID(), rowids::kFirstId);
}

TEST_F(UserList, WithoutStoredFriendsTheListIsAskedFirstAndAnEmptyListSaysSo) {
    logIn(kDemo);
    // The log is reset, so the count below covers only this screen's call.
    kit::ServiceLog::reset();
    listen("FacebookFriendsListDidReceivesData");
    auto screen = open("facebook");
    EXPECT_EQ(kit::ServiceLog::calls("Facebook").size(), 1u);
    ASSERT_EQ(sent("FacebookFriendsListDidReceivesData").size(), 1u);
    // The empty reply shows a NoDataCell, and the load indicator has stopped.
    auto empty = std::dynamic_pointer_cast<NoDataCell>(row(*screen, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), localized("No users found."));
    EXPECT_FALSE(screen->loadIndicator()->isAnimating());
}

TEST_F(UserList, ARowOpensTheOwnPageOrTheUsersPage) {
    logIn(kDemo);
    auto screen = open("follower", kAki);
    ASSERT_TRUE(kit::driver::selectRow({0, rowOf(*screen, kDemo)}));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<MyPageTopViewController>(front()));
    // Pops back to the list before selecting the second row.
    navigation()->popViewController(false);
    settle();
    ASSERT_TRUE(kit::driver::selectRow({0, rowOf(*screen, 4)}));
    settle();
    auto page = std::dynamic_pointer_cast<UserPageTopViewController>(front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->userID(), 4);
}

TEST_F(UserList, ReloadOnTheErrorPanelRepeatsWhatFailed) {
    logIn(kDemo);
    listen("LikeListDidReceivesData");
    listen("AllFollowConnectionDidReceivesData");
    auto screen = open("like", kFirstIcon);
    // With the service stopped, the follow-all tap fails and the error panel shows; restart brings
    // the service back before Reload is tapped.
    server.reset();
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->allFollowButton())));
    settle();
    restart();
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Reload"))));
    settle();
    // Reload repeats only the failed follow-all: the list load from open is recorded once, and the
    // follow-all once.
    EXPECT_EQ(sent("LikeListDidReceivesData").size(), 1u);
    EXPECT_EQ(sent("AllFollowConnectionDidReceivesData").size(), 1u);
    EXPECT_EQ(screen->listofUserData().size(), 4u);
    EXPECT_TRUE(follows(kDemo, 4));
}

TEST_F(UserList, AnEmptyListShowsTheTextOfItsType) {
    logIn(kDemo);
    // The like list for id 2 comes back empty, so the like type's own empty text shows.
    auto screen = open("like", 2);
    auto empty = std::dynamic_pointer_cast<NoDataCell>(row(*screen, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), localized("Haven't clicked 'like'"));
    EXPECT_FALSE(screen->loadIndicator()->isAnimating());
}

}  // namespace
}  // namespace userlisttest
