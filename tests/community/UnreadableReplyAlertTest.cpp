// An unreadable reply to a community screen's request shows "Connection failed." with the reader's
// own description of what it could not read.
#include <gtest/gtest.h>

#include <functional>

#include "FeedMainPageFixture.h"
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
#include "support/TestServer.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace communitytest {
namespace {

constexpr const char* kUnreadableBody = "<html><body>502 Bad Gateway</body></html>";

class UnreadableReplyAlert;

struct UnreadableRequest {
    const char* name;
    const char* path;  // the request whose reply cannot be read
    std::function<void(UnreadableReplyAlert&)> prepare;
    std::function<void(UnreadableReplyAlert&)> send;
};

void PrintTo(const UnreadableRequest& c, std::ostream* out) { *out << c.name << " (" << c.path << ")"; }

class UnreadableReplyAlert : public CommunityTabTest, public testing::WithParamInterface<UnreadableRequest> {
public:
    using CommunityTabTest::feed;
    using CommunityTabTest::openTab;
    using servicetest::AppScreenTest::show;

    void signedIn() {
        logIn(kDemo);
        launch({"FirstTopRead"});
    }
    void pushSigned(const std::shared_ptr<kit::ViewController>& screen) {
        logIn(kDemo);
        show(screen);
    }
    // From here on the request's replies come from a stand-in whose body is no JSON.
    void answerUnreadable(const std::string& path) {
        standIn_ = std::make_unique<support::TestServer>();
        standIn_->on("POST", path, [](const support::RecordedRequest&) {
            return support::Reply{200, kUnreadableBody, "text/html"};
        });
        AppSettings::shared().set("api_base_url", standIn_->baseURL());
    }
    template <class Cell>
    static std::shared_ptr<Cell> cellAt(kit::TableView& table, int index) {
        table.scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table.layoutSubviews();
        return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath({0, index}));
    }
    static int firstIndexWhere(std::size_t count, const std::function<bool(std::size_t)>& matches) {
        for (std::size_t i = 0; i < count; ++i)
            if (matches(i)) return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<IconLikeListViewController> userList;

private:
    std::unique_ptr<support::TestServer> standIn_;
};

TEST_P(UnreadableReplyAlert, ShowsTheReadersDescription) {
    const UnreadableRequest& c = GetParam();
    const kit::Value unreadable = kit::json::parse(kUnreadableBody);
    ASSERT_TRUE(unreadable.isError());
    const std::string description = unreadable.asError()->description;
    ASSERT_FALSE(description.empty());

    c.prepare(*this);
    dismissAlerts();
    answerUnreadable(c.path);
    c.send(*this);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(alertMessage(), description);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, UnreadableReplyAlert,
    testing::Values(
        UnreadableRequest{"FeedLike", "/icon/good", [](UnreadableReplyAlert& t) { t.openTab(kFeedTab); },
                          [](UnreadableReplyAlert& t) {
                              const auto& records = t.feed()->listofFeedData();
                              const int index = UnreadableReplyAlert::firstIndexWhere(records.size(), [&](std::size_t i) {
                                  auto icon = std::dynamic_pointer_cast<UVIcon>(records[i]);
                                  return icon && icon->is_good() == 0;
                              });
                              ASSERT_GE(index, 0);
                              auto row = UnreadableReplyAlert::cellAt<FeedRowCell>(*t.feed()->feed_table(), index);
                              ASSERT_TRUE(row);
                              ASSERT_TRUE(kit::driver::tap(kit::driver::Element(row->like_button())));
                          }},
        UnreadableRequest{"MessagePage", "/message/detail", [](UnreadableReplyAlert& t) { t.signedIn(); },
                          [](UnreadableReplyAlert& t) {
                              auto page = NewsMessagePageViewController::create();
                              page->setMessage_id(1);
                              t.show(page);
                          }},
        UnreadableRequest{"UserListFollow", "/user/follow",
                          [](UnreadableReplyAlert& t) {
                              t.userList = IconLikeListViewController::create();
                              t.userList->setType("follower");
                              t.userList->setID(kAki);
                              t.pushSigned(t.userList);
                          },
                          [](UnreadableReplyAlert& t) {
                              const auto& users = t.userList->listofUserData();
                              const int index = UnreadableReplyAlert::firstIndexWhere(users.size(), [&](std::size_t i) {
                                  return users[i]->user_id() != kDemo && users[i]->is_follow() == 0;
                              });
                              ASSERT_GE(index, 0);
                              auto row = UnreadableReplyAlert::cellAt<IconLikeListViewCell>(*t.userList->LikeListTable(), index);
                              ASSERT_TRUE(row);
                              ASSERT_TRUE(kit::driver::tap(kit::driver::Element(row->follow_button())));
                          }},
        UnreadableRequest{"RecommendedUsers", "/pickup/lists", [](UnreadableReplyAlert& t) { t.signedIn(); },
                          [](UnreadableReplyAlert& t) {
                              auto screen = RecommenUserPageViewController::create();
                              screen->setIsFrom("top");
                              t.show(screen);
                          }},
        UnreadableRequest{"BlockedUsers", "/user/search", [](UnreadableReplyAlert& t) { t.signedIn(); },
                          [](UnreadableReplyAlert& t) { t.show(BlockUserListViewController::create()); }}),
    [](const testing::TestParamInfo<UnreadableRequest>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace communitytest
