/*
 * Tests the driver's touch helpers: tapping by text, by accessibility label or by element,
 * selecting table rows, pressing alert and action-sheet buttons, going back, choosing tabs, and
 * reaching controls next to the keyboard's accessory bar or moved by a translation. Each test acts
 * on the fixture's screen, navigation controller and window. It then checks either the action log
 * its targets write or the exact error text the driver gives when a touch cannot happen. Refused
 * touches leave the logs unchanged, and several tests check that after a run of refusals.
 */
#include "driver/Touch.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "support/PixelRange.h"
#include "ui/AlertView.h"
#include "ui/ActionSheet.h"
#include "ui/Animation.h"
#include "ui/BarButtonItem.h"
#include "ui/FirstResponder.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/NavigationItem.h"
#include "ui/ScreenDrawing.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"
#include "ui/Toolbar.h"

namespace {

using kit::IndexPath;
using kit::Rect;
using namespace kit::driver;

class TouchTest : public support::DriverTest {};

TEST_F(TouchTest, TapSendsTheActionOnceAndSaysWhyItCannot) {
    EXPECT_TRUE(tap(byText("Login")));
    EXPECT_EQ(screen->log, std::vector<std::string>{"login"});

    // Each refusal below names a different cause (disabled, no matching text, an empty element,
    // hidden), and none of them sends the action, as the size check at the end confirms.
    screen->button->setEnabled(false);
    EXPECT_EQ(tap(byText("Login")).error, "Button \"Login\" is disabled");
    EXPECT_EQ(tap(byText("Logout")).error, "no view with text \"Logout\" on screen");
    EXPECT_EQ(tap(Element{}).error, "nothing to tap");
    screen->button->setHidden(true);
    EXPECT_EQ(tap(screen->button).error, "Button \"Login\" is not on screen");
    EXPECT_EQ(screen->log.size(), 1u);
}

TEST_F(TouchTest, ATouchGoesToWhatAnswersIt) {
    // Local target for the tap recognizer; count records how many taps the recognizer passed on.
    struct Tapped : kit::Object {
        int count = 0;
        void tapped() { ++count; }
    };
    auto target = std::make_shared<Tapped>();
    auto card = kit::View::create(Rect(200, 0, 100, 40));
    auto caption = kit::Label::create(Rect(0, 0, 100, 20), "Card");
    card->addSubview(caption);
    screen->view()->addSubview(card);
    kit::TapGestureRecognizer::create(target, &Tapped::tapped)->addToView(card);

    EXPECT_TRUE(tap(byText("Card"))) << "the label takes no touches: its view's recognizer fires";
    EXPECT_EQ(target->count, 1);

    EXPECT_TRUE(tap(byText("Row 2"))) << "a cell's label selects the row";
    EXPECT_EQ(screen->log, std::vector<std::string>{"select 2"});

    auto frame = kit::ImageView::create(Rect(0, 0, 320, 50));  // takes no touches, nor do its subviews
    auto inside = kit::Button::create(kit::ButtonType::Custom, Rect(0, 0, 50, 50));
    inside->setTitle("Inside");
    frame->addSubview(inside);
    screen->view()->addSubview(frame);
    // The button is found by its text, but the view it sits in takes no touches, so the driver
    // reports that it does not answer taps rather than that it is missing.
    EXPECT_EQ(tap(byText("Inside")).error, "Button \"Inside\" does not answer taps");
}

TEST_F(TouchTest, SelectRowScrollsToTheRowAndSelectsIt) {
    // Row 25 starts off screen; selectRow scrolls until its cell exists and then selects it, so
    // the cell and its text can be found afterwards.
    EXPECT_TRUE(selectRow(IndexPath{0, 25}));
    EXPECT_EQ(screen->log, std::vector<std::string>{"select 25"});
    EXPECT_EQ(screen->table->indexPathForSelectedRow(), (IndexPath{0, 25}));
    EXPECT_NE(screen->table->cellForRowAtIndexPath({0, 25}), nullptr);
    EXPECT_TRUE(find(byText("Row 25")));

    // The table has one section of 30 rows (0 to 29), so row 30 and section 1 are out of range,
    // and each message gives the count.
    EXPECT_EQ(selectRow(IndexPath{0, 30}).error, "no row 30 in section 0 (it has 30 rows)");
    EXPECT_EQ(selectRow(IndexPath{1, 0}).error, "no section 1 in the table (it has 1)");
    screen->table->setAllowsSelection(false);
    // With selection off, the call is made but nothing becomes selected, and the row is named as
    // section.row.
    EXPECT_EQ(selectRow(IndexPath{0, 1}).error, "row 0.1 was not selected (selection is off or the table refused it)");
}

// Records the index of each button pressed on an alert or an action sheet, so one vector keeps
// every press in order.
struct Answers : kit::AlertViewDelegate, kit::ActionSheetDelegate {
    std::vector<int> pressed;
    void alertViewClickedButtonAtIndex(kit::AlertView&, int index) override { pressed.push_back(index); }
    void actionSheetClickedButtonAtIndex(kit::ActionSheet&, int index) override { pressed.push_back(index); }
};

TEST_F(TouchTest, WhileAnAlertIsShownOnlyItsButtonsArePressed) {
    auto answers = std::make_shared<Answers>();
    kit::AlertView::create("Error", "Try again", answers, "Cancel", {"OK"})->show();

    // While the alert is in front, taps on the screen behind it are refused, and the message names
    // the alert by its title.
    EXPECT_EQ(tap(byText("Login")).error, "an alert (\"Error\") is in front");
    EXPECT_EQ(pressAlertButton("Retry").error, "no button \"Retry\" on \"Error\" (buttons: \"Cancel\", \"OK\")");
    // The alert has two buttons, so index 2 is out of range; pressing OK logs index 1.
    EXPECT_EQ(pressAlertButton(2).error, "no button 2 on \"Error\" (buttons: \"Cancel\", \"OK\")");
    EXPECT_TRUE(pressAlertButton("OK"));
    // Pressing a button dismisses the alert, so a second press finds none.
    EXPECT_EQ(pressAlertButton("OK").error, "no alert is shown");

    auto sheet = kit::ActionSheet::create("Share", answers, "Cancel", std::nullopt, {"Mail", "Copy"});
    sheet->showInView(window);
    EXPECT_TRUE(tap(byText("Copy"))) << "a text names the sheet's button first";
    // The tap on Copy dismissed the sheet, so it is shown again before it is pressed by index.
    sheet->showInView(window);
    EXPECT_TRUE(pressAlertButton(2));
    EXPECT_EQ(answers->pressed, (std::vector<int>{1, 1, 2}));
    // None of these presses reached the Login button behind the alert and the sheet.
    EXPECT_TRUE(screen->log.empty());
}

TEST_F(TouchTest, BackPopsTheFrontNavigationAndBarItemsArePressed) {
    auto second = support::SampleScreen::create("Second");
    navigation->pushViewController(second, false);
    second->navigationItem().setRightBarButtonItem(
        kit::BarButtonItem::create("Edit", kit::BarButtonItemStyle::Plain, second, &support::SampleScreen::login));

    // The bar item's target is the pushed screen, so the entry goes to its log and not to the
    // first screen's.
    EXPECT_TRUE(tap(byText("Edit")));
    EXPECT_EQ(second->log, std::vector<std::string>{"login"});
    second->navigationItem().rightBarButtonItem()->setEnabled(false);
    EXPECT_EQ(tap(byText("Edit")).error, "BarButtonItem \"Edit\" is disabled");


    // A system item that shows a picture is named by its label: found, tapped, said in the dump.
    second->navigationItem().setRightBarButtonItem(kit::BarButtonItem::withSystemItem(
        kit::BarButtonSystemItem::Refresh, second, &support::SampleScreen::login));
    EXPECT_TRUE(tap(byAccessibilityLabel("Refresh")));
    EXPECT_EQ(second->log, (std::vector<std::string>{"login", "login"}));
    second->navigationItem().rightBarButtonItem()->setEnabled(false);
    EXPECT_EQ(tap(byAccessibilityLabel("Refresh")).error, "BarButtonItem labelled \"Refresh\" is disabled");

    // goBack starts an animated pop, so the test waits one transition before checking which
    // controller is on top.
    EXPECT_TRUE(goBack());
    EXPECT_TRUE(wait(kit::kTransitionDuration));
    EXPECT_EQ(navigation->topViewController(), screen);
    // Only the root screen is left, so there is no back button to find.
    EXPECT_EQ(goBack().error, "no back button on screen");
}

// Tab bar delegate that can refuse a selection; it logs each question and each finished selection
// by the controller's title.
struct Gate : kit::TabBarControllerDelegate {
    bool allow = true;
    std::vector<std::string> heard;
    bool tabBarControllerShouldSelectViewController(kit::TabBarController&, kit::ViewController& c) override {
        heard.push_back("should " + c.title());
        return allow;
    }
    void tabBarControllerDidSelectViewController(kit::TabBarController&, kit::ViewController& c) override {
        heard.push_back("did " + c.title());
    }
};

TEST_F(TouchTest, SelectingATabAsksTheDelegateAsAPersonDoes) {
    auto tabs = kit::TabBarController::create();
    auto first = support::SampleScreen::create("A");
    auto second = support::SampleScreen::create("B");
    tabs->setViewControllers({first, second});
    auto gate = std::make_shared<Gate>();
    tabs->setDelegate(gate);
    window->setRootViewController(tabs);

    // A refused selection is still asked about ("should B") but never finished, and tab 0 stays
    // selected.
    gate->allow = false;
    EXPECT_EQ(selectTab(1).error, "tab 1 \"B\" was refused");
    EXPECT_EQ(tabs->selectedIndex(), 0);
    gate->allow = true;
    EXPECT_TRUE(selectTab("B"));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(tap(byText("A"))) << "a tab bar item";
    // The expected log holds the refused request for B, the allowed one with its finish, and the
    // tap on A's bar item, which asks the same way selectTab does.
    EXPECT_EQ(gate->heard, (std::vector<std::string>{"should B", "should B", "did B", "should A", "did A"}));

    EXPECT_EQ(selectTab(5).error, "no tab 5 (the tab bar has 2)");
    EXPECT_EQ(selectTab("C").error, "no tab \"C\"");
    second->tabBarItem().setEnabled(false);
    EXPECT_EQ(selectTab(1).error, "tab 1 \"B\" is disabled");

    // A toolbar over exactly the tab bar's window rectangle hides the bar, so selectTab cannot
    // find any tab bar.
    auto loginToolbar = kit::Toolbar::create(tabs->tabBar()->convertRectToWindow(tabs->tabBar()->bounds()));
    window->addSubview(loginToolbar);
    EXPECT_EQ(selectTab(0).error, "no tab bar on screen") << "the login toolbar covers it";
}

}  // namespace

