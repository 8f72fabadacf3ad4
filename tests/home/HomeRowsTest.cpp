/*
 * Checks that each home-screen menu row and slot view is laid out as its kind expects, and that
 * filling a row from a parsed service reply sets its labels, tags, id lists and tap actions. The
 * layout tests compare built cells against the RowKind and SlotKind tables. The fill tests pass a
 * reply envelope to a TVLTop data object's setData, take a menu from it, and hand that menu to the
 * cell's setter. Taps go through driver::tap and are read back from the shared recording target's
 * taps list. The helpers pictureOf, buttonOf and strip find the views to compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureFixture.h"
#include "RecordingRowTarget.h"
#include "core/TVLTopData.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "core/UVTopMenu.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "foundation/Bundle.h"
#include "home/CPI_IconButtonView.h"
#include "home/HomaImageRankingCell.h"
#include "home/IconButtonView.h"
#include "home/StampButtonView.h"
#include "home/TopIconDetailCell.h"
#include "home/TopIconRankingDetailCell.h"
#include "home/TopMenuPlainView.h"
#include "home/TopSPIDetailCell.h"
#include "home/TopStampDetailCell.h"
#include "home/TopStampRankingCell.h"
#include "home/TopUserDetailViewCell.h"
#include "home/TopWallPaperDetailCell.h"
#include "home/TopWallPaperRankingCell.h"
#include "home/UserButtonView.h"
#include "home/WallPaperButtonView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace {

namespace driver = kit::driver;
using hometest::RecordingRowTarget;

// Wraps a result dictionary in the smallest envelope these tests give setData: a status of 1 plus
// the result.
kit::Value reply(kit::Dict result) { return kit::Dict{{"status", 1}, {"result", std::move(result)}}; }

// `count` items named "item <i>", with ids 100 + i (every other one as text, as the service may
// send them) and no picture address.
kit::Array items(int count) {
    kit::Array list;
    for (int i = 0; i < count; ++i) {
        // Odd indices get a text id and even ones a number, so i = 2 gives 102 and i = 3 gives
        // "103". The id-list test checks both forms at those two positions.
        kit::Value id = i % 2 ? kit::Value(std::to_string(100 + i)) : kit::Value(100 + i);
        // Each item gets user_id 500 + i and an empty image, so no picture is set from the item.
        list.push_back(kit::Dict{{"id", id}, {"name", "item " + std::to_string(i)}, {"image", ""}, {"user_id", 500 + i}});
    }
    return list;
}

// Users get ids 700 + i, so user 1 has id 701, which is the tag the users-row test expects when it
// taps slot 1.
kit::Array users(int count) {
    kit::Array list;
    for (int i = 0; i < count; ++i)
        list.push_back(kit::Dict{{"id", 700 + i}, {"name", "user " + std::to_string(i)}, {"image", ""}});
    return list;
}

// The name of the picture a view shows: an image view's image or a button's background.
std::string pictureOf(const kit::View& view) {
    // Returns an empty string when the view has no image or is neither an image view nor a button,
    // so comparing with "" covers both cases.
    std::shared_ptr<const kit::Image> image;
    if (auto* imageView = dynamic_cast<const kit::ImageView*>(&view)) image = imageView->image();
    if (auto* button = dynamic_cast<const kit::Button*>(&view)) image = button->backgroundImage();
    return image ? image->displayName() : "";
}

// Returns the first direct subview of the slot that is a Button, or null when there is none.
std::shared_ptr<kit::Button> buttonOf(const kit::View& slot) {
    for (const auto& view : slot.subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) return button;
    return nullptr;
}

// Finds the cell's first ScrollView and returns its first subview, the container that holds the
// ten slots. at(0) throws std::out_of_range if the scroll view is empty. Returns null if the cell
// has no scroll view.
std::shared_ptr<kit::View> strip(kit::View& cell) {
    for (const auto& view : cell.subviews())
        if (auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(view)) return scroll->subviews().at(0);
    return nullptr;
}

// One of the nine menu rows and how it is built.
struct RowKind {
    std::string name;
    std::function<std::shared_ptr<kit::TableViewCell>()> make;
    // Picture name expected on the strip's background view, which is the cell's first subview.
    std::string stripBack;
    // Height shared by the strip background, the scroll view frame and the scroll content size.
    double height;
    // Content width of the scroll view, for example 690 for the icon rows, which is wider than the
    // 320-wide frame so the strip scrolls.
    double width;
    // Frame of slot 0. Later slots keep its size and y and move right by step each.
    kit::Rect firstSlot;
    // Horizontal distance between slot origins. In the icon rows, slot 9 sits at x = 15 + 68 * 9 =
    // 627.
    double step;
    // Picture expected on the arrow view, the cell's third subview.
    std::string arrow;
    std::string badgePrefix;  // "" for none
    kit::Point badgeCentre;   // relative to (slot width / 2, 0)
    // Whether the row has the all button tagged 16. With it the cell has six subviews, without it
    // five.
    bool allButton;
};

// Builds a factory that creates the cell type with the reuse name "ROW", so the table can hold
// every row type in one std::function type.
template <class Cell>
std::function<std::shared_ptr<kit::TableViewCell>()> maker() {
    return [] { return Cell::create("ROW"); };
}

// A function-local static, built once on the first call and shared by every test that reads it.
const std::vector<RowKind>& rowKinds() {
    static const std::vector<RowKind> all = {
        {"TopIconDetailCell", maker<TopIconDetailCell>(), "icon_list_back.png", 94, 690, {15, 13, 57, 72}, 68,
         "top_list_allow.png", "", {}, true},
        {"TopIconRankingDetailCell", maker<TopIconRankingDetailCell>(), "icon_list_back.png", 94, 690,
         {15, 13, 57, 72}, 68, "top_list_allow.png", "frame_", {-1, 22}, true},
        {"TopSPIDetailCell", maker<TopSPIDetailCell>(), "icon_list_back.png", 94, 690, {15, 13, 57, 72}, 68,
         "top_list_allow.png", "", {}, true},
        {"TopWallPaperDetailCell", maker<TopWallPaperDetailCell>(), "icon_list_back.png", 132, 760, {8, 13, 68, 110},
         75, "wp_top_list_allow.png", "", {}, true},
        {"TopWallPaperRankingCell", maker<TopWallPaperRankingCell>(), "icon_list_back.png", 132, 760,
         {8, 13, 68, 110}, 75, "wp_top_list_allow.png", "wp_frame_", {-5, 35}, true},
        {"HomaImageRankingCell", maker<HomaImageRankingCell>(), "icon_list_back.png", 132, 760, {8, 13, 68, 110}, 75,
         "top_list_allow.png", "", {}, false},
        {"TopStampDetailCell", maker<TopStampDetailCell>(), "icon_list_back.png", 115, 870, {15, 13, 80, 95}, 85,
         "st_top_list_allow.png", "", {}, true},
        {"TopStampRankingCell", maker<TopStampRankingCell>(), "icon_list_back.png", 115, 870, {15, 13, 80, 95}, 85,
         "st_top_list_allow.png", "frame_", {-10, 22}, true},
        {"TopUserDetailViewCell", maker<TopUserDetailViewCell>(), "top_userlist_back.png", 94, 700, {15, 14, 57, 72},
         68, "top_list_allow.png", "frame_user_", {0, 24}, true},
    };
    return all;
}

// gtest builds a new fixture for each test, so each test starts with an empty recording target.
class HomeRowsTest : public coretest::PictureTest {
protected:
    std::shared_ptr<RecordingRowTarget> screen = std::make_shared<RecordingRowTarget>();
};

TEST_F(HomeRowsTest, RowsAreBuiltAsTheirKindWants) {
    for (const auto& kind : rowKinds()) {
        SCOPED_TRACE(kind.name);
        const auto cell = kind.make();
        const auto& views = cell->subviews();
        // The all button, when present, sits between the arrow and the scroll view, which shifts
        // the later indices by one.
        ASSERT_EQ(views.size(), kind.allButton ? 6u : 5u);
        EXPECT_EQ(pictureOf(*views[0]), kind.stripBack);
        // The strip starts at y 38, two points inside the 40-high bar above it.
        EXPECT_EQ(views[0]->frame(), kit::Rect(0, 38, 320, kind.height));
        EXPECT_EQ(pictureOf(*views[1]), "top_menu_bar.png");
        EXPECT_EQ(views[1]->frame(), kit::Rect(0, 0, 320, 40));
        EXPECT_EQ(pictureOf(*views[2]), kind.arrow);
        EXPECT_EQ(views[2]->frame(), kit::Rect(6, 10, 21, 21));
        if (kind.allButton) {
            // The view at index 3 must be the very object that viewWithTag(16) returns, which ties
            // the layout to the tag that taps report.
            EXPECT_EQ(views[3], std::dynamic_pointer_cast<kit::View>(cell->viewWithTag(16)));
            EXPECT_EQ(pictureOf(*views[3]), "top_to_all.png");
            EXPECT_EQ(views[3]->frame(), kit::Rect(275, 3, 44, 33));
        }
        // The scroll view is always second to last and the title label last, whatever the subview
        // count, so both are found from the end.
        const auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(views[views.size() - 2]);
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->frame(), kit::Rect(0, 38, 320, kind.height));
        // The content is as tall as the frame, so the strip scrolls only sideways.
        EXPECT_EQ(scroll->contentSize(), (kit::Size{kind.width, kind.height}));
        EXPECT_FALSE(scroll->isPagingEnabled());

        const auto title = std::dynamic_pointer_cast<kit::Label>(views.back());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->frame(), kit::Rect(32, 10, 205, 21));
        EXPECT_EQ(title->font(), kit::Font::boldSystemFont(17));
        EXPECT_EQ(title->textColor(), kit::Color::white());
        EXPECT_EQ(title->backgroundColor(), kit::Color::clear());
        EXPECT_EQ(cell->contentView()->subviews().size(), 0u);  // nothing a screen would clear

        const auto slots = strip(*cell);
        // Every row kind has exactly ten slots, even when a menu has fewer items.
        ASSERT_EQ(slots->subviews().size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const auto& slot = slots->subviews()[static_cast<std::size_t>(i)];
            kit::Rect frame = kind.firstSlot;
            // For example, wallpaper slot 2 is at x = 8 + 75 * 2 = 158 with width 68 and height
            // 110.
            frame.origin.x += kind.step * i;
            EXPECT_EQ(slot->frame(), frame);
            // Slot tags run from 32 to 41 in strip order.
            EXPECT_EQ(slot->tag(), 32 + i);
            if (kind.badgePrefix.empty()) continue;
            // Badge names count from 1, so slot 0 of a ranking row shows "frame_1.png" and slot 9
            // shows "frame_10.png".
            const std::string badgeName = kind.badgePrefix + std::to_string(i + 1) + ".png";
            const auto badge = slot->subviews().back();
            EXPECT_EQ(pictureOf(*badge), badgeName);
            // For icon-ranking slots 57 wide, the badge centre is (28.5 - 1, 22) = (27.5, 22).
            EXPECT_EQ(badge->center(), (kit::Point{frame.width() / 2 + kind.badgeCentre.x, kind.badgeCentre.y}));
        }
    }
}

// One slot view: what it holds, bottom to top (a picture name, "button" or "label"), and where.
struct SlotPart {
    std::string what;
    kit::Rect frame;
};

// A slot view type, a factory that builds it at its usual size, its expected subviews in order,
// and the colour its label must use.
struct SlotKind {
    std::string name;
    std::function<std::shared_ptr<kit::View>()> make;
    std::vector<SlotPart> parts;
    kit::Color labelColor;
};

// Buttons and labels are checked before pictures, so a button is reported as "button" even if it
// has a background image.
std::string whatIs(const kit::View& view) {
    if (dynamic_cast<const kit::Button*>(&view)) return "button";
    if (dynamic_cast<const kit::Label*>(&view)) return "label";
    return pictureOf(view);
}

TEST_F(HomeRowsTest, SlotsAreBuiltAsTheirKindWants) {
    // Every item slot uses this label colour; only the user slot uses black.
    const kit::Color itemColour = kit::Color::rgb255(113, 23, 86);
    const std::vector<SlotKind> kinds = {
        {"IconButtonView", [] { return IconButtonView::create({0, 0, 57, 72}); },
         {{"icon_shadow.png", {1, 47, 53, 24}}, {"icon_back_image.png", {0, 0, 57, 57}}, {"button", {1, 1, 52, 52}},
          {"label", {0, 49, 52, 25}}},
         itemColour},
        {"CPI_IconButtonView", [] { return CPI_IconButtonView::create({0, 0, 57, 72}); },
         {{"icon_shadow.png", {1, 47, 53, 24}}, {"icon_back_image.png", {0, 0, 57, 57}}, {"button", {1, 1, 52, 52}},
          {"label", {0, 49, 52, 25}}, {"top_appli_dl_mark.png", {27, 0, 30, 30}}},
         itemColour},
        {"WallPaperButtonView", [] { return WallPaperButtonView::create({0, 0, 68, 110}); },
         {{"wp_back.png", {0, 0, 70, 102}}, {"button", {1, 1, 64, 96}}, {"label", {5, 98, 52, 25}}},
         itemColour},
        {"StampButtonView", [] { return StampButtonView::create({0, 0, 80, 95}); },
         {{"icon_shadow.png", {1, 68, 75, 24}}, {"mypage_stamp_noimage.png", {1, 1, 75, 75}},
          {"button", {1, 1, 75, 75}}, {"label", {-2, 50, 75, 75}}},
         itemColour},
        {"UserButtonView", [] { return UserButtonView::create({0, 0, 57, 72}); },
         {{"user_back.png", {0, 0, 58, 58}}, {"button", {5, 5, 48, 48}}, {"label", {2, 53, 55, 25}}},
         kit::Color::black()},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto slot = kind.make();
        // The count must match exactly, so an extra subview such as an unexpected badge fails the
        // test.
        ASSERT_EQ(slot->subviews().size(), kind.parts.size());
        for (std::size_t i = 0; i < kind.parts.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& view = *slot->subviews()[i];
            EXPECT_EQ(whatIs(view), kind.parts[i].what);
            EXPECT_EQ(view.frame(), kind.parts[i].frame);
            if (auto* label = dynamic_cast<const kit::Label*>(&view)) {
                EXPECT_EQ(label->font(), kit::Font::boldSystemFont(9));
                EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
                EXPECT_EQ(label->textColor(), kind.labelColor);
                EXPECT_EQ(label->backgroundColor(), kit::Color::clear());
            }
            if (auto* button = dynamic_cast<const kit::Button*>(&view)) {
                // Newly built slot buttons have no background picture until a fill sets one.
                EXPECT_FALSE(button->backgroundImage());
            }
        }
    }
    // The download mark starts hidden and is shown only by a fill whose item asks for it.
    EXPECT_TRUE(CPI_IconButtonView::create({0, 0, 57, 72})->DLMark()->isHidden());
}

TEST_F(HomeRowsTest, AnItemRowShowsTheFirstTenItemsWithTheRowsIdList) {
    auto icons = std::make_shared<TVLTopData>();
    // Eleven items go under "new", one more than a row has slots, and are read back through
    // freshIconData.
    icons->setData(reply({{"new", items(11)}}));
    const auto cell = TopIconDetailCell::create("normal_cell, 2");
    show(cell);
    // The row is given the full id list from the same data object, with tag 0 for the all button.
    cell->setUVTopMenuWithArray(icons->freshIconData(), screenStore, screen,
                                &HomeRowTarget::ClickCellButton_NewIconList, 0, icons->freshIconData()->id_arrays());

    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& slot = cell->slot(i);
        EXPECT_EQ(slot->iconLabels()->text(), "item " + std::to_string(i));
        // Each slot button's tag is its index, which is what a tap reports.
        EXPECT_EQ(slot->iconButton()->tag(), static_cast<int>(i));
        EXPECT_EQ(slot->iconButton()->id_array(), icons->freshIconData()->id_arrays());
        // Item buttons are rounded with radius 10 and clip to those corners.
        EXPECT_EQ(slot->iconButton()->layer().cornerRadius, 10);
        EXPECT_TRUE(slot->iconButton()->layer().masksToBounds);
    }
    // 370 is the content width of 690 minus the 320-wide view, so slots 5 to 9 are in view.
    cell->scrollView()->setContentOffset({370, 0});  // the end of the strip
    EXPECT_TRUE(driver::find(driver::byText("item 9")));
    // The eleventh item is never shown because only ten slots exist.
    EXPECT_FALSE(driver::find(driver::byText("item 10")));

    ASSERT_TRUE(driver::tap(cell->slot(9)->iconButton()));
    // Scrolls back to the start so slot 2 is in the visible part of the strip before it is tapped.
    cell->scrollView()->setContentOffset({0, 0});
    ASSERT_TRUE(driver::tap(cell->slot(2)->iconButton()));
    ASSERT_EQ(screen->taps.size(), 2u);
    EXPECT_EQ(screen->taps[0].tag, 9);
    EXPECT_EQ(screen->taps[1].action, "ToSetPage");
    EXPECT_EQ(screen->taps[1].tag, 2);
    ASSERT_TRUE(screen->taps[1].ids);
    // The tap carries the whole list of 11 ids, including the item with no slot, not just the
    // shown ten.
    EXPECT_EQ(screen->taps[1].ids->size(), 11u);
    EXPECT_EQ(screen->taps[1].ids->at(2), kit::Value(102));
    // Ids keep the form the reply gave them: 102 as a number and "103" as text.
    EXPECT_EQ(screen->taps[1].ids->at(3), kit::Value("103"));
}

TEST_F(HomeRowsTest, ThePlainMenuViewsShowFiveIconsUnderABarOfTheirWidth) {
    auto icons = std::make_shared<TVLTopData>();
    icons->setData(reply({{"new", items(7)}}));
    // Both plain views are made 330 wide, and the bar and all button follow that width.
    const std::vector<std::shared_ptr<TopMenuPlainView>> views = {TopIconDetailView::create({0, 0, 330, 130}),
                                                                  TopUserDetailView::create({0, 0, 330, 130})};
    for (const auto& view : views) {
        SCOPED_TRACE(view == views[0] ? "icons" : "users");
        show(view);
        EXPECT_EQ(pictureOf(*view->subviews()[0]), "top_menu_bar.png");
        EXPECT_EQ(view->subviews()[0]->frame(), kit::Rect(0, 0, 330, 40));
        EXPECT_EQ(pictureOf(*view->subviews()[1]), "top_list_allow.png");
        EXPECT_EQ(view->allButton()->frame(), kit::Rect(285, 3, 44, 33));
        // Five slots 62 apart, for example slot 4 at x = 9 + 62 * 4 = 257.
        for (std::size_t i = 0; i < TopMenuPlainView::kSlots; ++i) {
            EXPECT_EQ(view->slot(i)->frame(), kit::Rect(9 + 62.0 * static_cast<double>(i), 53, 57, 72));
            EXPECT_EQ(view->slot(i)->tag(), 32 + static_cast<int>(i));
        }

        // The recording target is shared by both views, so the earlier taps are cleared before
        // each one.
        screen->taps.clear();
        // This overload takes no store, so slots use the view's own imageStore. Tag 4 goes to the
        // all button, whose tap reports it.
        view->setUVTopMenu(icons->freshIconData(), screen, &HomeRowTarget::ClickCellButton_NewIconList, 4);
        EXPECT_EQ(view->slot(4)->iconLabels()->text(), "item 4");
        EXPECT_EQ(view->slot(4)->mainImageStore(), view->imageStore());  // the view's own store
        // Only five slots exist, so item 5 of the seven is never shown.
        EXPECT_FALSE(driver::find(driver::byText("item 5")));
        ASSERT_TRUE(driver::tap(view->allButton()));
        ASSERT_TRUE(driver::tap(view->slot(1)->iconButton()));
        ASSERT_EQ(screen->taps.size(), 2u);
        EXPECT_EQ(screen->taps[0].action, "ClickCellButton_NewIconList");
        EXPECT_EQ(screen->taps[0].tag, 4);
        EXPECT_EQ(screen->taps[1].action, "ToSetPage");
        EXPECT_EQ(screen->taps[1].tag, 1);

        // The overload with a store hands screenStore to the slots and retags the all button with
        // 2.
        view->setUVTopMenu(icons->freshIconData(), screenStore, screen, &HomeRowTarget::ClickCellButton_Attention, 2);
        EXPECT_EQ(view->slot(0)->mainImageStore(), screenStore);
        EXPECT_EQ(view->allButton()->tag(), 2);
        // Removed so the next view's text and tap lookups find only that view.
        view->removeFromSuperview();
    }
}

TEST_F(HomeRowsTest, SlotsPastTheLastItemKeepWhatTheyShowed) {
    auto icons = std::make_shared<TVLTopData>();
    const auto cell = TopIconRankingDetailCell::create("normal_cell, 4");
    // Seven ranking items, read through popularIconData, fill slots 0 to 6.
    icons->setData(reply({{"ranking", items(7)}}));
    cell->setUVTopMenuWithArray(icons->popularIconData(), screenStore, screen, &HomeRowTarget::ClickCellButton_DLRanking,
                                0, icons->popularIconData()->id_arrays());
    EXPECT_EQ(cell->slot(6)->iconLabels()->text(), "item 6");
    for (std::size_t i = 7; i < 10; ++i) {  // a new row: the frame and an empty button
        EXPECT_EQ(cell->slot(i)->iconLabels()->text(), "");
        EXPECT_FALSE(cell->slot(i)->iconButton()->backgroundImage());
        EXPECT_FALSE(cell->slot(i)->iconButton()->hasActions(kit::ControlEventTouchUpInside));
    }
    EXPECT_EQ(pictureOf(*cell->slot(9)->subviews().back()), "frame_10.png");  // badges number every slot

    // The id list of the seven-item fill, kept to check that untouched slots still hold it.
    const auto shown = icons->popularIconData()->id_arrays();
    // A one-item reply with no image or user_id rewrites only slot 0.
    icons->setData(reply({{"ranking", kit::Array{kit::Dict{{"id", 9}, {"name", "only"}}}}}));
    cell->setUVTopMenuWithArray(icons->popularIconData(), screenStore, screen, &HomeRowTarget::ClickCellButton_DLRanking,
                                0, icons->popularIconData()->id_arrays());
    EXPECT_EQ(cell->slot(0)->iconLabels()->text(), "only");
    // Slot 1 was not rewritten, so it keeps its old label and the earlier id list.
    EXPECT_EQ(cell->slot(1)->iconLabels()->text(), "item 1");
    EXPECT_EQ(cell->slot(1)->iconButton()->id_array(), shown);

    icons->setData(reply({}));  // an empty menu changes no slot
    cell->setUVTopMenuWithArray(icons->popularIconData(), screenStore, screen, &HomeRowTarget::ClickCellButton_DLRanking,
                                0, icons->popularIconData()->id_arrays());
    EXPECT_EQ(cell->slot(0)->iconLabels()->text(), "only");
}

// A row filled by its kind's setter, which should make its items send `action` carrying the ids.
struct ItemRow {
    std::string name;
    std::function<std::shared_ptr<kit::TableViewCell>(const std::shared_ptr<ImageStore>&,
                                                      const std::shared_ptr<HomeRowTarget>&)>
        fill;
    std::string action;
    // Whether the setter was given the menu's id list, and so whether taps must carry ids.
    bool carriesIds;
};

// Builds a data object of type Page whose reply has one attention menu (id 3, title "A") with four
// items under itemsKey. It takes that menu from attentionDataArray and fills a new cell with it,
// using the id-list setter when withIds is set.
template <class Cell, class Page>
std::function<std::shared_ptr<kit::TableViewCell>(const std::shared_ptr<ImageStore>&,
                                                  const std::shared_ptr<HomeRowTarget>&)>
rowOf(const char* itemsKey, bool withIds) {
    return [=](const std::shared_ptr<ImageStore>& store, const std::shared_ptr<HomeRowTarget>& target) {
        auto page = std::make_shared<Page>();
        page->setData(reply({{"attention", kit::Array{kit::Dict{{"attention", kit::Dict{{"id", 3}, {"title", "A"}}},
                                                                {itemsKey, items(4)}}}}}));
        const auto menu = page->attentionDataArray()->at(0);
        auto cell = Cell::create("ROW");
        if (withIds) {
            cell->setUVTopMenuWithArray(menu, store, target, &HomeRowTarget::ClickCellButton_Attention, 0,
                                        menu->id_arrays());
        } else {
            cell->setUVTopMenu(menu, store, target, &HomeRowTarget::ClickCellButton_Attention, 0);
        }
        return cell;
    };
}

TEST_F(HomeRowsTest, ItemsSendTheirKindsActionWithTheirPlace) {
    const std::vector<ItemRow> rows = {
        {"icons", rowOf<TopIconDetailCell, TVLTopData>("icons", true), "ToSetPage", true},
        {"icons, single", rowOf<TopIconDetailCell, TVLTopData>("icons", false), "ToSetPage", false},
        {"wallpapers", rowOf<TopWallPaperDetailCell, TVLTopWPData>("wps", true), "ToWPSetPage", true},
        {"wallpapers, single", rowOf<TopWallPaperRankingCell, TVLTopWPData>("wps", false), "ToWPSetPage", false},
        {"stamps", rowOf<TopStampRankingCell, TVLTopSTData>("sts", true), "ToSTSetPage", true},
        {"stamps, single", rowOf<TopStampDetailCell, TVLTopSTData>("sts", false), "ToSTSetPage", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        screen->taps.clear();
        const auto cell = row.fill(screenStore, screen);
        show(cell);
        // Taps the button of the third slot, so every kind must report tag 2.
        ASSERT_TRUE(driver::tap(buttonOf(*strip(*cell)->subviews()[2])));
        ASSERT_EQ(screen->taps.size(), 1u);
        EXPECT_EQ(screen->taps[0].action, row.action);
        EXPECT_EQ(screen->taps[0].tag, 2);
        if (row.carriesIds) {
            ASSERT_TRUE(screen->taps[0].ids);
            // Four ids, one for each item the attention menu was given.
            EXPECT_EQ(screen->taps[0].ids->size(), 4u);
        } else {
            EXPECT_FALSE(screen->taps[0].ids);
        }
        // Removed so the next row's tap does not reach this cell.
        cell->removeFromSuperview();
    }
}

// A row's all button, filled twice as a reused row is: the second fill's tag and action hold.
struct AllButtonRow {
    std::string name;
    std::function<std::shared_ptr<kit::TableViewCell>()> make;
    std::function<void(kit::TableViewCell&, const std::shared_ptr<ImageStore>&, const std::shared_ptr<HomeRowTarget>&,
                       HomeRowTarget::Action, int)>
        fill;
};

// The filler uses setUVTopMenuWithArray with a null id list only when withIds is set and the cell
// type has that six-argument setter, as the requires check decides at compile time. It returns
// after that call; in every other case it falls through to setUVTopMenu.
template <class Cell>
AllButtonRow allButtonRow(const std::string& name, bool withIds) {
    return {name, maker<Cell>(),
            [withIds](kit::TableViewCell& cell, const std::shared_ptr<ImageStore>& store,
                      const std::shared_ptr<HomeRowTarget>& target, HomeRowTarget::Action action, int tag) {
                auto& row = dynamic_cast<Cell&>(cell);
                // An empty menu, so only the all button's tag and action change.
                auto menu = std::make_shared<UVTopMenu>();
                if (withIds) {
                    if constexpr (requires { row.setUVTopMenuWithArray(menu, store, target, action, tag, nullptr); })
                        return row.setUVTopMenuWithArray(menu, store, target, action, tag, nullptr);
                }
                row.setUVTopMenu(menu, store, target, action, tag);
            }};
}

TEST_F(HomeRowsTest, TheAllButtonCarriesTheLastFillsTagAndAction) {
    const std::vector<AllButtonRow> rows = {
        allButtonRow<TopIconDetailCell>("icons", true),
        allButtonRow<TopIconRankingDetailCell>("icon ranking, single", false),
        allButtonRow<TopSPIDetailCell>("promoted apps", false),
        allButtonRow<TopWallPaperDetailCell>("wallpapers", true),
        allButtonRow<TopStampRankingCell>("stamp ranking", true),
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        screen->taps.clear();
        const auto cell = row.make();
        show(cell);
        // Filling twice copies what happens to a reused row. Only the second fill's tag 4 and
        // action must remain.
        row.fill(*cell, screenStore, screen, &HomeRowTarget::ClickCellButton_Attention, 3);
        row.fill(*cell, screenStore, screen, &HomeRowTarget::ClickCellButton_WP_Attention, 4);
        // The tag 4 view is the all button after the second fill. Exactly one tap must be
        // recorded, so the first fill's action must not also fire.
        ASSERT_TRUE(driver::tap(driver::byTag(4)));
        ASSERT_EQ(screen->taps.size(), 1u);
        EXPECT_EQ(screen->taps[0].action, "ClickCellButton_WP_Attention");
        EXPECT_EQ(screen->taps[0].tag, 4);
        cell->removeFromSuperview();
    }
}

TEST_F(HomeRowsTest, TheUsersRowHasItsOwnTitleAndShowsTenUsers) {
    auto icons = std::make_shared<TVLTopData>();
    icons->setData(reply({{"user", users(11)}}));
    const auto cell = TopUserDetailViewCell::create("UserCell");
    show(cell);
    // The title comes from the main bundle's localized string, not from a menu.
    EXPECT_EQ(cell->menuTitleLabel()->text(), kit::Bundle::main().localizedString("Popular users"));
    cell->setUVUserArray(icons->popularUserArray(), screen, screenStore);
    // A null list returns without changing the slots filled just before.
    cell->setUVUserArray(nullptr, screen, screenStore);  // no list changes no slot
    EXPECT_EQ(cell->slot(9)->iconLabels()->text(), "user 9");

    ASSERT_TRUE(driver::tap(cell->allButton()));
    ASSERT_TRUE(driver::tap(cell->slot(1)->iconButton()));
    ASSERT_EQ(screen->taps.size(), 2u);
    EXPECT_EQ(screen->taps[0].action, "ClickCellButton_UserRankIcon");
    // The all button reports its built-in tag 16, since this setter is given no tag.
    EXPECT_EQ(screen->taps[0].tag, 16);
    EXPECT_EQ(screen->taps[1].action, "ToUserPage");
    // A user button reports the user's id (701 for user 1), not its index.
    EXPECT_EQ(screen->taps[1].tag, 701);
    // User buttons are not rounded, unlike item buttons with radius 10.
    EXPECT_EQ(cell->slot(1)->iconButton()->layer().cornerRadius, 0);
}

TEST_F(HomeRowsTest, AHomeImageCarriesItsUsersIdAndNoName) {
    auto icons = std::make_shared<TVLTopData>();
    // Two home images, with the user id as text "44" in the first and as the number 45 in the
    // second.
    icons->setData(reply({{"home_image", kit::Array{kit::Dict{{"user_id", "44"}, {"image", ""}, {"id", 9}},
                                                    kit::Dict{{"user_id", 45}, {"image", ""}, {"id", 10}}}}}));
    const auto cell = HomaImageRankingCell::create("homeimage_cell, 6");
    show(cell);
    // A home-image row has no all button, matching allButton false in the row table.
    EXPECT_FALSE(cell->allButton());
    const auto ids = std::make_shared<std::vector<kit::Value>>(std::vector<kit::Value>{kit::Value(1), kit::Value(2)});
    cell->setUVTopHomeImageWithArray(icons->homeImageData(), screenStore, screen, 7, ids);

    // Home-image slots show no name, even though the slot has a label.
    EXPECT_EQ(cell->slot(1)->wallpaperLabels()->text(), "");
    ASSERT_TRUE(driver::tap(cell->slot(1)->wallpaperButton()));
    ASSERT_EQ(screen->taps.size(), 1u);
    EXPECT_EQ(screen->taps[0].action, "Push_HomeImage");
    // The tap reports the second image's user id, 45, as its tag.
    EXPECT_EQ(screen->taps[0].tag, 45);
    // The same shared id list given to the setter is passed on, compared here by pointer.
    EXPECT_EQ(screen->taps[0].ids, ids);
}

TEST_F(HomeRowsTest, APromotedAppShowsItsMarkAndHandsOverItsStoreFields) {
    auto icons = std::make_shared<TVLTopData>();
    // The first app has is_download "1" as text. The second has is_download 2 as a number and has
    // no click_url or campaign.
    icons->setData(reply({{"cpi", kit::Array{kit::Dict{{"target_id", "555"}, {"image", ""}, {"target_name", "App"},
                                                       {"is_download", "1"}, {"click_url", "https://apps.example/a"},
                                                       {"asp_campaign_id", "9"}},
                                             kit::Dict{{"target_id", "556"}, {"target_name", "Other"},
                                                       {"is_download", 2}}}}}));
    const auto cell = TopSPIDetailCell::create("CPICell");
    show(cell);
    cell->setUVTopMenu(icons->CPIData(), screenStore, screen, &HomeRowTarget::ClickCellButton_CPIList, 0);

    const auto& app = cell->slot(0);
    EXPECT_EQ(app->iconLabels()->text(), "App");
    // The mark shows only for the first app; the second app's mark stays hidden.
    EXPECT_FALSE(app->DLMark()->isHidden());
    EXPECT_EQ(app->DLMark()->frame(), kit::Rect(27, 0, 30, 30));
    EXPECT_TRUE(cell->slot(1)->DLMark()->isHidden());
    EXPECT_EQ(app->iconButton()->tag(), 0);  // the fill sets no tag
    EXPECT_EQ(app->iconButton()->layer().cornerRadius, 10);

    ASSERT_TRUE(driver::tap(app->iconButton()));
    ASSERT_EQ(screen->taps.size(), 1u);
    EXPECT_EQ(screen->taps[0].action, "ToAppStore");
    // The tap hands over the first app's target id, click URL and campaign id as given, and its
    // download flag read as 1.
    EXPECT_EQ(screen->taps[0].appstore_id, "555");
    EXPECT_EQ(screen->taps[0].appstore_url, "https://apps.example/a");
    EXPECT_EQ(screen->taps[0].campaign_id, "9");
    EXPECT_EQ(screen->taps[0].is_dl, 1);
}

}  // namespace
