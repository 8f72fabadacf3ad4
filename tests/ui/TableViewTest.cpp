/*
 * Drives a table view through a data source and delegate that record every row asked for,
 * displayed and selected. The tests check lazy loading, cell reuse, the layout of rows, headers
 * and footers, selection and scrolling. Most tests use a 320 by 100 table over one section of 100
 * rows at 44 points each, so at offset y the visible rows run from y / 44 rounded down to the last
 * row whose top lies above y + 100. Cells are counted as they are made, and weak pointers to them
 * show how many are still alive. The last tests check how a cell lays out its labels, backgrounds
 * and selection, and what it writes into its description.
 */
#include "ui/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace {

using kit::IndexPath;
using kit::Rect;
using kit::TableView;
using kit::TableViewCell;

// Counts prepareForReuse calls, so a test can tell a recycled cell from a new one.
struct CountingCell : TableViewCell {
    using TableViewCell::TableViewCell;
    int reuses = 0;
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++reuses;
    }
};

// A data source and delegate that logs what the table asks.
struct Rows : kit::TableViewDataSource, kit::TableViewDelegate {
    // One entry per section giving its row count; a test changes it and then calls reloadData.
    std::vector<int> rows{100};
    bool reuse = true;
    bool dequeues = true;  // a cell with an identifier may still be made anew for every row
    // Weak pointers to each cell made, so a test can count those still alive without keeping them
    // alive.
    std::vector<std::weak_ptr<TableViewCell>> made;
    std::function<double(IndexPath)> height;
    std::vector<IndexPath> asked;
    std::vector<IndexPath> displayed;
    std::vector<IndexPath> selected;
    std::function<std::optional<IndexPath>(IndexPath)> willSelect;
    // Runs at the start of each cell request, letting a test change the data in the middle of a
    // layout.
    std::function<void()> insideCellForRow;
    int created = 0;
    int heightsAsked = 0;

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rows.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override { return rows[section]; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath ip) override {
        asked.push_back(ip);
        if (insideCellForRow) insideCellForRow();
        // Dequeues only when both flags are set; a cell made without reuse gets an empty
        // identifier.
        auto cell = reuse && dequeues ? table.dequeueReusableCellWithIdentifier("Cell") : nullptr;
        if (!cell) {
            cell = std::make_shared<CountingCell>(kit::TableViewCellStyle::Default, reuse ? "Cell" : "");
            made.push_back(cell);
            ++created;
        }
        // Labels each cell section.row, so a test can check that a recycled cell shows its new
        // row.
        cell->textLabel()->setText(std::to_string(ip.section) + "." + std::to_string(ip.row));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(TableView& table, IndexPath ip) override {
        ++heightsAsked;
        // Without a height function every row takes the table's own row height, 44 in these tests.
        return height ? height(ip) : table.rowHeight();
    }
    void tableViewWillDisplayCell(TableView&, TableViewCell&, IndexPath ip) override { displayed.push_back(ip); }
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, IndexPath ip) override {
        // Without willSelect each tap selects its own row; the function can send the selection to
        // another row or refuse it.
        return willSelect ? willSelect(ip) : ip;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath ip) override { selected.push_back(ip); }
};

// Inclusive range of rows in one section, e.g. rowsOf(0, 10, 12) gives rows 10, 11 and 12.
std::vector<IndexPath> rowsOf(int section, int first, int last) {
    std::vector<IndexPath> out;
    for (int r = first; r <= last; ++r) out.push_back({section, r});
    return out;
}

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        table->setDataSource(rows);
        table->setDelegate(rows);
    }
    std::shared_ptr<TableView> table = TableView::create(Rect(0, 0, 320, 100));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, LoadsLazilyAndAsksOnlyForVisibleRows) {
    // Nothing is asked before the first query for visible rows, which triggers the load.
    EXPECT_TRUE(rows->asked.empty());
    EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 0, 2));  // 0-44, 44-88, 88-132 meet 0-100
    EXPECT_EQ(rows->asked, rowsOf(0, 0, 2));
    EXPECT_EQ(rows->displayed, rowsOf(0, 0, 2));
    // All 100 heights are asked to size the content, 100 * 44 = 4400, while only three cells are
    // made.
    EXPECT_EQ(rows->heightsAsked, 100);
    EXPECT_EQ(table->contentSize(), (kit::Size{320, 4400}));
    EXPECT_EQ(table->visibleCells()[1]->frame(), Rect(0, 44, 320, 44));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 50}), nullptr);
    EXPECT_EQ(table->subviews().size(), 3u);
}

