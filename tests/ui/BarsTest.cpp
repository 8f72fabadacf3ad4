#include <gtest/gtest.h>

#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationBarTitles.h"
#include "ui/SegmentedControl.h"
#include "ui/TabBar.h"
#include "ui/Toolbar.h"

namespace {

using namespace kit;

class Screen final : public Object, public TabBarDelegate {
public:
    void close(BarButtonItem& sender) { pressedTags.push_back(sender.tag()); }
    void edit() { pressedTags.push_back(-1); }
    void tabBarDidSelectItem(TabBar& bar, TabBarItem& item) { selected.push_back({bar.selectedIndex(), item.tag()}); }
    std::vector<int> pressedTags;
    std::vector<std::pair<int, int>> selected;
};

TEST(BarsTest, BarButtonItemsPressTheirOneTarget) {
    auto screen = std::make_shared<Screen>();
    auto closeItem = BarButtonItem::create("Close", BarButtonItemStyle::Bordered, screen, &Screen::close);
    closeItem->setTag(7);
    EXPECT_TRUE(closeItem->press());
    closeItem->setTarget(screen, &Screen::edit);  // replaces the action
    EXPECT_TRUE(closeItem->press());
    closeItem->setEnabled(false);
    EXPECT_FALSE(closeItem->press());
    EXPECT_EQ(screen->pressedTags, (std::vector<int>{7, -1}));

    auto cancel = BarButtonItem::withSystemItem(BarButtonSystemItem::Cancel, screen, &Screen::edit);
    EXPECT_EQ(cancel->title(), "Cancel");
    EXPECT_EQ(BarButtonItem::withSystemItem(BarButtonSystemItem::Done)->style(), BarButtonItemStyle::Done);
    EXPECT_FALSE(BarButtonItem::withCustomView(View::create())->press());
    EXPECT_FALSE(BarButtonItem::create("No action")->press());

    screen.reset();  // targets are weak: nothing left to call
    EXPECT_FALSE(cancel->press());
}

TEST(BarsTest, ToolbarHoldsItemsAndTheirCustomViews) {
    auto segments = SegmentedControl::create({"<<", ">>"});
    auto toolbar = Toolbar::create();
    toolbar->setItems({BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace),
                       BarButtonItem::withCustomView(segments), BarButtonItem::create("Login")});
    EXPECT_EQ(toolbar->subviews(), (std::vector<std::shared_ptr<View>>{segments}));
    toolbar->items()[2]->setEnabled(false);
    Dict shown;
    toolbar->describe(shown);
    ASSERT_EQ(shown["items"].count(), 3u);
    EXPECT_EQ(shown["items"][2]["title"].stringValue(), "Login");
    EXPECT_FALSE(shown["items"][2]["enabled"].boolValue());

    toolbar->setItems({});
    EXPECT_TRUE(toolbar->subviews().empty());
}

