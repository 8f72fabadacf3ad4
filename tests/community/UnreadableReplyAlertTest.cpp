// An unreadable reply to a community screen's request shows "Connection failed." with the reader's
// own description of what it could not read.
#include <gtest/gtest.h>

#include <functional>

#include "FeedMainPageFixture.h"
#include "TestServer.h"
#include "community/BlockUserListViewController.h"
#include "community/FeedRowCell.h"
#include "community/IconLikeListViewCell.h"
#include "community/IconLikeListViewController.h"
#include "community/NewsMessagePageViewController.h"
#include "community/RecommenUserPageViewController.h"
#include "core/AppSettings.h"
#include "core/UVIcon.h"
#include "core/UVUser.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace communitytest {
namespace {

constexpr const char* kUnreadableBody = "<html><body>502 Bad Gateway</body></html>";

class UnreadableReplyAlert;
using UnreadableStep = void (UnreadableReplyAlert::*)();

// One case: `prepare` runs while replies are still readable, so the screen's earlier loads
// succeed; `send` runs after the reply for `path` is replaced and triggers exactly that request.
struct UnreadableRequest {
    const char* name;
    const char* path;  // the request whose reply cannot be read
    UnreadableStep prepare;
    UnreadableStep send;
};

// gtest calls this PrintTo hook, so a failing case is reported by its name and path rather than as
// raw bytes.
void PrintTo(const UnreadableRequest& c, std::ostream* out) { *out << c.name << " (" << c.path << ")"; }

class UnreadableReplyAlert : public CommunityTabTest, public testing::WithParamInterface<UnreadableRequest> {
public:
    // The cases' steps, signed in as demo.
    void openFeed() { openTab(kFeedTab); }
    void launchSignedIn() {
        logIn(kDemo);
        launch({"FirstTopRead"});
    }
    // Keeps the controller in userList_ because followAFollower reads its rows; a case whose send
    // is followAFollower needs this as its prepare step.
    void openAkisFollowers() {
        userList_ = IconLikeListViewController::create();
        userList_->setType("follower");
        userList_->setID(kAki);
        logIn(kDemo);
        show(userList_);
    }
    // Picks the first feed record that is a UVIcon with is_good() equal to 0, so the tap sends a
    // like rather than taking one back; with no such record index is -1 and tapIn fails.
    void likeAnIcon() {
        const auto& records = feed()->listofFeedData();
        const int index = firstIndexWhere(records.size(), [&](std::size_t i) {
            auto icon = std::dynamic_pointer_cast<UVIcon>(records[i]);
            return icon && icon->is_good() == 0;
        });
        tapIn<FeedRowCell>(*feed()->feed_table(), index, &FeedRowCell::like_button);
    }
    // The signed-in user's own row and users already followed are skipped, so the tap sends a
    // follow.
    void followAFollower() {
        const auto& users = userList_->listofUserData();
        const int index = firstIndexWhere(users.size(), [&](std::size_t i) {
            return users[i]->user_id() != kDemo && users[i]->is_follow() == 0;
        });
        tapIn<IconLikeListViewCell>(*userList_->LikeListTable(), index, &IconLikeListViewCell::follow_button);
    }
    void openAMessage() {
        auto page = NewsMessagePageViewController::create();
        page->setMessage_id(1);
        show(page);
    }
    void openRecommendedUsers() {
        auto screen = RecommenUserPageViewController::create();
        screen->setIsFrom("top");
        show(screen);
    }
    void openBlockedUsers() { show(BlockUserListViewController::create()); }

protected:
    // From here on the request's replies come from a stand-in whose body is no JSON.
    void answerUnreadable(const std::string& path) {
        // The server lives in standIn_ until the fixture ends, so it is still there when the reply
        // is awaited; a second call replaces the first server.
        standIn_ = std::make_unique<loopback::TestServer>();
        standIn_->on("POST", path, [](const loopback::RecordedRequest&) {
            // Status 200 with an HTML body, so the failure comes from reading the body and not
            // from the status.
            return loopback::Reply{200, kUnreadableBody, "text/html"};
        });
        // Set after prepare, so only requests sent from here on go to this server.
        AppSettings::shared().set("api_base_url", standIn_->baseURL());
    }

private:
    // Returns -1 when nothing matches; tapIn rejects that index.
    static int firstIndexWhere(std::size_t count, const std::function<bool(std::size_t)>& matches) {
        for (std::size_t i = 0; i < count; ++i)
            if (matches(i)) return static_cast<int>(i);
        return -1;
    }
    // Taps the button of the table's row, scrolled into view.
    template <class Cell>
    static void tapIn(kit::TableView& table, int index, const std::shared_ptr<kit::Button>& (Cell::*button)() const) {
        // A failed ASSERT inside this void helper returns only from tapIn; the calling test goes
        // on after it.
        ASSERT_GE(index, 0);
        // Scrolls the row into view and lays the table out at once, so cellForRowAtIndexPath can
        // return the row's cell without waiting for a later pass.
        table.scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table.layoutSubviews();
        auto cell = std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath({0, index}));
        ASSERT_TRUE(cell);
        // Calls the member getter on the cell, for example &FeedRowCell::like_button, to reach the
        // button to tap.
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(((*cell).*button)())));
    }

    std::shared_ptr<IconLikeListViewController> userList_;
    std::unique_ptr<loopback::TestServer> standIn_;
};

TEST_P(UnreadableReplyAlert, ShowsTheReadersDescription) {
    const UnreadableRequest& c = GetParam();
    // The expected message is taken from the same JSON parser the app uses on this body, so the
    // test does not hard-code the parser's wording.
    const kit::Value unreadable = kit::json::parse(kUnreadableBody);
    ASSERT_TRUE(unreadable.isError());
    const std::string description = unreadable.asError()->description;
    ASSERT_FALSE(description.empty());

    (this->*c.prepare)();
    // Clears any alert left over from prepare, so alertTitle and alertMessage read the alert that
    // send caused.
    dismissAlerts();
    answerUnreadable(c.path);
    (this->*c.send)();
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(alertMessage(), description);
}

using UnreadableSteps = UnreadableReplyAlert;
// The name lambda makes each case's name its test name suffix, for example
// ShowsTheReadersDescription/FeedLike.
INSTANTIATE_TEST_SUITE_P(
    Handlers, UnreadableReplyAlert,
    testing::Values(
        UnreadableRequest{"FeedLike", "/icon/good", &UnreadableSteps::openFeed, &UnreadableSteps::likeAnIcon},
        UnreadableRequest{"MessagePage", "/message/detail", &UnreadableSteps::launchSignedIn,
                          &UnreadableSteps::openAMessage},
        UnreadableRequest{"UserListFollow", "/user/follow", &UnreadableSteps::openAkisFollowers,
                          &UnreadableSteps::followAFollower},
        UnreadableRequest{"RecommendedUsers", "/pickup/lists", &UnreadableSteps::launchSignedIn,
                          &UnreadableSteps::openRecommendedUsers},
        UnreadableRequest{"BlockedUsers", "/user/search", &UnreadableSteps::launchSignedIn,
                          &UnreadableSteps::openBlockedUsers}),
    [](const testing::TestParamInfo<UnreadableRequest>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace communitytest
