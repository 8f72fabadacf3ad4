/*
 * Tests the row builders of UVBaseViewController for icons, wallpapers and stamps through one
 * typed suite. Kind<Record> binds each record type to its cell and item view types, to the plain
 * and ad builder member pointers, and to the expected empty-text key, reuse identifier, action,
 * row height and ad holder y. GridScreen is a table screen that asks the ad builder for ad rows
 * and the plain builder for the rest, and counts its rows the way the list screens do. Tests
 * either call a builder directly through build() or show the screen so the table builds, reuses
 * and scrolls rows. They then read each slot's button tag and count the black 320 x 50 holder
 * strips on a row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/IconButton.h"
#include "core/ui/IconListButtonView.h"
#include "core/ui/IconListDetailCell.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/STButton.h"
#include "core/ui/StampListButtonView.h"
#include "core/ui/StampListDetailCell.h"
#include "core/ui/UVBaseViewController.h"
#include "core/ui/WPButton.h"
#include "core/ui/WallpaperListButtonView.h"
#include "core/ui/WallpaperListDetailCell.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "foundation/Bundle.h"
#include "support/SandboxFixture.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {

// Declared only. Each record kind has a specialization below, and any other Record fails to
// compile.
template <class Record>
struct Kind;

template <>
struct Kind<UVIcon> {
    using Cell = IconListDetailCell;
    using ItemView = IconListButtonView;
    // The builder member pointers. The plain builder takes list, data flag, row and store; the ad
    // builder also takes the banner and the table.
    static constexpr auto plain = &UVBaseViewController::setIconListCell;
    static constexpr auto withAd = &UVBaseViewController::setIconListwithAdBannerCellwithTable;
    static constexpr const char* emptyKey = "The icon is yet to be registered.";
    static constexpr const char* reuseIdentifier = "Icon_List_Cell";
    static constexpr const char* action = "ToSetPage";
    static constexpr double rowHeight = 98;
    // The y at which adHolders looks for this kind's holder strip.
    static constexpr double holderY = 100;
    static std::shared_ptr<kit::Button> button(ItemView& view) { return view.iconButton(); }
};

template <>
struct Kind<UVWallpaper> {
    using Cell = WallpaperListDetailCell;
    using ItemView = WallpaperListButtonView;
    static constexpr auto plain = &UVBaseViewController::setWallpaperListCell;
    static constexpr auto withAd = &UVBaseViewController::setWallpaperListwithAdBannerCellwithTableView;
    static constexpr const char* emptyKey = "The wallpaper  is yet to be registered.";
    static constexpr const char* reuseIdentifier = "Wallpaper_List_Cell";
    static constexpr const char* action = "ToWPSetPage";
    static constexpr double rowHeight = 137;
    static constexpr double holderY = 137;
    static std::shared_ptr<kit::Button> button(ItemView& view) { return view.wallpaperButton(); }
};

template <>
struct Kind<UVStamp> {
    using Cell = StampListDetailCell;
    using ItemView = StampListButtonView;
    static constexpr auto plain = &UVBaseViewController::setStampListCell;
    static constexpr auto withAd = &UVBaseViewController::setStampListwithAdBannerCellwithTableView;
    static constexpr const char* emptyKey = "The Stamp  is yet to be registered.";
    static constexpr const char* reuseIdentifier = "Stamp_List_Cell";
    static constexpr const char* action = "ToSTSetPage";
    static constexpr double rowHeight = 103;
    static constexpr double holderY = 103;
    static std::shared_ptr<kit::Button> button(ItemView& view) { return view.stampButton(); }
};

// A list screen as the content lists use the builders: the ad builder with the banner on rows
// whose number modulo 9 is 2, 5 or 8 (50 points taller), the plain builder elsewhere.
template <class Record>
class GridScreen final : public UVBaseViewController,
                         public kit::TableViewDataSource,
                         public kit::TableViewDelegate {
public:
    // In C++ a negative row gives a negative remainder, so a row such as -1 is never an ad row.
    // Row 11 is one, because 11 % 9 is 2.
    static bool isAdRow(int row) { return row % 9 == 2 || row % 9 == 5 || row % 9 == 8; }

    void loadView() override {
        table = kit::TableView::create(kit::Rect(0, 0, 320, 548));
        table->setDataSource(weakSelf<kit::TableViewDataSource>());
        table->setDelegate(weakSelf<kit::TableViewDelegate>());
        setView(table);
    }
    // One row per four items, plus a load-more row when the count is a nonzero multiple of 4. An
    // empty or null list gives one row. So 4 items give 2 rows, 6 items (6 + 3) / 4 = 2 rows, and
    // 9 items 3 rows.
    int tableViewNumberOfRowsInSection(kit::TableView&, int) override {
        const int count = list ? static_cast<int>(list->size()) : 0;
        if (count == 0) return 1;
        return count % 4 == 0 ? count / 4 + 1 : (count + 3) / 4;
    }
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override {
        if (isAdRow(indexPath.row))
            return (this->*Kind<Record>::withAd)(list, isDataset, indexPath.row, store, banner, tableView);
        return (this->*Kind<Record>::plain)(list, isDataset, indexPath.row, store);
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) override {
        // Ad rows are 50 points taller: a wallpaper ad row is 137 + 50 = 187.
        return Kind<Record>::rowHeight + (isAdRow(indexPath.row) ? 50 : 0);
    }
    void ToSetPage(kit::Button& sender) override { taps.push_back("ToSetPage " + std::to_string(sender.tag())); }
    void ToWPSetPage(kit::Button& sender) override { taps.push_back("ToWPSetPage " + std::to_string(sender.tag())); }
    void ToSTSetPage(kit::Button& sender) override { taps.push_back("ToSTSetPage " + std::to_string(sender.tag())); }

    // May be null; the row count treats a null list like an empty one.
    UVRecordList<Record> list;
    bool isDataset = true;
    std::shared_ptr<ImageStore> store = ImageStore::initWithDelegate();
    // A single banner view is handed to every ad row, so it ends up in whichever holder took it
    // last.
    std::shared_ptr<kit::View> banner = kit::View::create(kit::Rect(0, 0, 320, 50));
    std::shared_ptr<kit::TableView> table;
    std::vector<std::string> taps;
};

// Records carry names only and no picture addresses.
template <class Record>
UVRecordList<Record> listOf(int count) {
    auto list = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<Record>();
        record->setName("item " + std::to_string(i));
        list->push_back(record);
    }
    return list;
}

// The strips of an ad row: black 320 x 50 views at the kind's height. A row carries one at most.
std::vector<std::shared_ptr<kit::View>> adHolders(kit::View& cell, double y) {
    std::vector<std::shared_ptr<kit::View>> holders;
    for (const auto& view : cell.subviews())
        if (view->frame() == kit::Rect(0, y, 320, 50) && view->backgroundColor() == kit::Color::black())
            holders.push_back(view);
    return holders;
}

// When more than one holder is found, the expectation fails but the first holder is still
// returned, so the test can go on.
std::shared_ptr<kit::View> adHolder(kit::View& cell, double y) {
    const auto holders = adHolders(cell, y);
    EXPECT_LE(holders.size(), 1u) << "holders piled up on one row";
    return holders.empty() ? nullptr : holders.front();
}

template <class Record>
class GridRowBuildersTest : public support::SandboxTest {
protected:
    using K = Kind<Record>;

    void SetUp() override {
        support::SandboxTest::SetUp();
        // Resets the application before each test and makes a fresh screen.
        kit::Application::shared().reset();
        screen = std::make_shared<GridScreen<Record>>();
    }
    void TearDown() override {
        // The window goes first, then the screen, both before the sandbox base tears down.
        window.reset();
        screen.reset();
        support::SandboxTest::TearDown();
    }

    // Sets the screen's list and makes it the root of a new key window, so its table is created
    // and can build rows.
    void show(int count) {
        screen->list = listOf<Record>(count);
        window = kit::Window::create(kit::Rect(0, 0, 320, 568));
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    // Calls the plain builder straight, outside any table. It uses a fresh list of count items,
    // not the screen's list.
    std::shared_ptr<kit::TableViewCell> build(int count, int row, bool isDataset = true) {
        return (screen.get()->*K::plain)(listOf<Record>(count), isDataset, row, screen->store);
    }
    // The tags of the shown buttons of a grid cell, slot by slot (-1 for a hidden slot).
    static std::vector<int> slotTags(kit::View& cell) {
        std::vector<int> tags;
        for (int slot = 0; slot < 4; ++slot) {
            auto view = std::dynamic_pointer_cast<typename K::ItemView>(cell.viewWithTag(4096 + slot));
            if (!view) return {};
            auto button = K::button(*view);
            const bool hidden = button->isHidden() || view->backImage()->isHidden();
            tags.push_back(hidden ? -1 : button->tag());
        }
        return tags;
    }

    std::shared_ptr<GridScreen<Record>> screen;
    std::shared_ptr<kit::Window> window;
};

using Kinds = ::testing::Types<UVIcon, UVWallpaper, UVStamp>;
TYPED_TEST_SUITE(GridRowBuildersTest, Kinds);

// Runs the same checks for an empty list and a null list. Both give the no-data row, which stays
// blank until the data flag is true and then shows the bundle's text for the kind's key.
TYPED_TEST(GridRowBuildersTest, AnEmptyListShowsItsTextOnlyOnceTheDataHasArrived) {
    using K = Kind<TypeParam>;
    kit::Bundle::main().addStrings("en", {{K::emptyKey, "Nothing here yet."}});
    for (const auto& list : {listOf<TypeParam>(0), UVRecordList<TypeParam>()}) {
        auto before = std::dynamic_pointer_cast<NoDataCell>((this->screen.get()->*K::plain)(list, false, 0, nullptr));
        ASSERT_TRUE(before);
        EXPECT_EQ(before->reuseIdentifier(), "NO_DATA_CELL");
        EXPECT_EQ(before->selectionStyle(), kit::TableViewCellSelectionStyle::None);
        EXPECT_EQ(before->textLabel()->text(), "");

        auto after = std::dynamic_pointer_cast<NoDataCell>((this->screen.get()->*K::plain)(list, true, 0, nullptr));
        ASSERT_TRUE(after);
        EXPECT_EQ(after->textLabel()->text(), "Nothing here yet.");
    }
}

// A grid row's tags are its item positions, row * 4 + slot. A row equal to count / 4 of a
// multiple-of-4 list is the load-more row: 4 items at row 1, or 8 at row 2. A row past a list of
// another length, or a negative row, is a grid with all four slots hidden.
TYPED_TEST(GridRowBuildersTest, RowsHoldFourItemsAndAFullListEndsWithTheLoadMoreRow) {
    using K = Kind<TypeParam>;
    struct Case {
        int count, row;
        std::vector<int> tags;  // empty: the load-more row
    };
    const Case cases[] = {
        {4, 0, {0, 1, 2, 3}},   {4, 1, {}},           {8, 2, {}},            {6, 1, {4, 5, -1, -1}},
        {6, 2, {-1, -1, -1, -1}},  // past the items of a list that is not a multiple of 4
        {1, 0, {0, -1, -1, -1}}, {9, 1, {4, 5, 6, 7}}, {8, -1, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " items, row " + std::to_string(c.row));
        auto cell = this->build(c.count, c.row);
        if (c.tags.empty()) {
            auto more = std::dynamic_pointer_cast<LoadMoreCell>(cell);
            ASSERT_TRUE(more);
            EXPECT_EQ(more->reuseIdentifier(), "NextCell");
            // The load-more row is returned with its spinner already turning and shown.
            EXPECT_TRUE(more->moreIndicator()->isAnimating());
            EXPECT_FALSE(more->moreIndicator()->isHidden());
            continue;
        }
        auto grid = std::dynamic_pointer_cast<typename K::Cell>(cell);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->reuseIdentifier(), "CELL");
        EXPECT_EQ(grid->selectionStyle(), kit::TableViewCellSelectionStyle::None);
        EXPECT_EQ(this->slotTags(*grid), c.tags);
        // The plain builder never adds a holder.
        EXPECT_EQ(adHolder(*grid, K::holderY), nullptr);
    }
}

// Rows 2, 5 and 8 of a 40-item list come from the ad builder. Each has one holder with a turning
// spinner at (160, 25), the centre of the 320 x 50 strip.
TYPED_TEST(GridRowBuildersTest, AdRowsCarryTheBannerInAHolderUnderTheItems) {
    using K = Kind<TypeParam>;
    this->show(40);
    for (int row : {2, 5, 8}) {
        this->screen->table->scrollToRowAtIndexPath({0, row}, kit::TableViewScrollPosition::Top, false);
        auto cell = std::dynamic_pointer_cast<typename K::Cell>(this->screen->table->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->reuseIdentifier(), K::reuseIdentifier);
        auto holder = adHolder(*cell, K::holderY);
        ASSERT_TRUE(holder) << row;
        bool turning = false;
        for (const auto& view : holder->subviews())
            if (auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicatorView>(view))
                turning = spinner->isAnimating() && spinner->center() == kit::Point{160, 25};
        EXPECT_TRUE(turning) << row;
    }

    // Calls the ad builder directly with its own table and banner: on row 5 the banner lands in
    // the holder.
    auto table = kit::TableView::create();
    auto banner = kit::View::create(kit::Rect(0, 0, 320, 50));
    auto row5 = (this->screen.get()->*K::withAd)(listOf<TypeParam>(40), true, 5, nullptr, banner, *table);
    EXPECT_EQ(banner->superview(), adHolder(*row5, K::holderY));
    // Off the ad rows an ad builder makes no holder.
    auto row3 = (this->screen.get()->*K::withAd)(listOf<TypeParam>(40), true, 3, nullptr, banner, *table);
    EXPECT_EQ(adHolder(*row3, K::holderY), nullptr);
    // Off an ad row the ad builder fills the row as usual: row 3 holds items 12 to 15.
    EXPECT_EQ(this->slotTags(*row3), (std::vector<int>{12, 13, 14, 15}));
}

// After the list grows from 11 to 12 items and the table reloads, row 2 must come back as the same
// cell. The slot that was hidden is shown again with item 11, and there are still four item views
// and one holder.
TYPED_TEST(GridRowBuildersTest, AReusedAdRowShowsItsNewItemsAgain) {
    using K = Kind<TypeParam>;
    this->show(11);  // row 2 holds items 8 to 10; its last slot is empty
    auto first = this->screen->table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(first);
    EXPECT_EQ(this->slotTags(*first), (std::vector<int>{8, 9, 10, -1}));

    this->screen->list = listOf<TypeParam>(12);
    this->screen->table->reloadData();
    auto again = this->screen->table->cellForRowAtIndexPath({0, 2});
    ASSERT_EQ(again, first);  // from the table's pool
    EXPECT_EQ(this->slotTags(*again), (std::vector<int>{8, 9, 10, 11}));
    int itemViews = 0;
    for (const auto& view : again->subviews()) itemViews += dynamic_cast<typename K::ItemView*>(view.get()) != nullptr;
    EXPECT_EQ(itemViews, 4);
    EXPECT_EQ(adHolders(*again, K::holderY).size(), 1u);
}

// 400 items give 100 grid rows plus the load-more row. Scrolling through them with cell reuse must
// leave one holder on each visible ad row and none on any other visible row.
TYPED_TEST(GridRowBuildersTest, ScrollingALongListLeavesOneHolderOnEachAdRowAndNoneElsewhere) {
    using K = Kind<TypeParam>;
    this->show(400);
    auto& table = *this->screen->table;
    for (int row = 0; row < 100; ++row) {
        table.scrollToRowAtIndexPath({0, row}, kit::TableViewScrollPosition::Top, false);
        const auto cells = table.visibleCells();
        const auto paths = table.indexPathsForVisibleRows();
        ASSERT_EQ(cells.size(), paths.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int shown = paths[i].row;
            EXPECT_EQ(adHolders(*cells[i], K::holderY).size(), GridScreen<TypeParam>::isAdRow(shown) ? 1u : 0u)
                << "row " << shown << " seen from row " << row;
        }
    }
}

// Row 5's third item is position 5 * 4 + 2 = 22, so the tap finds its button by tag and the screen
// records the kind's action with 22. Row 5 is an ad row.
TYPED_TEST(GridRowBuildersTest, ATapOnAnItemSendsTheKindsActionWithItsPosition) {
    using K = Kind<TypeParam>;
    this->show(30);
    this->screen->table->scrollToRowAtIndexPath({0, 5}, kit::TableViewScrollPosition::Top, false);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(22)));  // the third item of row 5
    EXPECT_EQ(this->screen->taps, (std::vector<std::string>{std::string(K::action) + " 22"}));
}

class WallpaperAdRowTest : public support::SandboxTest {};

// Without a table, the wallpaper ad builder returns a new cell on each call, with reuse identifier
// "CELL". The shared banner moves to the newest row 2 cell's holder, and row 3 gets no holder.
TEST_F(WallpaperAdRowTest, WithoutATableEveryRowIsANewCell) {
    auto screen = std::make_shared<GridScreen<UVWallpaper>>();
    auto list = listOf<UVWallpaper>(20);
    auto row2 = screen->setWallpaperListwithAdBannerCell(list, true, 2, nullptr, screen->banner);
    auto again = screen->setWallpaperListwithAdBannerCell(list, true, 2, nullptr, screen->banner);
    ASSERT_TRUE(std::dynamic_pointer_cast<WallpaperListDetailCell>(row2));
    EXPECT_NE(row2, again);
    EXPECT_EQ(row2->reuseIdentifier(), "CELL");
    EXPECT_TRUE(adHolder(*again, 137));
    EXPECT_EQ(screen->banner->superview(), adHolder(*again, 137));
    EXPECT_EQ(adHolder(*screen->setWallpaperListwithAdBannerCell(list, true, 3, nullptr, screen->banner), 137),
              nullptr);
}

}  // namespace
