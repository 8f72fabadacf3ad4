// Below a list shorter than the screen lies the screen's white page, not the window's black.
#include <gtest/gtest.h>

#include "ListScreenFixture.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/IconListViewController.h"
#include "ui/ScreenDrawing.h"
#include "ui/TableView.h"
#include "support/PixelRange.h"

namespace liststest {
namespace {

using ShortListPage = ListScreenTest;

// The lightness (green) of the screen's pixel at a point of the window, at scale 1.
int greenAt(kit::Point point) { return support::greenRange(*kit::drawScreen(1), {point.x, point.y, 1, 1}).first; }

// A point of the table's frame below its last row.
kit::Point belowTheRows(const kit::TableView& table) {
    const kit::Rect frame = table.convertRectToWindow(table.bounds());
    return {frame.x() + 20, frame.maxY() - 20};
}

TEST_F(ShortListPage, AnEmptyGridAndAnEmptyCategoryShowTheLightPageBelowTheirRow) {
    serveSearch("/icon/search", 0);
    auto grid = open<IconListViewController>([](IconListViewController& list) {
        list.setMode("search");
        list.setKeyword("none");
        list.setKeyword_type("keyword");
    });
    EXPECT_GT(greenAt(belowTheRows(*grid->table())), 200);
    navigation()->popViewController(false);
    settle();

    auto category = open<CategoryIconListViewController>([](CategoryIconListViewController& list) {
        list.setSearch_ID(12);
        list.setCategory_name("Nature");
        list.setKeyword_type("category_id");
    });
    EXPECT_GT(greenAt(belowTheRows(*category->icon_list_table())), 200);
}

}  // namespace
}  // namespace liststest