TEST_F(TableViewTest, CellsThatScrollOutAreReusedAndWillDisplayFiresAsRowsComeIn) {
    const auto first = table->visibleCells();
    std::set<TableViewCell*> originals;
    for (const auto& cell : first) originals.insert(cell.get());

    // At 440 the viewport spans 440-540: row 10 at 440-484, row 11 at 484-528 and row 12 at
    // 528-572, so the first three cells go to the pool and come back for these rows.
    table->setContentOffset({0, 440});
    EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 10, 12));
    std::set<TableViewCell*> shown;
    for (const auto& cell : table->visibleCells()) shown.insert(cell.get());
    EXPECT_EQ(shown, originals);
    EXPECT_EQ(rows->created, 3);
    // The first visible cell was recycled once on the way from row 0 to row 10.
    EXPECT_EQ(std::static_pointer_cast<CountingCell>(table->visibleCells()[0])->reuses, 1);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 10})->textLabel()->text(), "0.10");

    rows->displayed.clear();
    table->setContentOffset({0, 450});  // the same rows stay in view
    // willDisplay fires only for rows that enter the view, not for rows that stay in it.
    EXPECT_TRUE(rows->displayed.empty());
    table->drag(60);  // 510-610: 11 to 13
    EXPECT_EQ(rows->displayed, rowsOf(0, 13, 13));
    EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 11, 13));

    rows->asked.clear();
    // Going back asks the data source again for rows 0 to 2, yet it is still served by the same
    // three cells.
    table->setContentOffset({0, 0});
    EXPECT_EQ(rows->asked, rowsOf(0, 0, 2));
    EXPECT_EQ(rows->created, 3);
}

// Rows of uneven heights (some of none) in three sections: at every offset the rows in view are
// exactly those whose frames meet the viewport, as a walk over all rows finds them.
TEST_F(TableViewTest, VisibleRowsAreThoseMeetingTheViewportWhateverTheHeights) {
    rows->rows = {40, 1, 60};
    // Heights run from 10 to 59, and every row whose index is 3 modulo 7 has zero height; the
    // one-row middle section adds section boundaries close together.
    rows->height = [](IndexPath ip) { return ip.row % 7 == 3 ? 0.0 : 10.0 + (ip.row * 13 + ip.section * 5) % 50; };
    table->reloadData();
    const double viewport = table->bounds().height();
    // Steps of 17 points cover the whole content, and at each offset the table's answer is
    // compared with a walk over every row's rect.
    for (double top = 0; top < table->contentSize().height; top += 17) {
        table->setContentOffset({0, top});
        std::vector<IndexPath> expected;
        for (int s = 0; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
                const Rect frame = table->rectForRowAtIndexPath({s, r});
                // A row counts when its frame overlaps the viewport with strict bounds, so a row
                // ending exactly at the top is not in view.
                if (frame.minY() < top + viewport && frame.maxY() > top) expected.push_back({s, r});
            }
        EXPECT_EQ(table->indexPathsForVisibleRows(), expected) << "offset " << top;
    }
}

TEST_F(TableViewTest, AReloadGivesEachRowTheCellItShowed) {
    table->setContentOffset({0, 440});
    // At 40 rows 0 to 3 show, and some of their cells come back from the pool filled at 440; the
    // test checks that the reload keeps each row on the cell it had.
    table->setContentOffset({0, 40});  // the pool holds cells too
    const auto before = table->visibleCells();
    table->reloadData();
    EXPECT_EQ(table->visibleCells(), before);
}

TEST_F(TableViewTest, CellsWithoutAnIdentifierAreNotReused) {
    rows->reuse = false;
    auto row0 = table->cellForRowAtIndexPath({0, 0});
    table->setContentOffset({0, 440});
    table->setContentOffset({0, 0});
    EXPECT_NE(table->cellForRowAtIndexPath({0, 0}), row0);
    // Nine cells: three at offset 0, three new ones at 440 and three more on the way back, none of
    // them reused.
    EXPECT_EQ(rows->created, 9);
    // An empty identifier never matches a pooled cell.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(""), nullptr);
}

