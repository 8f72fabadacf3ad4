// Ids past 32 bits through the community screens against the local service: what a screen reads
// from a reply is what it sends back, in decimal text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SampleUsers.h"
#include "UserListScreenFixture.h"
#include "UserPageSampleData.h"
#include "community/HomeImageCell.h"
#include "community/IconLikeListViewCell.h"
#include "community/MyPageEditViewController.h"
#include "community/UserPageTopViewController.h"
#include "community/UserSearchViewController.h"
#include "core/Localized.h"
#include "detail/AboutIconVIewController.h"
#include "lists/DetailOpening.h"
#include "driver/Dialogs.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "ui/Button.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

// Fits in long long but not in 32 bits, so any narrowing on the way through a screen shows as a
// different number in the sent text.
constexpr long long kWideID = 4294967641;  // 2^32 + 345

class WideIds : public UserListScreenTest {
protected:
    void SetUp() override {
        UserListScreenTest::SetUp();
        // One recorded request name per case below, all listened for before any case runs.
        for (const char* name : {"DoGoodHomeImageDidReceivesData", "HomeImageDeleteDidReceivesData",
                                 "uVConnectionDidReceivesData", "FollowConnectionDidReceivesData 0"})
            listen(name);
    }
    // The user's first capture takes the wide id (from any other capture that had it), keeping its
    // picture and place; nobody likes it.
    void widenFirstCapture(long long user) {
        // Thumbnails are named after the capture id, so the picture is renamed along with the
        // capture to keep showing.
        const std::string wideThumbnail = "capture_" + std::to_string(kWideID) + "_thumb.png";
        // Two cases widen captures of different users, so whatever an earlier call gave the wide
        // id, with its likes and picture, is removed first to free the id.
        store->execute("DELETE FROM home_image_likes WHERE home_image_id = ?", {kWideID});
        store->execute("DELETE FROM home_images WHERE id = ?", {kWideID});
        store->execute("DELETE FROM pictures WHERE name = ?", {wideThumbnail});
        // The first capture is the lowest position, ties broken by the lower id.
        const long long first = store->queryRow("SELECT id FROM home_images WHERE user_id = ? ORDER BY position, id LIMIT 1",
                                                {user})["id"]
                                    .integerValue();
        // Its likes go, so the heart starts unselected in the like case.
        store->execute("DELETE FROM home_image_likes WHERE home_image_id = ?", {first});
        // The row is copied under the wide id before the old one is deleted, so picture, place and
        // like count carry over.
        store->execute("INSERT INTO home_images (id, user_id, image, position, likes)"
                       " SELECT ?, user_id, image, position, likes FROM home_images WHERE id = ?",
                       {kWideID, first});
        store->execute("UPDATE pictures SET name = ? WHERE name = ?",
                       {wideThumbnail, "capture_" + std::to_string(first) + "_thumb.png"});
        store->execute("DELETE FROM home_images WHERE id = ?", {first});
    }
    // A user with the wide id, named "wideuser".
    void addWideUser() {
        // Two cases search for this user, so a second call adds nothing.
        if (!store->queryRow("SELECT id FROM users WHERE id = ?", {kWideID}).empty()) return;
        // A filler one below the wide id makes addUsers hand out the wide id next; the assert
        // stops the test if it hands out another.
        store->execute("INSERT INTO users (id, password, name, created) VALUES (?, 'none', 'filler', '2026-01-01 00:00:00')",
                       {kWideID - 1});
        const auto ids = addUsers(1);
        ASSERT_EQ(ids.at(0), kWideID);
        store->execute("UPDATE users SET name = 'wideuser' WHERE id = ?", {kWideID});
    }
    std::shared_ptr<UserSearchViewController> searchWideUser() {
        addWideUser();
        launch();
        auto screen = UserSearchViewController::create();
        show(screen);
        screen->SearchBar()->setText("wideuser");
        // The delegate is called directly; settling lets the answer arrive before the screen is
        // returned.
        screen->searchBarSearchButtonClicked(*screen->SearchBar());
        settle();
        return screen;
    }
};

