// The short-cut set-up's pages and the screens around them, walked as in ScreenWalkTest.cpp: the
// confirmation of each kind of target, the installed apps and the settings items, the recommended
// apps (by the device's language), the special page, a user's home screen capture and a wallpaper
// saved.
#include <gtest/gtest.h>

#include "ScreenWalk.h"
#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "driver/Waiting.h"
#include "shortcut/DBResult.h"
#include "shortcut/LinkIconToSettingItemViewController.h"
#include "shortcut/LinkIconUserAppViewController.h"
#include "support/PixelRange.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScreenDrawing.h"
#include "ui/TableView.h"
#include "ui/TextMetrics.h"

namespace device {
namespace {

class ScreenWalkShortcutTest : public ScreenWalkTest {};

// Every button title on the front screen fits the button's width at its font.
void expectButtonTitlesFit(const std::string& where) {
    for (const auto& element : kit::driver::FrontScreen::current().elements())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(element.view))
            EXPECT_LE(kit::sizeWithFont(button->currentTitle(), button->titleLabel()->font()).width,
                      button->bounds().width())
                << where << ": " << button->currentTitle();
}

// The screen as drawn is white at `point`.
void expectWhiteAt(kit::Point point, const std::string& where) {
    const auto picture = kit::drawScreen(1);
    const auto p = support::pixel(*picture, static_cast<int>(point.x), static_cast<int>(point.y));
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{255, 255, 255})) << where;
}

// The short-cut set-up of the first new icon, each page's first-visit guide closed.
const std::vector<std::string> kSetUp{"tab 0", "tap All", "tap #1", "tap Close", "tap \"Set up link\"", "tap Close"};

// Where the front screen's first list ends, in window coordinates, against the top of the tab bar.
void expectListEndsAboveTabBar(const std::string& where) {
    const auto screen = kit::driver::FrontScreen::current();
    const auto tabs = screen.tabs();
    ASSERT_TRUE(tabs) << where;
    for (const auto& element : screen.elements()) {
        auto table = std::dynamic_pointer_cast<kit::TableView>(element.view);
        if (!table) continue;
        const kit::Rect bar = tabs->tabBar()->convertRectToWindow(tabs->tabBar()->bounds());
        EXPECT_LE(table->convertRectToWindow(table->bounds()).maxY(), bar.minY())
            << where << ": the list's end lies under the tab bar";
        return;
    }
    ADD_FAILURE() << where << ": no list";
}

TEST_F(ScreenWalkShortcutTest, ShortcutConfirmationOfEachTarget) {
    run(kSignInSteps);
    run(kSetUp);
    expectListEndsAboveTabBar("the short-cut set-up");
    // A URL (the guide first), then a phone number: the keyboard of the page before is gone. Each
    // page's dark texts lie on white.
    run({"row 1 4"});
    expectWhiteAt({160, 300}, "the URL page");
    run({"type https://example.test/", "tap Done"});
    EXPECT_FALSE(kit::FirstResponder::isKeyboardVisible());
    run({"tap Close"});
    EXPECT_TRUE(walkedOne("LinkIconSetPageViewController"));
    run({"back", "back", "row 1 1"});
    expectWhiteAt({160, 300}, "the phone number page");
    run({"type @1 0312345678", "tap Done", "back", "back"});
}

// The recommended apps: the device's language chooses the list.
struct Recommended {
    std::string language, screenClass;
};

class RecommendedAppsWalkTest : public ScreenWalkTest, public ::testing::WithParamInterface<Recommended> {
protected:
    RecommendedAppsWalkTest() { language = GetParam().language; }
};

TEST_P(RecommendedAppsWalkTest, EachTab) {
    run(kSignInSteps);
    run(kSetUp);
    run({"scroll 300", "tap \"Recommended apps\""});
    ASSERT_TRUE(walkedOne(GetParam().screenClass));
    expectListEndsAboveTabBar("the recommended apps");
    walkedAgainAfter = {"tap Paid", "tap Free"};
    run({"tap Paid", "tap Free", "scroll 2000"});
}

