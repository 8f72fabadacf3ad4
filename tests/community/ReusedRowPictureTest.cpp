// A row reused for a user without a picture: the picture still downloading for the row's earlier
// user never lands on it (the blocked users and the recommended users reuse their rows).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UserListScreenFixture.h"
#include "community/BlockListCell.h"
#include "community/BlockUserListViewController.h"
#include "community/RecommenUserPageViewController.h"
#include "community/RecommendUserRow.h"
#include "core/UVUser.h"
#include "core/ui/IconImage.h"
#include "driver/Waiting.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

class ReusedRowPicture : public UserListScreenTest {
public:
    using UserListScreenTest::addUsers;
    using UserListScreenTest::app;
    using UserListScreenTest::launch;
    using UserListScreenTest::logIn;
    using UserListScreenTest::show;
    using UserListScreenTest::store;

    // Every listed user gets a large picture of their own, but the one of `bare`, who has none.
    void givePictures(const std::vector<long long>& users, long long bare) {
        for (const long long id : users) {
            const std::string name = "user" + std::to_string(id) + ".png";
            store->execute("INSERT OR REPLACE INTO pictures (name, width, height, color) VALUES (?, 1500, 1500, ?)",
                           {name, id});
            store->execute("UPDATE users SET image = ? WHERE id = ?", {id == bare ? "" : name, id});
        }
    }
    // Scrolls row 0 out, so that the first row below the screen takes its cell and starts that
    // row's download, and back at once, so that row 0 takes the cell again; the download may end
    // only then. Row 0's picture view.
    template <class Row>
    static std::shared_ptr<IconImage> reuseFirstRowCell(
        kit::TableView& table, const std::function<std::shared_ptr<IconImage>(Row&)>& picture) {
        table.layoutSubviews();
        const double rowHeight = table.rectForRowAtIndexPath({0, 0}).height();
        const int below = static_cast<int>(std::ceil(table.bounds().height() / rowHeight));
        EXPECT_LT(below, table.numberOfRowsInSection(0)) << "no row below the screen";
        table.setContentOffset({0, rowHeight});
        table.layoutSubviews();
        EXPECT_TRUE(table.cellForRowAtIndexPath({0, below}));
        table.setContentOffset({0, 0});
        table.layoutSubviews();
        EXPECT_TRUE(kit::driver::runUntilIdle());
        auto row = std::dynamic_pointer_cast<Row>(table.cellForRowAtIndexPath({0, 0}));
        return row ? picture(*row) : nullptr;
    }
};

struct Screen {
    const char* name;
    std::function<std::shared_ptr<IconImage>(ReusedRowPicture&)> open;  // row 0's picture after the reuse
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

class ReusedRowPictureOf : public ReusedRowPicture, public testing::WithParamInterface<Screen> {};

TEST_P(ReusedRowPictureOf, IsThePlaceholderForAUserWithoutAPicture) {
    const auto picture = GetParam().open(*this);
    ASSERT_TRUE(picture && picture->image());
    EXPECT_EQ(picture->image()->name(), "noimage_icon.png");
    EXPECT_FALSE(picture->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Community, ReusedRowPictureOf,
    testing::Values(
        Screen{"BlockedUsers",
               [](ReusedRowPicture& t) {
                   auto users = t.addUsers(8, 0, kDemo);  // chika (4) and dan (5) first
                   users.insert(users.begin(), {4, 5});
                   t.givePictures(users, 4);
                   t.logIn(kDemo);
                   auto screen = BlockUserListViewController::create();
                   t.show(screen);
                   return ReusedRowPicture::reuseFirstRowCell<BlockListCell>(
                       *screen->tableView(), [](BlockListCell& row) { return row.icon_image(); });
               }},
        Screen{"RecommendedUsers",
               [](ReusedRowPicture& t) {
                   auto users = t.addUsers(5);
                   for (std::size_t i = 0; i < users.size(); ++i)
                       t.store->execute("INSERT INTO recommended_users (user_id, mode, position) VALUES (?, '', ?)",
                                        {users[i], static_cast<long long>(100 + i)});
                   t.store->execute("UPDATE recommended_users SET mode = ''");  // rows of one height
                   std::vector<long long> listed;
                   for (const auto& row : t.store->query(
                            "SELECT user_id FROM recommended_users WHERE user_id != ? ORDER BY position", {kDemo}))
                       listed.push_back(row["user_id"].integerValue());
                   t.givePictures(listed, listed.front());
                   t.logIn(kDemo);
                   t.launch();
                   auto screen = RecommenUserPageViewController::create();
                   t.app->navigationController()->presentViewController(kit::NavigationController::create(screen),
                                                                        false);
                   EXPECT_TRUE(kit::driver::runUntilIdle());
                   return ReusedRowPicture::reuseFirstRowCell<RecommendUserRow>(
                       *screen->RecommendUserTableView(), [](RecommendUserRow& row) { return row.UserImage(); });
               }}),
    [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace userlisttest