TEST_F(WideIds, AScreenSendsBackTheIdItRead) {
    const struct {
        const char* name;
        std::function<void()> act;
        const char* finishName;
        const char* param;
    } cases[] = {
        {"a capture liked on another user's page",
         [&] {
             widenFirstCapture(service::kPageUserID);
             launch({"FirstUserPageRead"});
             auto page = UserPageTopViewController::create();
             page->setUserID(service::kPageUserID);
             show(page);
             auto captures = std::dynamic_pointer_cast<HomeImageCell>(page->user_table()->cellForRowAtIndexPath({2, 0}));
             ASSERT_TRUE(captures);
             ASSERT_FALSE(captures->good_heart_buttons()[0]->isSelected());
             ASSERT_EQ(kit::driver::tap(kit::driver::Element(captures->good_heart_buttons()[0])).error, "");
             settle();
         },
         "DoGoodHomeImageDidReceivesData", "target_homeimage_id"},
        {"a capture deleted in the profile editor",
         [&] {
             widenFirstCapture(kAki);
             logIn(kAki);
             auto editor = MyPageEditViewController::create();
             show(editor);
             ASSERT_EQ(editor->slots().id(0), kWideID);
             ASSERT_EQ(kit::driver::scroll(1000).error, "");
             ASSERT_EQ(kit::driver::tap(kit::driver::Element(editor->slotDeleteButtons()[0])).error, "");
             ASSERT_TRUE(kit::driver::pressAlertButton(localized("Yes")));
             settle();
         },
         "HomeImageDeleteDidReceivesData", "target_homeimage_id"},
        {"a user opened from the search",
         [&] {
             auto screen = searchWideUser();
             ASSERT_EQ(screen->ListOfFriends().size(), 1u);
             ASSERT_TRUE(kit::driver::selectRow({0, 0}));
             settle();
             auto page = frontAs<UserPageTopViewController>();
             ASSERT_TRUE(page);
             EXPECT_EQ(page->userID(), kWideID);
         },
         "uVConnectionDidReceivesData", "target_user_id"},
        {"a user followed from the search",
         [&] {
             auto screen = searchWideUser();
             auto row = std::dynamic_pointer_cast<IconLikeListViewCell>(
                 screen->UserSearchTable()->cellForRowAtIndexPath({0, 0}));
             ASSERT_TRUE(row);
             ASSERT_EQ(kit::driver::tap(kit::driver::Element(row->follow_button())).error, "");
             settle();
             EXPECT_EQ(screen->ListOfFriends().at(0)->is_follow(), 1);  // the reply's id matched the row
         },
         "FollowConnectionDidReceivesData 0", "target_user_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logIn(kDemo);
        // Counting before acting tells this case's request apart from those of earlier cases under
        // the same name.
        const std::size_t before = sent(c.finishName).size();
        c.act();
        const auto params = sent(c.finishName);
        EXPECT_EQ(params.size(), before + 1);
        // Guarded so back() is read only when a new request was recorded; the sent value must be
        // the decimal text "4294967641".
        if (params.size() > before) EXPECT_EQ(params.back()[c.param].stringValue(), std::to_string(kWideID));
        dismissAlerts();
        // Alerts and pushed screens are cleared so the next case starts from the root screen.
        navigation()->popToRootViewController(false);
        settle();
    }
}

// A detail screen opened from a request page past 31 bits keeps that page for its title and paging.
TEST_F(WideIds, ADetailOpenedFromAFarPageKeepsItsPageAndId) {
    // Above the largest 32-bit signed value, 2147483647, so a page stored in an int would not come
    // back unchanged.
    constexpr long long kFarPage = 3000000000;
    launch();
    // A one-id list opened at index 0.
    const auto ids = std::make_shared<kit::Array>(kit::Array{kit::Value(kWideID)});
    pushDetail<AboutIconVIewController>(navigation().get(), ids, 0, kFarPage);
    auto detail = frontAs<AboutIconVIewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->now_Show_Page(), kFarPage);
    EXPECT_EQ(detail->iconID(), kWideID);
}

}  // namespace
}  // namespace userlisttest