// Scrolled over 1,000 rows and back, row by row: the cells alive stay those shown and a bounded
// pool, also when the data source never dequeues.
TEST_F(TableViewTest, ThePoolStaysBoundedWhateverTheDataSourceDoes) {
    for (const bool dequeues : {true, false}) {
        SCOPED_TRACE(dequeues ? "dequeues" : "never dequeues");
        rows->dequeues = dequeues;
        rows->made.clear();
        rows->rows = {1000};
        table->reloadData();
        // Steps of 40 up to the last offset, 44 * 1000 - 100 = 43900, and back again.
        for (double y = 0; y <= 44 * 1000 - 100; y += 40) table->setContentOffset({0, y});
        for (double y = 44 * 1000 - 100; y >= 0; y -= 40) table->setContentOffset({0, y});
        const auto alive = std::count_if(rows->made.begin(), rows->made.end(), [](const auto& c) { return !c.expired(); });
        const std::size_t shown = table->visibleCells().size();
        // Live cells may not exceed the visible ones plus four plus the table's spare count,
        // whether they came from the pool or were made anew each time; with dequeueing, even the
        // total made stays within that bound.
        EXPECT_LE(static_cast<std::size_t>(alive), shown + 4 + TableView::kSpareCells);
        if (dequeues) {
            EXPECT_LE(rows->made.size(), shown + 4 + TableView::kSpareCells);
        }
        // Row 1 still shows its own label after the trip, so a recycled cell was filled again.
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "0.1");
    }
}

// Section header with a view and one with a title; rows of 30, 40, 50...; table header and footer views.
struct Sections : Rows {
    std::shared_ptr<kit::View> headerView = kit::View::create();
    std::string tableViewTitleForHeaderInSection(TableView&, int section) override { return section == 1 ? "Second" : ""; }
    double tableViewHeightForHeaderInSection(TableView&, int section) override {
        return section == 0 ? 20 : kit::kTableViewAutomaticDimension;
    }
    double tableViewHeightForFooterInSection(TableView&, int section) override { return section == 0 ? 5 : 0; }
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(TableView&, int section) override {
        return section == 0 ? headerView : nullptr;
    }
};

TEST(TableViewLayoutTest, HeightsHeadersAndFootersMakeTheContentSize) {
    auto source = std::make_shared<Sections>();
    source->rows = {2, 3};
    source->height = [](IndexPath ip) { return 30.0 + 10 * ip.row; };
    auto table = TableView::create(Rect(0, 0, 320, 1000), kit::TableViewStyle::Grouped);
    table->setDataSource(source);
    table->setDelegate(source);
    table->setTableHeaderView(kit::View::create(Rect(0, 0, 100, 50)));
    table->setTableFooterView(kit::View::create(Rect(0, 0, 100, 40)));

    // 50 header | 20 section header | 30, 40 | 5 footer | 22 title | 30, 40, 50 | 40 footer view
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), Rect(0, 100, 320, 40));
    // Section 1 starts after 50 + 20 + 30 + 40 + 5 + 22 = 167, where 22 is the title header's
    // automatic height.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 167, 320, 30));
    // A three-row section has no row 3, so its rect is empty.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 3}), Rect());
    // 50 + 20 + 70 + 5 + 22 + 120 + 40 = 327, and the footer view sits at 327 - 40 = 287.
    EXPECT_EQ(table->contentSize().height, 327);
    EXPECT_EQ(table->tableHeaderView()->frame(), Rect(0, 0, 320, 50));
    EXPECT_EQ(table->tableFooterView()->frame(), Rect(0, 287, 320, 40));
    EXPECT_EQ(source->headerView->frame(), Rect(0, 50, 320, 20));
    EXPECT_EQ(source->headerView->superview(), table);
    std::shared_ptr<kit::Label> title;
    // The title header is found by type, as the only Label among the table's own subviews.
    for (const auto& view : table->subviews())
        if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) title = label;
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Second");
    EXPECT_EQ(title->frame(), Rect(0, 145, 320, 22));

    source->rows = {1};
    // Reloading with one section takes the second section's title label out of the table.
    table->reloadData();
    EXPECT_EQ(table->contentSize().height, 50 + 20 + 30 + 5 + 40);
    EXPECT_EQ(title->superview(), nullptr);
    EXPECT_EQ(table->numberOfSections(), 1);
}

