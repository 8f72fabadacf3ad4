/*
 * Checks that a list screen covered by another screen before its first load finishes asks for the
 * same data again when it comes back on top, and ends loaded with its spinners stopped. kScreens
 * pairs each of five screens with the path it asks, a factory that configures it, and a check of
 * its loaded, idle state. The single test runs the same push, cover and pop sequence over all of
 * them, counting requests relative to before each case because some screens share a path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ListScreenFixture.h"
#include "core/ui/ActivityView.h"
#include "foundation/UserDefaults.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategorySearchListViewController.h"
#include "lists/DLRankingViewController.h"
#include "lists/IconListViewController.h"
#include "lists/UserRankingViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

namespace liststest {
namespace {

using LeftDuringALoad = ListScreenTest;

struct Screen {
    const char* name;
    const char* path;
    std::function<std::shared_ptr<kit::ViewController>()> make;
    // Whether the first load has been read and no spinner of it turns.
    std::function<bool(kit::ViewController&)> loadedAndIdle;
};

// A reference dynamic_cast throws std::bad_cast when the type is wrong, so a mismatched check
// fails the case instead of reading a wrong object.
template <class T>
T& as(kit::ViewController& screen) {
    return dynamic_cast<T&>(screen);
}

// A spinner counts as stopped when it is not animating or is hidden, so either way of ending a
// load passes.
bool stopped(const std::shared_ptr<kit::ActivityIndicatorView>& spinner) {
    return !spinner->isAnimating() || spinner->isHidden();
}

// Both rankings ask /ranking/search and both icon screens ask /icon/search.
const Screen kScreens[] = {
    {"download ranking", "/ranking/search", [] { return DLRankingViewController::create(); },
     [](kit::ViewController& s) {
         auto& ranking = as<DLRankingViewController>(s);
         return ranking.tab(0).isLoad() && ranking.ActivityView()->isHidden() && stopped(ranking.loadIndicator());
     }},
    {"user ranking", "/ranking/search", [] { return UserRankingViewController::create(); },
     [](kit::ViewController& s) {
         auto& ranking = as<UserRankingViewController>(s);
         // The user ranking is checked on its kWeekly tab.
         return ranking.tab(UserRankingViewController::kWeekly).isLoad() && ranking.ActibityView()->isHidden() &&
                stopped(ranking.loadIndicator());
     }},
    {"category list", "/icon/search",
     [] {
         auto list = CategoryIconListViewController::create();
         list->setSearch_ID(12);
         list->setCategory_name("Nature");
         list->setKeyword_type("category_id");
         return list;
     },
     [](kit::ViewController& s) {
         auto& list = as<CategoryIconListViewController>(s);
         return list.newTab().isLoad() && !list.newTab().shown()->empty() && stopped(list.loadIndicator());
     }},
    {"content grid", "/icon/search",
     [] {
         auto grid = IconListViewController::create();
         grid->setPage_title("New Icons");
         grid->setScope("all");
         grid->setMode("new");
         return grid;
     },
     [](kit::ViewController& s) {
         auto& grid = as<IconListViewController>(s);
         return grid.pager().isLoad() && !grid.pager().shown()->empty() && stopped(grid.loadIndicator());
     }},
    {"category index", "/tag/lists",
     [] {
         auto index = CategorySearchListViewController::create();
         index->setCategory_check(1);
         index->setContents_check(0);
         return index;
     },
     [](kit::ViewController& s) {
         auto& index = as<CategorySearchListViewController>(s);
         return index.isDataSet() && !index.listOfCategory().empty() && stopped(index.indicator());
     }},
};

TEST_F(LeftDuringALoad, TheLoadIsMadeAgainOnReturnAndNoSpinnerIsLeft) {
    serveRanking("/ranking/search");
    serveSearch("/icon/search", 135);
    serve("/tag/lists", [](const kit::Dict&) {
        return kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", kit::Array{kit::Dict{{"id", 100}, {"name", "tag"}, {"count", 3}}}}}}};
    });
    // Clears the stored TagListLastUPDATE value so that no value from earlier cases affects the
    // category index.
    kit::UserDefaults::standard().removeObjectForKey("TagListLastUPDATE");
    for (const Screen& c : kScreens) {
        SCOPED_TRACE(c.name);
        const std::size_t before = paramsSentTo(c.path).size();
        auto screen = c.make();
        navigation()->pushViewController(screen, false);
        navigation()->pushViewController(std::make_shared<kit::ViewController>(), false);  // before the answer
        settle();
        ASSERT_EQ(paramsSentTo(c.path).size(), before + 1);
        // The request went out before the cover, yet the screen is not loaded and idle while
        // covered.
        EXPECT_FALSE(c.loadedAndIdle(*screen));

        navigation()->popViewController(false);
        settle();
        EXPECT_EQ(paramsSentTo(c.path).size(), before + 2);
        // Returning sends exactly one more request, with the same parameters as the first.
        EXPECT_EQ(paramsSentTo(c.path).back(), paramsSentTo(c.path)[before]);
        EXPECT_TRUE(c.loadedAndIdle(*screen));
        // Pops the screen itself, so each case starts from the same stack.
        navigation()->popViewController(false);
        settle();
    }
}

}  // namespace
}  // namespace liststest
