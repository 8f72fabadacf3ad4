// A list shows an entry of a reply only with its record id, and one row per id (the first entry
// with it): a tap opens that record, and no row offers a refused id.
#include <gtest/gtest.h>

#include <string_view>

#include "ListScreenFixture.h"
#include "community/UserPageTopViewController.h"
#include "core/UVIcon.h"
#include "core/UVTag.h"
#include "core/UVUser.h"
#include "detail/AboutIconVIewController.h"
#include "driver/Touch.h"
#include "foundation/Json.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategorySearchListViewController.h"
#include "lists/DLRankingViewController.h"
#include "lists/IconListViewController.h"
#include "lists/UserRankingViewController.h"
#include "support/RowIds.h"
#include "ui/Button.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

using RowIds = ListScreenTest;

// A page of the rigged entries, their ids under `idKey`.
std::function<kit::Dict(const kit::Dict&)> rowsReply(std::string_view idKey = "id") {
    // The handler ignores the request's parameters, so every page the screen asks for gets the
    // same reply; it keeps idKey as a string_view, which stays valid here because every caller
    // passes a string literal.
    return [idKey](const kit::Dict&) {
        // The reply's count reports all rowids::kEntries rigged entries, while each test below
        // expects only two rows, so a screen has to drop entries from lists rather than size
        // itself by count.
        return kit::Dict{{"status", 1},
                         {"result", kit::Dict{{"page", 1}, {"count", static_cast<int>(rowids::kEntries)},
                                              {"lists", kit::json::parse(rowids::entries(idKey))}}}};
    };
}

// front yields null when the top controller is not a Screen, so each test's ASSERT_TRUE stops it
// before the null is dereferenced.
template <class Screen>
std::shared_ptr<Screen> front(kit::NavigationController& navigation) {
    return std::dynamic_pointer_cast<Screen>(navigation.topViewController());
}

TEST_F(RowIds, AGridPage) {
    serve("/icon/search", rowsReply());
    auto list = open<IconListViewController>([](IconListViewController& screen) {
        screen.setScope("all");
        screen.setMode("new");
    });
    // shown() holds the entries the pager kept, which is why it has two items although the reply
    // carried kEntries.
    const auto& shown = *list->pager().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->icon_id(), rowids::kFirstId);
    EXPECT_EQ(shown[1]->icon_id(), rowids::kSecondId);
    // ToSetPage takes the button's tag as an index into the shown entries, so tag 1 opens the
    // second kept id rather than the second raw entry.
    auto button = kit::Button::create();
    button->setTag(1);
    list->ToSetPage(*button);
    settle();
    auto detail = front<AboutIconVIewController>(*navigation());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->iconID(), rowids::kSecondId);
    // The detail screen's id array has two items, so it receives only the kept ids and never the
    // dropped entries.
    EXPECT_EQ(detail->dataIDArray()->size(), 2u);
}

TEST_F(RowIds, ADownloadRanking) {
    serve("/ranking/search", rowsReply());
    auto ranking = open<DLRankingViewController>();
    const auto& shown = *ranking->tab(0).shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->icon_id(), rowids::kFirstId);
    EXPECT_EQ(shown[1]->icon_id(), rowids::kSecondId);
    // The table's row count matches the kept entries, so no row exists for an entry that was
    // dropped.
    EXPECT_EQ(ranking->Ranking_Table_View()->numberOfRowsInSection(0), 2);
    // selectRow reports failure through error; an empty string means the row was tapped, and
    // settle lets the push finish before the navigation stack is read.
    ASSERT_EQ(driver::selectRow({0, 0}).error, "");
    settle();
    auto detail = front<AboutIconVIewController>(*navigation());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->iconID(), rowids::kFirstId);
    EXPECT_EQ(detail->dataIDArray()->size(), 2u);
}

TEST_F(RowIds, AUserRanking) {
    // The user ranking reads its ids from user_id, so the rigged entries carry that key instead of
    // id.
    serve("/ranking/search", rowsReply("user_id"));
    auto ranking = open<UserRankingViewController>();
    const auto& shown = *ranking->tab(0).shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->user_id(), rowids::kFirstId);
    EXPECT_EQ(shown[1]->user_id(), rowids::kSecondId);
    ASSERT_EQ(driver::selectRow({0, 1}).error, "");
    settle();
    auto page = front<UserPageTopViewController>(*navigation());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->userID(), rowids::kSecondId);
}

TEST_F(RowIds, ACategoryIndex) {
    serve("/category/lists", rowsReply());
    auto index = open<CategorySearchListViewController>([](CategorySearchListViewController& screen) {
        // Both checks are set to 0 before the screen loads; the test only needs a configuration
        // that sends /category/lists.
        screen.setCategory_check(0);
        screen.setContents_check(0);
    });
    // The category index keeps its rows in listOfCategory and reads each row's id from tag_id.
    const auto& rows = index->listOfCategory();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->tag_id(), rowids::kFirstId);
    EXPECT_EQ(rows[1]->tag_id(), rowids::kSecondId);
    ASSERT_EQ(driver::selectRow({0, 0}).error, "");
    settle();
    auto list = front<CategoryIconListViewController>(*navigation());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->search_ID(), rowids::kFirstId);
}

}  // namespace
}  // namespace liststest