INSTANTIATE_TEST_SUITE_P(Languages, RecommendedAppsWalkTest,
                         ::testing::Values(Recommended{"", "LinkIconADtop_NonJapanViewController"},
                                           Recommended{"ja", "LinkIconADtopViewController"}));

// The special page comes from a notification opened while the application was away; a user's
// capture opens from its slot on their page; a wallpaper saved leaves its detail as it was.
TEST_F(ScreenWalkShortcutTest, SpecialPageCaptureAndSaving) {
    run(kSignInSteps);
    run({"background",
         R"(push {"aps":{"alert":{"loc-key":"TAVELIN_SPECIAL_FORMAT","loc-args":["x","https://www.tavelin.app/special/1"]}}})",
         "foreground", "load finish", "back"});
    EXPECT_TRUE(walkedOne("SpecialViewController"));
    run({"tap All", "tap #1", "tap Close", "tap Aki", "tap Close", "tap @15"});
    EXPECT_TRUE(walkedOne("HomeImageViewController"));
    run({"tap Close", "back", "back", "back"});
    walkedAgainAfter = {"alert 0"};
    run({"tap Wallpapers", "tap All", "tap #1", "tap Close", "tap #206", "alert 0"});
    EXPECT_TRUE(walked.contains("AboutWallPaperViewController \"Wallpaper Details\" after alert 0"));
}

// Nothing opens the installed-apps list or the settings items; each is pushed over the short-cut
// set-up as an opener would push it, walked, and looked at under its rows.
class PushedListWalkTest : public ScreenWalkTest {
protected:
    void push(const std::shared_ptr<kit::ViewController>& list) {
        const auto navigation = kit::driver::FrontScreen::current().navigation();
        ASSERT_TRUE(navigation);
        navigation->pushViewController(list, true);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        kit::finishAnimations();
        walkFront("push");
        expectListEndsAboveTabBar(kit::driver::className(*list));
        expectWhiteAt({160, 500}, kit::driver::className(*list) + " under its rows");
    }
};

// The sample applications are found; the update panel; an app's guide, then its confirmation; fewer
// apps found once some are removed.
TEST_F(PushedListWalkTest, InstalledApps) {
    run(kSignInSteps);
    run(kSetUp);
    push(LinkIconUserAppViewController::create());
    walkedAgainAfter = {"tap Update", "tap #1", "tap \"Search installed applications again\""};
    run({"tap Update"});
    expectButtonTitlesFit("the update panel");
    run({"tap Close", "tap #1", "tap OK", "tap Close", "back", "uninstall \"Night Radio\"", "uninstall \"Sky Map\"", "tap Update",
         "tap \"Search installed applications again\""});
    EXPECT_TRUE(walkedOne("LinkIconUserAppViewController"));
    EXPECT_TRUE(walkedOne("LinkIconSetPageViewController"));
}

// Without the database the list is empty; with it, its entries.
TEST_F(PushedListWalkTest, SettingsItems) {
    run(kSignInSteps);
    run(kSetUp);
    push(LinkIconToSettingItemViewController::create());
    run({"back"});
    ASSERT_FALSE(DBResult::insertFromSQL("CREATE TABLE urlscheme_prefs (id INTEGER PRIMARY KEY, name TEXT);"
                                         "INSERT INTO urlscheme_prefs (name) VALUES ('Wi-Fi'), ('Bluetooth');",
                                         "ulvex.sqlite"));
    walked.clear();  // the same screen, now with rows
    push(LinkIconToSettingItemViewController::create());
    EXPECT_TRUE(walkedOne("LinkIconToSettingItemViewController"));
    run({"row 0 1", "tap Close"});
    EXPECT_TRUE(walkedOne("LinkIconSetPageViewController"));
}

}  // namespace
}  // namespace device