TEST(BarsTest, NavigationBarShowsTheTopItem) {
    auto bar = NavigationBar::create();
    auto home = NavigationItem::create("Home");
    auto detail = NavigationItem::create("Detail");
    bar->pushItem(home);
    bar->pushItem(detail);
    EXPECT_EQ(bar->topItem(), detail);
    EXPECT_EQ(bar->backItem(), home);

    struct Case {
        const char* description;
        std::function<void()> change;
        std::optional<std::string> back;
    };
    const Case cases[] = {
        {"the lower item's title", [] {}, "Home"},
        {"the lower item's back item", [&] { home->setBackBarButtonItem(BarButtonItem::create("Top")); }, "Top"},
        {"hidden", [&] { detail->setHidesBackButton(true); }, std::nullopt},
        {"a left item replaces it",
         [&] {
             detail->setHidesBackButton(false);
             detail->setLeftBarButtonItem(BarButtonItem::create("Close"));
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(bar->backButtonTitle(), c.back) << c.description;
    }
    home->setBackBarButtonItem(nullptr);
    home->setTitle("");
    detail->setLeftBarButtonItem(nullptr);
    EXPECT_EQ(bar->backButtonTitle(), "Back");

    Dict shown;
    detail->setRightBarButtonItem(BarButtonItem::create("Report"));
    bar->describe(shown);
    EXPECT_EQ(shown["title"].stringValue(), "Detail");
    EXPECT_EQ(shown["right"].stringValue(), "Report");
    EXPECT_EQ(shown["back"].stringValue(), "Back");

    EXPECT_EQ(bar->popItem(), detail);
    EXPECT_EQ(bar->backButtonTitle(), std::nullopt);
    bar->popItem();
    EXPECT_EQ(bar->popItem(), nullptr);
}

// A system item that shows a picture takes the room of its glyph, as a titled item takes its title's.
TEST(BarsTest, SystemItemsShowAGlyphWhereTheyHaveNoTitle) {
    auto refresh = BarButtonItem::withSystemItem(BarButtonSystemItem::Refresh);
    EXPECT_EQ(refresh->title(), "");
    EXPECT_EQ(refresh->accessibilityLabel(), "Refresh");
    EXPECT_EQ(barItemText(*refresh), "\u21BB");
    EXPECT_GT(barItemWidth(*refresh), 20);
    EXPECT_EQ(barItemText(*BarButtonItem::withSystemItem(BarButtonSystemItem::Cancel)), "Cancel");
    EXPECT_EQ(barItemText(*BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace)), "");
}

// The back button gives way to the title, as a phone's does: the lower title, then "Back", then the
// arrow alone; the title it leaves room for is drawn whole.
TEST(BarsTest, TheBackButtonShortensItselfForTheTitle) {
    struct Case {
        const char* back;
        const char* title;
        double right;
        const char* shown;
    };
    for (const Case& c : {Case{"Top", "Likes", 0, "Top"},
                          Case{"Set up short-cut links", "Confirmation page", 0, "Back"},
                          Case{"Icon Details", "", 60, "Icon Details"},
                          Case{"Settings", "Change of email-address", 0, "Back"},
                          Case{"Top", "Change of email-address", 70, ""},
                          Case{"Top", "A title far too long to fit on any bar at all", 0, ""}}) {
        const std::string shown = backTitleShown(c.back, sizeWithFont(c.title, kBarTitleFont).width, 320, c.right);
        EXPECT_EQ(shown, c.shown) << c.back << " / " << c.title;
        const double room = 320 - kBarMargin - backButtonWidth(shown) - c.right - 16;
        if (!shown.empty()) EXPECT_LE(sizeWithFont(c.title, kBarTitleFont).width, room) << c.title;
    }
}

TEST(BarsTest, NavigationBarCarriesTheTopItemsViews) {
    auto bar = NavigationBar::create();
    auto item = NavigationItem::create("List");
    bar->pushItem(item);
    auto titleView = View::create(Rect(0, 0, 200, 44));
    item->setTitleView(titleView);  // after the push: the bar follows the item
    auto segments = SegmentedControl::create({"<<", ">>"});
    segments->setFrame(Rect(0, 0, 90, 30));
    item->setRightBarButtonItem(BarButtonItem::withCustomView(segments));
    EXPECT_EQ(bar->subviews(), (std::vector<std::shared_ptr<View>>{titleView, segments}));
    EXPECT_EQ(segments->frame(), Rect(225, 7, 90, 30));
    // Centred on the bar it would reach under the segments: it is centred in the room left of them.
    EXPECT_EQ(titleView->frame(), Rect(12.5, 0, 200, 44));

    bar->pushItem(NavigationItem::create("Next"));
    EXPECT_TRUE(bar->subviews().empty());
    bar->popItem();
    EXPECT_EQ(bar->subviews().size(), 2u);
}

// A title view wider than the bar (a two-line label 480 wide) is narrowed to the room beside the back
// button, which keeps its title while the label's text fits beside it, and gives it up when it does not.
TEST(BarsTest, ATitleViewFitsBesideTheBackButton) {
    struct Case {
        const char* back;
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"New wallpapers", "Wallpaper Details\n(2/60)", "New wallpapers"},
                          Case{"New wallpapers", "Wallpaper Details of the week\n(2/60)", "Back"}}) {
        auto bar = NavigationBar::create();
        bar->pushItem(NavigationItem::create(c.back));
        auto item = NavigationItem::create("");
        auto label = Label::create(Rect(0, 0, 480, 44), c.text);
        label->setNumberOfLines(2);
        label->setFont(Font::boldSystemFont(14));
        item->setTitleView(label);
        bar->pushItem(item);
        const NavigationBar::Row row = bar->row();
        EXPECT_EQ(row.back, c.shown) << c.text;
        EXPECT_GE(label->frame().minX(), row.left) << c.text;
        EXPECT_LE(label->frame().maxX(), 320) << c.text;
        EXPECT_EQ(label->shownText(), c.text);  // the whole text still shows
        bar->layoutSubviews();                  // a second layout keeps the width it was given
        EXPECT_EQ(label->frame(), Rect(row.title.x(), 0, row.title.width(), 44)) << c.text;
    }
}