namespace {

// The keyboard's accessory bar rides above the keyboard while its field edits: its button is
// tapped like any other, a control under the bar shows but is out of a finger's reach, and the
// bar leaves with the keyboard.
TEST_F(TouchTest, TheKeyboardsAccessoryBarTakesTouchesAboveTheKeyboard) {
    // Target that ends editing, which takes away the keyboard and, with it, the accessory bar.
    struct Closer : kit::Object {
        std::shared_ptr<kit::TextField> field;
        void close() { field->resignFirstResponder(); }
    };
    auto closer = std::make_shared<Closer>();
    closer->field = screen->field;
    auto bar = kit::View::create(Rect(0, 0, 320, 40));
    auto close = kit::Button::create(kit::ButtonType::Custom, Rect(250, 5, 60, 30));
    close->setTitle("Done");
    close->addTarget(closer, &Closer::close, kit::ControlEventTouchUpInside);
    bar->addSubview(close);
    screen->field->setInputAccessoryView(bar);
    // The bar is 40 points high and rests on the keyboard's top edge, so its top in window
    // coordinates is the keyboard's y minus 40.
    const double barTop = kit::FirstResponder::keyboardFrame().y() - 40;
    // The button is placed so that its top lies 5 points below the bar's top while the keyboard is
    // up.
    auto under = kit::Button::create(kit::ButtonType::Custom, Rect(10, barTop - 64 + 5, 100, 30));
    under->setTitle("Under");
    screen->view()->addSubview(under);

    // Typing makes the field first responder, which brings up the keyboard and the accessory bar.
    ASSERT_TRUE(type(Element(screen->field), "Ann"));
    EXPECT_EQ(bar->convertRectToWindow(bar->bounds()).y(), barTop);
    EXPECT_TRUE(find(byText("Under"))) << "what lies under the bar shows";
    // What lies under the bar can be found, but a tap on it is refused because the bar covers it.
    EXPECT_NE(tap(byText("Under")).error.find("is covered by"), std::string::npos);
    EXPECT_TRUE(tap(byText("Done")));
    EXPECT_FALSE(kit::FirstResponder::current());
    EXPECT_FALSE(bar->superview()) << "the bar goes with the keyboard";
    // The field has resigned and the bar is gone, so the same tap now succeeds.
    EXPECT_TRUE(tap(byText("Under")));
}

// A view moved by its translation is where it is drawn for the finger too: the hit test, the
// driver's reach and the covers it meets all take it there, and nothing of it lies where its frame
// alone would put it.
TEST_F(TouchTest, ATranslatedControlIsReachedWhereItIsDrawn) {
    // Panel at y 150 with the button 10 points down inside it; the translation of 160 puts the
    // drawn button at 150 + 10 + 160 = 320 below the content's top, while the frame alone would
    // place it at 160.
    auto panel = kit::View::create(Rect(0, 150, 320, 100));
    auto moved = kit::Button::create(kit::ButtonType::Custom, Rect(20, 10, 100, 30));
    moved->setTitle("Moved");
    moved->setBackgroundColor(kit::Color::rgb255(255, 0, 0));
    moved->addTarget(screen, &support::SampleScreen::login, kit::ControlEventTouchUpInside);
    panel->addSubview(moved);
    screen->view()->addSubview(panel);
    panel->setTransformTranslation({0, 160});

    const Rect content = screen->view()->convertRectToWindow(screen->view()->bounds());
    const Rect drawn(content.x() + 20, content.y() + 320, 100, 30);
    const Rect unmoved(drawn.x(), drawn.y() - 160, drawn.width(), drawn.height());
    EXPECT_EQ(moved->convertRectToWindow(moved->bounds()), drawn);
    // The screen is drawn at scale 1 and sampled 2 points inside each rectangle: red appears only
    // at the translated place.
    const auto picture = kit::drawScreen(1);
    const std::array<std::uint8_t, 4> red{255, 0, 0, 255};
    EXPECT_EQ(support::pixel(*picture, static_cast<int>(drawn.x()) + 2, static_cast<int>(drawn.y()) + 2), red);
    EXPECT_NE(support::pixel(*picture, static_cast<int>(unmoved.x()) + 2, static_cast<int>(unmoved.y()) + 2), red);
    EXPECT_EQ(window->hitTest({drawn.midX(), drawn.midY()}), moved);
    EXPECT_NE(window->hitTest({unmoved.midX(), unmoved.midY()}), moved);

    // A 40-high cover starting 5 points above each place spans the 30-high button there; only the
    // cover at the drawn place blocks the tap.
    for (const Rect& place : {unmoved, drawn}) {
        auto cover = kit::View::create(Rect(place.x() - content.x(), place.y() - content.y() - 5, 320, 40));
        screen->view()->addSubview(cover);
        const auto tapped = tap(byText("Moved"));
        if (place == unmoved) EXPECT_TRUE(tapped) << "a cover where the frame alone would put it: " << tapped.error;
        else EXPECT_NE(tapped.error.find("\"Moved\" is covered by"), std::string::npos) << tapped.error;
        cover->removeFromSuperview();
    }
    // Only the pass with the cover at the untranslated place ran the action, so the log holds one
    // login.
    EXPECT_EQ(screen->log, std::vector<std::string>{"login"});
}

}  // namespace