TEST_F(TableViewTest, TapRowScrollsTheRowIntoViewAndSelectsIt) {
    EXPECT_TRUE(table->tapRow({0, 50}));
    // Row 50 spans 2200-2244 and lies outside 0-100, so the table scrolls only until the row's
    // bottom meets the viewport's bottom.
    EXPECT_EQ(table->contentOffset().y, 2244 - 100);
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 50}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 50}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 50})->isSelected());

    table->tapRow({0, 49});  // in view: no scroll; the other row loses the selection
    EXPECT_EQ(table->contentOffset().y, 2144);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 50})->isSelected());
    table->deselectRowAtIndexPath({0, 49}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 49})->isSelected());

    rows->willSelect = [](IndexPath ip) -> std::optional<IndexPath> {
        if (ip.row == 3) return std::nullopt;
        return IndexPath{0, ip.row + 1};
    };
    // willSelect returning nullopt refuses the tap, and returning another path selects that row
    // instead, so tapping 7 selects 8.
    EXPECT_FALSE(table->tapRow({0, 3}));
    EXPECT_TRUE(table->tapRow({0, 7}));
    EXPECT_EQ(rows->selected.back(), (IndexPath{0, 8}));
    // Row 100 is past the last row, and with selection off every tap is refused, which leaves 50,
    // 49 and 8 as the three selections.
    EXPECT_FALSE(table->tapRow({0, 100}));
    table->setAllowsSelection(false);
    EXPECT_FALSE(table->tapRow({0, 5}));
    EXPECT_EQ(rows->selected.size(), 3u);

    table->reloadData();
    // reloadData clears the selection.
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, ScrollToRowPlacesItAndStaysWithinTheContent) {
    struct Case {
        int row;
        kit::TableViewScrollPosition position;
        double offset;
    };
    using P = kit::TableViewScrollPosition;
    // Middle centres the row, 462 - 50 = 412; Bottom puts its end at 484, which gives 384; row
    // 99's top of 4356 is capped at 4400 - 100 = 4300; row 0 at the bottom would need -56 and
    // stays at 0.
    for (const Case& c : {Case{10, P::Top, 440}, Case{10, P::Middle, 440 + 22 - 50}, Case{10, P::Bottom, 484 - 100},
                          Case{99, P::Top, 4300}, Case{0, P::Bottom, 0}}) {
        table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << c.row;
        // The first visible row is the offset divided by 44 and rounded down, e.g. 412 / 44 gives
        // row 9 at 396-440.
        EXPECT_EQ(table->indexPathsForVisibleRows().front().row, static_cast<int>(c.offset / 44)) << c.row;
    }
}

TEST_F(TableViewTest, ReloadingRowsAsksOnlyForThoseInView) {
    table->visibleCells();
    rows->asked.clear();
    rows->height = [](IndexPath ip) { return ip.row == 1 ? 60.0 : 44.0; };
    // Row 60 is out of view, so only row 1 is asked for; its 60-point height adds 16 to the
    // content and pushes row 2 to 104, just past the viewport.
    table->reloadRowsAtIndexPaths({{0, 1}, {0, 60}});
    EXPECT_EQ(rows->asked, rowsOf(0, 1, 1));
    EXPECT_EQ(table->contentSize().height, 4416);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}), Rect(0, 104, 320, 44));

    rows->height = nullptr;  // row 2 moves back into view; the shown rows keep their cells
    // endUpdates reads the heights again: row 1 returns to 44, row 2 moves to 88-132 and comes
    // into view, so only row 2 is asked for a new cell.
    table->endUpdates();
    EXPECT_EQ(rows->asked, (std::vector<IndexPath>{{0, 1}, {0, 2}}));
    EXPECT_EQ(table->contentSize().height, 4400);
}

TEST_F(TableViewTest, ADataSourceThatReloadsFromInsideACallIsServedAfterwards) {
    int reloads = 0;
    // The first cell request cuts the data to one row and reloads from inside the call; the table
    // has to end up with that one row and one cell.
    rows->insideCellForRow = [&] {
        if (reloads++ == 0) {
            rows->rows = {1};
            table->reloadData();
        }
    };
    EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 0, 0));
    EXPECT_EQ(table->contentSize().height, 44);
    EXPECT_EQ(table->subviews().size(), 1u);
}

