#include "DetailScreenFixture.h"

#include <gtest/gtest.h>

#include "IconSampleData.h"
#include "WallpaperSampleData.h"
#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace detailtest {

void DetailScreenTest::SetUp() {
    LocalServiceTest::SetUp();
    kit::driver::resetPlatform();
    store = service::Store::open(dataFolder / "service.sqlite");
    ASSERT_TRUE(store);
}

void DetailScreenTest::TearDown() {
    app.reset();
    kit::driver::resetPlatform();
    store.reset();
    LocalServiceTest::TearDown();
}

void DetailScreenTest::logIn(int userID) {
    signIn(userID);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
}

void DetailScreenTest::launchOnce() {
    if (app) return;
    const bool loggedIn = kit::UserDefaults::standard().boolForKey("Login_Status");
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    kit::UserDefaults::standard().setBool(true, "FirstAboutIconRead");
    kit::UserDefaults::standard().setBool(true, "FirstAboutSTRead");
    kit::UserDefaults::standard().setBool(true, "FirstAboutWPRead");
    app = AppDelegate::create();
    kit::Application::shared().launch(app);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    kit::UserDefaults::standard().setBool(loggedIn, "Login_Status");
}

void DetailScreenTest::show(DetailViewController& screen, kit::Array ids, int index, int page) {
    if (!ids.empty()) {
        screen.setIsShowPagingButton(true);
        screen.setDataIDArray(std::make_shared<kit::Array>(std::move(ids)));
        screen.setArrayIndex(index);
        screen.setNow_Show_Page(page);
    }
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
    navigation->pushViewController(screen.strongSelf<kit::ViewController>(), false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
}

std::shared_ptr<AboutIconVIewController> DetailScreenTest::open(int iconID, kit::Array ids, int index, int page) {
    launchOnce();
    auto screen = AboutIconVIewController::create();
    screen->setIconID(iconID);
    show(*screen, std::move(ids), index, page);
    return screen;
}

std::shared_ptr<AboutStampViewController> DetailScreenTest::openStamp(int stampID, kit::Array ids, int index, int page) {
    launchOnce();
    auto screen = AboutStampViewController::create();
    screen->setStampID(stampID);
    show(*screen, std::move(ids), index, page);
    return screen;
}

std::shared_ptr<AboutWallPaperViewController> DetailScreenTest::openWallpaper(int wallpaperID, kit::Array ids, int index,
                                                                              int page) {
    launchOnce();
    auto screen = AboutWallPaperViewController::create();
    screen->setWallpaperID(wallpaperID);
    show(*screen, std::move(ids), index, page);
    return screen;
}

std::shared_ptr<kit::ViewController> DetailScreenTest::front() const {
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
    return navigation->topViewController();
}

std::shared_ptr<WallPaperTopCell> DetailScreenTest::wallpaperTopRow(AboutWallPaperViewController& screen) {
    screen.detailTable()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    return std::dynamic_pointer_cast<WallPaperTopCell>(screen.detailTable()->cellForRowAtIndexPath({0, 0}));
}

void DetailScreenTest::serviceReachable(bool reachable) {
    AppSettings::shared().set("api_base_url", reachable ? server->baseURL() : "http://127.0.0.1:1");
}

void DetailScreenTest::addComment(int iconID, int userID, const std::string& text, double age) {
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
    return store->queryRow("SELECT views FROM item_details WHERE item_id = ?", {iconID})["views"].integerValue();
}

std::string DetailScreenTest::alertTitle() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->title();
}

std::string DetailScreenTest::alertMessage() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

}  // namespace detailtest
