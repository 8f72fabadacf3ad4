/*
 * Tests the category index screen, CategorySearchListViewController. category_check and
 * contents_check choose which list endpoint it asks and which screen a tapped row opens. The reply
 * is kept with a time stamp in user defaults, and a fresh stamp saves a request on the next visit.
 * Each test serves a scripted reply, opens the screen through the fixture with the configurator
 * from index(), and reads back the table, the parameters sent and the stamps.
 */
#include <gtest/gtest.h>

#include "ListScreenFixture.h"
#include "core/ListCache.h"
#include "core/ui/AttentionView.h"
#include "core/ui/NoDataCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategoryNameCell.h"
#include "lists/CategorySTListViewController.h"
#include "lists/CategorySearchListViewController.h"
#include "lists/IconListViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

using CategoryIndex = ListScreenTest;

// A list reply of `count` entries: entry i is {id 100 + i, "entry i", count i}.
kit::Dict entries(int count, int status = 1) {
    // Entry i gets id 100 + i, so row 24 maps to id 124. Any status other than 1 also carries a
    // message.
    kit::Array lists;
    for (int i = 0; i < count; ++i)
        lists.push_back(kit::Dict{{"id", 100 + i}, {"name", "entry " + std::to_string(i)}, {"count", i}});
    kit::Array message;
    if (status != 1) message = kit::Array{"Not now."};
    return kit::Dict{{"status", status}, {"message", message}, {"result", kit::Dict{{"lists", std::move(lists)}}}};
}

// Sets both checks before the screen loads. From these tests, list 0 is categories, 1 is tags and
// 2 is colours; kind 0 is icons, 1 wallpapers and 2 stamps.
std::function<void(CategorySearchListViewController&)> index(int list, int kind) {
    return [list, kind](CategorySearchListViewController& screen) {
        screen.setCategory_check(list);
        screen.setContents_check(kind);
    };
}

// Asks the delegate for the header view and reads its first subview as a label; "(none)" means no
// header view.
std::string headerText(CategorySearchListViewController& screen, int section) {
    auto& table = *screen.category_list_table();
    auto view = table.delegate()->tableViewViewForHeaderInSection(table, section);
    return view ? std::dynamic_pointer_cast<kit::Label>(view->subviews().at(0))->text() : "(none)";
}

// Tags come twenty to a section and the last header leaves its upper number off. For example, 45
// tags give sections of 20, 20 and 5 headed "Top1 ~ 20", "21 ~ 40" and "41 ~ ". Clearing the stamp
// makes every case ask again.
TEST_F(CategoryIndex, TagsComeInSectionsOfTwentyWithoutTheLastUpperNumber) {
    const struct {
        int tags;
        std::vector<int> rows;
        std::vector<std::string> headers;
    } cases[] = {
        {45, {20, 20, 5}, {"Top1 ~ 20", "21 ~ 40", "41 ~ "}},
        {20, {20}, {"Top1 ~ "}},
        {21, {20, 1}, {"Top1 ~ 20", "21 ~ "}},
        {0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        serve("/tag/lists", [&c](const kit::Dict&) { return entries(c.tags); });
        kit::UserDefaults::standard().removeObjectForKey("TagListLastUPDATE");
        auto screen = open<CategorySearchListViewController>(index(1, 0));
        EXPECT_EQ(paramsSentTo("/tag/lists").back(), (kit::Dict{{"mode", "icon"}}));
        EXPECT_EQ(screen->title(), "List of tags");
        auto& table = *screen->category_list_table();
        ASSERT_EQ(table.numberOfSections(), static_cast<int>(c.rows.size()));
        for (std::size_t s = 0; s < c.rows.size(); ++s) {
            EXPECT_EQ(table.numberOfRowsInSection(static_cast<int>(s)), c.rows[s]);
            EXPECT_EQ(headerText(*screen, static_cast<int>(s)), c.headers[s]);
        }
        if (c.tags == 45) {
            EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 44);
            // A tag row reads name then count in brackets.
            EXPECT_EQ(table.cellForRowAtIndexPath({0, 3})->textLabel()->text(), "entry 3(3)");
            // The 25th tag: section 1, row 4.
            ASSERT_EQ(driver::selectRow({1, 4}).error, "");
            settle();
            auto grid = std::dynamic_pointer_cast<IconListViewController>(navigation()->topViewController());
            ASSERT_TRUE(grid);
            // Row 4 of section 1 is tag 20 + 4 = 24, so its id is 124 and its name is "entry 24".
            EXPECT_EQ(grid->keyword(), "124");
            EXPECT_EQ(grid->mode(), "tag");
            EXPECT_EQ(grid->keyword_type(), "tag_id");
            EXPECT_EQ(grid->page_title(), "entry 24");
            navigation()->popViewController(false);
            settle();
        }
        navigation()->popViewController(false);
        settle();
    }
}