TEST(TableViewCellTest, StylesPartsAndSelection) {
    auto plain = TableViewCell::create(kit::TableViewCellStyle::Default, "A");
    // The Default style has no detail label, while Value1 has one; a disclosure indicator narrows
    // the content view to 300 of the cell's 320 points.
    EXPECT_EQ(plain->detailTextLabel(), nullptr);
    auto cell = TableViewCell::create(kit::TableViewCellStyle::Value1, "B");
    cell->textLabel()->setText("Name");
    cell->detailTextLabel()->setText("On");
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(cell->textLabel()->superview(), cell->contentView());
    EXPECT_EQ(cell->contentView()->frame(), Rect(0, 0, 300, 44));

    auto background = kit::View::create();
    auto selectedBackground = kit::View::create();
    cell->setSelectedBackgroundView(selectedBackground);
    // The background view goes behind all other subviews and fills the cell, while the selected
    // background stays hidden until the cell is selected.
    cell->setBackgroundView(background);
    EXPECT_EQ(cell->subviews().front(), background);
    EXPECT_EQ(background->frame(), Rect(0, 0, 320, 44));
    EXPECT_TRUE(selectedBackground->isHidden());
    cell->setSelected(true, false);
    EXPECT_FALSE(selectedBackground->isHidden());

    kit::Dict out;
    // describe writes the text, detail, accessory and selection into the dictionary.
    cell->describe(out);
    EXPECT_EQ(out["text"].stringValue(), "Name");
    EXPECT_EQ(out["detail"].stringValue(), "On");
    EXPECT_EQ(out["accessory"].stringValue(), "disclosureIndicator");
    EXPECT_TRUE(out["selected"].boolValue());

    // prepareForReuse clears the selection and hides the selected background again.
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
    EXPECT_TRUE(selectedBackground->isHidden());
}

// A value row's title keeps its width and its value has the rest: neither is cut while the row has room.
TEST(TableViewCellTest, AValueRowShowsTitleAndValueWholeWhenTheyFit) {
    struct Case {
        std::string title, value;
    };
    // Title and value pairs, some with empty values, each set into a 320-point row with a
    // disclosure indicator.
    for (const Case& c : {Case{"Change of email-address", ""}, Case{"Change of password", ""},
                          Case{"Tavelin", "demo@tavelin.test"}, Case{"Friends on Facebook", ""},
                          Case{"Tencent Weibo", "Not registered"}}) {
        auto cell = TableViewCell::create(kit::TableViewCellStyle::Value1, "V");
        cell->textLabel()->setText(c.title);
        cell->detailTextLabel()->setText(c.value);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setFrame(Rect(0, 0, 320, 44));  // a table places its rows after filling them
        EXPECT_EQ(cell->textLabel()->shownText(), c.title);
        EXPECT_EQ(cell->detailTextLabel()->shownText(), c.value) << c.title;
        kit::Dict out;
        cell->describe(out);
        // Missing shown and detailShown keys mean that neither label is cut.
        EXPECT_FALSE(out.contains("shown")) << c.title;
        EXPECT_FALSE(out.contains("detailShown")) << c.title;
        // The title ends at or before the point where the value begins, so the two do not overlap.
        EXPECT_LE(cell->textLabel()->frame().maxX(), cell->detailTextLabel()->frame().minX()) << c.title;
    }
}

// With too little room the title stays whole and the value is cut, which the description says.
TEST(TableViewCellTest, AValueRowCutsItsValueFirstAndSaysWhatShows) {
    // The long value cannot fit beside the title, so only the value is cut: describe keeps the
    // full text under detail and puts the cut text, which ends in an ellipsis, under detailShown.
    auto cell = TableViewCell::create(kit::TableViewCellStyle::Value1, "V");
    cell->textLabel()->setText("Tavelin");
    cell->detailTextLabel()->setText("a.very.long.address.indeed@tavelin.test");
    cell->setFrame(Rect(0, 0, 320, 44));
    EXPECT_EQ(cell->textLabel()->shownText(), "Tavelin");
    kit::Dict out;
    cell->describe(out);
    EXPECT_FALSE(out.contains("shown"));
    const std::string shown = out["detailShown"].stringValue();
    EXPECT_TRUE(shown.ends_with("\u2026")) << shown;
    EXPECT_EQ(out["detail"].stringValue(), "a.very.long.address.indeed@tavelin.test");
}

}  // namespace
