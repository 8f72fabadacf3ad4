/*
 * Builds the detail screens the tests drive and reads the test store behind them. Each open call
 * launches the app, creates the matching controller, sets its item id and hands it to showPaged.
 * showPaged adds the paging array, index and page only when ids are given, then shows the screen.
 * The row helpers scroll row 0 of section 0 into view before asking for it, and the store helpers
 * run plain SQL against the test's own store.
 */
#include "DetailScreenFixture.h"

#include <gtest/gtest.h>

#include "IconSampleData.h"
#include "WallpaperSampleData.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "ui/TableView.h"

namespace detailtest {

// Launches with the three FirstAbout keys, one per detail kind, before a screen is created.
void DetailScreenTest::launchOnce() { launch({"FirstAboutIconRead", "FirstAboutSTRead", "FirstAboutWPRead"}); }

void DetailScreenTest::showPaged(DetailViewController& screen, kit::Array ids, int index, int page) {
    // With no ids the paging setters are skipped, so the screen keeps its own defaults and only
    // the item id set by the caller matters.
    if (!ids.empty()) {
        screen.setIsShowPagingButton(true);
        // The ids are moved into a new shared array owned by the screen.
        screen.setDataIDArray(std::make_shared<kit::Array>(std::move(ids)));
        screen.setArrayIndex(index);
        screen.setNow_Show_Page(page);
    }
    show(screen.strongSelf<kit::ViewController>());
}

std::shared_ptr<AboutIconVIewController> DetailScreenTest::open(int iconID, kit::Array ids, int index, int page) {
    launchOnce();
    auto screen = AboutIconVIewController::create();
    screen->setIconID(iconID);
    showPaged(*screen, std::move(ids), index, page);
    return screen;
}

std::shared_ptr<AboutStampViewController> DetailScreenTest::openStamp(int stampID, kit::Array ids, int index, int page) {
    launchOnce();
    auto screen = AboutStampViewController::create();
    screen->setStampID(stampID);
    showPaged(*screen, std::move(ids), index, page);
    return screen;
}

std::shared_ptr<AboutWallPaperViewController> DetailScreenTest::openWallpaper(int wallpaperID, kit::Array ids, int index,
                                                                              int page) {
    launchOnce();
    auto screen = AboutWallPaperViewController::create();
    screen->setWallpaperID(wallpaperID);
    showPaged(*screen, std::move(ids), index, page);
    return screen;
}

std::shared_ptr<WallPaperTopCell> DetailScreenTest::wallpaperTopRow(AboutWallPaperViewController& screen) {
    // Narrows the generic top row further; null when row 0 is not a WallPaperTopCell.
    return std::dynamic_pointer_cast<WallPaperTopCell>(topRowOf(screen));
}

std::shared_ptr<DetailTopCell> DetailScreenTest::topRowOf(DetailViewController& screen) {
    // Scrolling first makes the table build row 0 before it is asked for. The cast gives null when
    // the row is not a DetailTopCell.
    screen.detailTable()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    return std::dynamic_pointer_cast<DetailTopCell>(screen.detailTable()->cellForRowAtIndexPath({0, 0}));
}

void DetailScreenTest::addComment(int iconID, int userID, const std::string& text, double age) {
    // created is a Unix time taken back by age seconds: an age of 120 stamps the comment two
    // minutes before the clock.
    store->execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                   {iconID, userID, text, kit::Date::now().timeIntervalSince1970() - age});
}

int DetailScreenTest::privateIcon() {
    return static_cast<int>(
        store->queryRow("SELECT id FROM items WHERE name = ?", {service::kPrivateIconName})["id"].integerValue());
}

int DetailScreenTest::privateWallpaper() {
    return static_cast<int>(
        store->queryRow("SELECT id FROM items WHERE name = ?", {service::kPrivateWallpaperName})["id"].integerValue());
}

long long DetailScreenTest::views(int iconID) {
    // Reads the views counter kept per item in item_details, so a test can count detail answers.
    return store->queryRow("SELECT views FROM item_details WHERE item_id = ?", {iconID})["views"].integerValue();
}

}  // namespace detailtest
