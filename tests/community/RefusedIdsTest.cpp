// Ids that a reply gives but that are no ids ("12abc", -1, null, a real): a row read with one
// matches no answer and is never sent, and an answer naming one changes no row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestServer.h"
#include "UserListScreenFixture.h"
#include "community/BlockListCell.h"
#include "community/BlockUserListViewController.h"
#include "core/AppSettings.h"
#include "core/UVUser.h"
#include "driver/Touch.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

std::string envelope(const std::string& result) {
    return R"({"status":1,"token_status":1,"result":)" + result + "}";
}

class RefusedIds : public UserListScreenTest {
protected:
    // From here on the service is a stand-in: the blocked users are one whose id was refused and
    // user 5, and every block or unblock answers with the given target.
    void answerWith(const std::string& target) {
        standIn_ = std::make_unique<loopback::TestServer>();
        standIn_->on("POST", "/user/search", [](const loopback::RecordedRequest&) {
            return loopback::Reply{200, envelope(R"({"page":0,"count":2,"lists":[)"
                                                 R"({"id":"12abc","name":"junk","is_block":1},)"
                                                 R"({"id":5,"name":"five","is_block":1}]})")};
        });
        for (const char* path : {"/user/block", "/user/unblock"})
            standIn_->on("POST", path, [target](const loopback::RecordedRequest&) {
                return loopback::Reply{200, envelope(R"({"target_user_id":)" + target + "}")};
            });
        AppSettings::shared().set("api_base_url", standIn_->baseURL());
    }
    std::size_t toggles() const {
        std::size_t count = 0;
        for (const auto& request : standIn_->requests())
            count += request.path == "/user/block" || request.path == "/user/unblock";
        return count;
    }
    static void tapBlock(BlockUserListViewController& screen, int index) {
        auto& table = *screen.tableView();
        table.scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table.layoutSubviews();
        auto cell = std::dynamic_pointer_cast<BlockListCell>(table.cellForRowAtIndexPath({0, index}));
        ASSERT_TRUE(cell);
        const auto tapped = kit::driver::tap(kit::driver::Element(cell->block_button()));
        ASSERT_TRUE(tapped) << tapped.error;
        settle();
    }

    std::unique_ptr<loopback::TestServer> standIn_;
};

TEST_F(RefusedIds, AnAnswerNamingNoIdChangesNoRowAndARowWithoutAnIdIsNotShown) {
    for (const std::string target : {"null", R"("12abc")", "-1", "0", "1.5", R"("junk")"}) {
        SCOPED_TRACE(target);
        logIn(kDemo);
        answerWith(target);
        auto screen = BlockUserListViewController::create();
        show(screen);
        const auto& users = screen->userList();
        ASSERT_EQ(users.size(), 1u);  // the user whose id is refused is not shown, so offers nothing
        ASSERT_EQ(users[0]->user_id(), 5);

        tapBlock(*screen, 0);  // user 5, answered with a target that names nobody
        EXPECT_EQ(toggles(), 1u);
        EXPECT_EQ(users[0]->is_block(), 1);
    }
}

}  // namespace
}  // namespace userlisttest