// The bar narrows a title view to its room and widens it again as the room grows, up to the width
// the view asks for; a size its owner gives it later is the new ask, which the bar keeps.
TEST(BarsTest, ATitleViewResizedByItsOwnerKeepsItsNewSize) {
    auto bar = NavigationBar::create();
    auto item = NavigationItem::create("");
    auto label = Label::create(Rect(0, 0, 480, 44), "Wallpaper Details\n(2/60)");
    label->setNumberOfLines(2);
    item->setTitleView(label);
    bar->pushItem(item);
    EXPECT_EQ(label->frame(), Rect(8, 0, 304, 44));
    bar->setFrame(Rect(0, 0, 568, 44));
    EXPECT_EQ(label->frame(), Rect(44, 0, 480, 44));
    bar->setFrame(Rect(0, 0, 320, 44));

    label->setFrame(Rect(0, 0, 150, 40));
    bar->layoutSubviews();
    EXPECT_EQ(label->frame(), Rect(85, 2, 150, 40));
    bar->setFrame(Rect(0, 0, 568, 44));
    EXPECT_EQ(label->frame(), Rect(209, 2, 150, 40));
}

TEST(BarsTest, TabBarTellsTheDelegateOfTapsOnEnabledItems) {
    auto screen = std::make_shared<Screen>();
    auto bar = TabBar::create();
    bar->setDelegate(screen);
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (int i = 0; i < 5; ++i) items.push_back(TabBarItem::create("Tab" + std::to_string(i), nullptr, i * 10));
    bar->setItems(items);
    bar->setSelectedItem(items[0]);  // in code: no one is told
    EXPECT_TRUE(screen->selected.empty());
    items[3]->setBadgeValue("2");
    items[4]->setEnabled(false);

    EXPECT_TRUE(bar->select(3));
    EXPECT_FALSE(bar->select(4));
    EXPECT_FALSE(bar->select(5));
    EXPECT_EQ(screen->selected, (std::vector<std::pair<int, int>>{{3, 30}}));

    Dict shown;
    bar->describe(shown);
    EXPECT_EQ(shown["selected"].intValue(), 3);
    EXPECT_EQ(shown["items"][3]["badge"].stringValue(), "2");
    EXPECT_FALSE(shown["items"][0].asDict()->contains("badge"));
    items[3]->setBadgeValue(std::nullopt);
    EXPECT_FALSE(items[3]->badgeValue());

    bar->setItems({items[1]});
    EXPECT_EQ(bar->selectedItem(), nullptr);  // the selected item left the bar
}

}  // namespace
