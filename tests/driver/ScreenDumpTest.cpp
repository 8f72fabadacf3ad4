/*
 * Checks the driver's screen dumps: a text form of what a person sees, and a JSON form with full
 * values. Entries are listed in window coordinates with handles (@n) that later queries and taps
 * can use. Handles are given only by a dump, stay with a view while its screen stays, are not
 * reused for new views, and start again on a new screen. Further tests cover a label cut short,
 * the navigation bar's back button and title, and the tab bar, toolbar and alert entries.
 */
#include "driver/ScreenDump.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "foundation/Json.h"
#include "foundation/URL.h"
#include "ui/Application.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"
#include "ui/Toolbar.h"

namespace {

using kit::Rect;
using namespace kit::driver;

class ScreenDumpTest : public support::DriverTest {
protected:
    // Two rows keep the expected dump short; the hidden label must appear in neither dump.
    void SetUp() override {
        DriverTest::SetUp();
        screen->rows = 2;
        screen->table->reloadData();
        auto hidden = kit::Label::create(Rect(0, 0, 50, 20), "Invisible");
        hidden->setHidden(true);
        screen->view()->addSubview(hidden);
    }
};

TEST_F(ScreenDumpTest, TextShowsWhatAPersonSees) {
    screen->field->setText("Ann");
    kit::Application::shared().openURL(*kit::URL::parse("http://example.com/help"));
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
    kit::AlertView::create("Error", "Try again", {}, "OK")->show();

    // The screen's view starts at window y 64, so the label at (10,10) is listed at (10,74) and
    // the table at 120 at 184. The rows are 44 high, so two rows give a content size of 88.
    // Handles follow dump order, and the hidden label gets none.
    EXPECT_EQ(dumpText(),
              "screen: support::SampleScreen \"Top\"\n"
              "  Label @1 #11 \"Hello\" (10,74 200x20)\n"
              "  Button @2 \"Login\" (10,104 100x30)\n"
              "  TextField @3 \"Ann\" placeholder=\"Name\" (10,144 200x30)\n"
              "  TableView @4 contentSize=(320,88) (0,184 320x296)\n"
              "    TableViewCell @5 row 0.0 \"Row 0\" (0,184 320x44)\n"
              "    TableViewCell @6 row 0.1 \"Row 1\" (0,228 320x44)\n"
              "  NavigationBar @7 \"Top\" (0,20 320x44)\n"
              "alert \"Error\" \"Try again\": [0] \"OK\"\n"
              "browser: http://example.com/help\n"
              "network activity: on\n");
}

TEST_F(ScreenDumpTest, HandlesStayWhileTheScreenStaysAndStartAgainOnANewOne) {
    // No handle exists before the first dump.
    EXPECT_FALSE(find(byHandle(2)));  // nothing is named before a dump
    const kit::Value first = kit::json::parse(dumpJSON());
    EXPECT_EQ(first["views"][1]["handle"].stringValue(), "@2");
    EXPECT_EQ(find(byHandle(2)).view, screen->button);

    screen->label->removeFromSuperview();
    auto picture = kit::ImageView::withImage(kit::Image::imageNamed("no_artwork.png"));
    picture->setCenter({160, 300});
    screen->view()->addSubview(picture);
    const std::string again = dumpText();
    EXPECT_NE(again.find("  Button @2 \"Login\""), std::string::npos) << again;
    // The new view takes @8, not the freed @1. Its centre at (160,300) in the view is listed at
    // (160,364) in the window.
    EXPECT_NE(again.find("  ImageView @8 image=\"no_artwork.png\" (160,364 0x0)"), std::string::npos) << again;
    EXPECT_FALSE(find(byHandle(1)));  // the label is gone, and its number with it
    EXPECT_EQ(tap(byHandle(2)).error, "");

    // The pushed screen is new, so its first view is numbered @1 again.
    navigation->pushViewController(support::SampleScreen::create("Next"), false);
    const std::string next = dumpText();
    EXPECT_NE(next.find("  Label @1 #11 \"Hello\""), std::string::npos) << next;
    EXPECT_EQ(tap(byHandle(50)).error, "no view with handle @50 on screen");
}

TEST_F(ScreenDumpTest, ALabelCutShortShowsWhatFitsAndIsFoundByIt) {
    screen->label->setText("one\ntwo\nthree");
    screen->label->setNumberOfLines(0);
    // A 40-point frame fits two 20-point lines of the three, so the second line ends in an
    // ellipsis.
    screen->label->setFrame({10, 10, 200, 40});  // two lines of 20 points
    EXPECT_NE(dumpText().find("  Label @1 #11 \"one\n  two\u2026\" (10,74 200x40)\n"), std::string::npos) << dumpText();
    const kit::Value json = kit::json::parse(dumpJSON());
    EXPECT_EQ(json["views"][0]["text"].stringValue(), "one\ntwo\nthree");
    EXPECT_EQ(json["views"][0]["shown"].stringValue(), "one\ntwo\u2026");
    // The JSON keeps the whole text under "text" and what shows under "shown", and find matches
    // the shown text.
    EXPECT_EQ(find(byText("one\ntwo\u2026")).view, screen->label);
}

// The bar's entry names what it draws: the back button's title as it gave way to the top title
// ("Back", or the arrow alone) and what shows of a title cut short.
TEST_F(ScreenDumpTest, TheNavigationBarSaysWhatItsBackButtonAndTitleShow) {
    const struct {
        const char* lower;
        const char* top;
        const char* back;
        const char* shown;  // of the top title; none: the whole title
    } cases[] = {
        {"New wallpapers", "Likes", "New wallpapers", nullptr},
        {"Set up short-cut links", "Confirmation page", "Back", nullptr},
        {"Top", "A title far too long to fit on any bar at all", "\u2039", "A title far too long to fit on\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        // Two screens are set so that the bar shows a back button titled after the lower one.
        navigation->setViewControllers({support::SampleScreen::create(c.lower), support::SampleScreen::create(c.top)},
                                       false);
        const kit::Value bar = kit::json::parse(dumpJSON())["navigationBar"];
        EXPECT_EQ(bar["title"].stringValue(), c.top);
        EXPECT_EQ(bar["back"].stringValue(), c.back);
        // "shown" is empty when the whole title fits.
        EXPECT_EQ(bar["shown"].stringValue(), c.shown ? c.shown : "");
        const std::string text = dumpText();
        // The text dump prints the title as drawn: the cut form when there is one, else the whole
        // title.
        const std::string drawn = "\"" + std::string(c.shown ? c.shown : c.top) + "\"";
        EXPECT_NE(text.find(" " + drawn), std::string::npos) << text;
        EXPECT_NE(text.find(" back=\"" + std::string(c.back) + "\""), std::string::npos) << text;
    }
}

TEST_F(ScreenDumpTest, JsonHoldsTheControllerBarsViewsAlertsAndTabs) {
    auto tabs = kit::TabBarController::create();
    auto other = support::SampleScreen::create("Other");
    navigation->tabBarItem().setTitle("Home");
    tabs->setViewControllers({navigation, other});
    other->tabBarItem().setBadgeValue("3");
    window->setRootViewController(tabs);
    // The toolbar takes the tab bar's window frame and is hidden; the JSON dump still reports it
    // with its items.
    auto loginToolbar = kit::Toolbar::create(tabs->tabBar()->convertRectToWindow(tabs->tabBar()->bounds()));
    loginToolbar->setItems({kit::BarButtonItem::create("Login")});
    loginToolbar->setHidden(true);
    window->addSubview(loginToolbar);

    const kit::Value dump = kit::json::parse(dumpJSON());
    EXPECT_EQ(dump["controller"]["title"].stringValue(), "Top");
    EXPECT_EQ(dump["navigationBar"]["title"].stringValue(), "Top");
    EXPECT_EQ(dump["tabBar"]["items"][1]["badge"].stringValue(), "3");
    // The navigation controller is the first tab, so item 0 is the selected one.
    EXPECT_TRUE(dump["tabBar"]["items"][0]["selected"].boolValue());
    EXPECT_TRUE(dump["loginToolbar"]["hidden"].boolValue());
    EXPECT_EQ(dump["loginToolbar"]["items"][0]["title"].stringValue(), "Login");
    EXPECT_EQ(dump["alerts"].count(), 0u);
    // The hidden label's text must not appear anywhere in the JSON dump.
    EXPECT_EQ(dump.asDict() ? dumpJSON().find("Invisible") : 0, std::string::npos);

    const std::string text = dumpText();
    // In the text form, the selected item is marked with * and a badge is shown in parentheses.
    EXPECT_NE(text.find(" items=[Home*, Other (3)]"), std::string::npos) << text;
    EXPECT_NE(text.find("login toolbar: hidden"), std::string::npos) << text;
}

}  // namespace