// Categories are asked with no parameters and show 63-high CategoryNameCell rows without headers.
// Reopening exactly 3600 s after the stamp uses the kept list; 3601 s asks again.
TEST_F(CategoryIndex, CategoriesAreAskedWithoutParametersAndKeptForExactlyAnHour) {
    serve("/category/lists", [](const kit::Dict&) { return entries(3); });
    const double stamped = kit::Clock::now();
    auto screen = open<CategorySearchListViewController>(index(0, 0));
    const auto sent = paramsSentTo("/category/lists");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].empty());
    EXPECT_EQ(screen->title(), "List of categories");
    auto& table = *screen->category_list_table();
    EXPECT_EQ(table.numberOfSections(), 1);
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 63);
    EXPECT_EQ(headerText(*screen, 0), "(none)");
    auto row = std::dynamic_pointer_cast<CategoryNameCell>(table.cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->category_name()->text(), "entry 2");
    EXPECT_EQ(row->category_count()->text(), "(2)");
    EXPECT_EQ(screen->getCacheFileName(), ListCache::source(ListType::Category, 0)->cacheName);

    navigation()->popViewController(false);
    settle();
    driver::wait(stamped + 3600 - kit::Clock::now());
    open<CategorySearchListViewController>(index(0, 0));
    EXPECT_EQ(paramsSentTo("/category/lists").size(), 1u);
    navigation()->popViewController(false);
    settle();
    driver::wait(stamped + 3601 - kit::Clock::now());
    open<CategorySearchListViewController>(index(0, 0));
    EXPECT_EQ(paramsSentTo("/category/lists").size(), 2u);
}

// The stamp exists only after the colour list is answered. Row 1 opens the stamp list for id 101
// with keyword_type color_id.
TEST_F(CategoryIndex, AColourRowOfTheStampIndexOpensTheStampListOfThatColour) {
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("ST_ColorListLastUPDATE").isNull());
    serve("/color/lists", [](const kit::Dict&) { return entries(4); });
    auto screen = open<CategorySearchListViewController>(index(2, 2));
    EXPECT_EQ(paramsSentTo("/color/lists").at(0), (kit::Dict{{"mode", "st"}}));
    EXPECT_FALSE(kit::UserDefaults::standard().objectForKey("ST_ColorListLastUPDATE").isNull());
    ASSERT_EQ(driver::selectRow({0, 1}).error, "");
    settle();
    auto list = std::dynamic_pointer_cast<CategorySTListViewController>(navigation()->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->search_ID(), 101);
    EXPECT_EQ(list->category_menu_check(), 2);
    EXPECT_EQ(list->category_name(), "entry 1");
    EXPECT_EQ(list->keyword_type(), "color_id");
}

// An empty list is stamped yet asked again on reopening. It shows one blank 63-high row that opens
// nothing when tapped, and the indicator is hidden.
TEST_F(CategoryIndex, AnEmptyListShowsABlankRowAndIsAskedAgainNextTime) {
    serve("/wp_category/lists", [](const kit::Dict&) { return entries(0); });
    auto screen = open<CategorySearchListViewController>(index(0, 1));
    EXPECT_FALSE(kit::UserDefaults::standard().objectForKey("WP_CategoryListLastUPDATE").isNull());
    auto& table = *screen->category_list_table();
    ASSERT_EQ(table.numberOfRowsInSection(0), 1);
    auto blank = std::dynamic_pointer_cast<NoDataCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->textLabel()->text(), "");
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 63);
    EXPECT_TRUE(screen->indicator()->isHidden());
    ASSERT_EQ(driver::selectRow({0, 0}).error, "");
    EXPECT_EQ(navigation()->topViewController(), screen);
    navigation()->popViewController(false);
    settle();
    open<CategorySearchListViewController>(index(0, 1));
    EXPECT_EQ(paramsSentTo("/wp_category/lists").size(), 2u);
}

// A status-0 reply shows the error panel and neither keeps the list nor stamps it. Reload then
// asks again and holds five entries. A second reload while fresh sends nothing and does not add
// the entries twice.
TEST_F(CategoryIndex, ARefusedReplyNeitherStoresNorStampsAndReloadAsksAgain) {
    serve("/tag/lists", [](const kit::Dict&) { return entries(5, 0); });
    auto screen = open<CategorySearchListViewController>(index(1, 1));
    ASSERT_TRUE(errorPanel());
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("WP_TagListLastUPDATE").isNull());
    EXPECT_TRUE(screen->listOfCategory().empty());
    serve("/tag/lists", [](const kit::Dict&) { return entries(5); });
    screen->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    EXPECT_EQ(paramsSentTo("/tag/lists").size(), 2u);
    EXPECT_EQ(screen->listOfCategory().size(), 5u);
    screen->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    EXPECT_EQ(paramsSentTo("/tag/lists").size(), 2u);  // fresh now
    EXPECT_EQ(screen->listOfCategory().size(), 5u);     // replaced, not listed twice
}

}  // namespace
}  // namespace liststest
