// A finger reaches only what it could on a phone: the driver refuses a control covered by a bar,
// the keyboard or any view that takes touches, or lying outside the screen, and says what.
#include "driver/Covering.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/ControlWalk.h"
#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "driver/ScreenDump.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "ui/FirstResponder.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/Toolbar.h"

namespace {

using kit::Rect;
using namespace kit::driver;

// Tests here start from the fixture's sample screen. showBareScreen rebuilds the platform for each
// case of a loop, and placeButton and lay take frames in window coordinates, so cases can be
// written against the fixed places of the bars and of the 320x568 screen.
class CoveringTest : public support::DriverTest {
protected:
    // A fresh platform showing the sample screen without its table, its button alone.
    void showBareScreen() {
        // Resetting first drops whatever the previous case laid on the window, so each case sees
        // only its own cover.
        resetPlatform();
        screen = support::SampleScreen::create("Top");
        navigation = kit::NavigationController::create(screen);
        window = kit::Window::create(kit::Screen::main().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // With the table gone, its rows cannot be what lies over the button.
        screen->table->removeFromSuperview();
    }
    // The button at `frame` of the window.
    void placeButton(Rect frame) {
        // The screen's view does not start at the window's origin, so a window frame becomes one
        // in the view by subtracting the view's window origin; with the view at window y 64, a
        // window frame at (10,525) becomes (10,461).
        const Rect view = screen->view()->convertRectToWindow(screen->view()->bounds());
        screen->button->setFrame(Rect(frame.x() - view.x(), frame.y() - view.y(), frame.width(), frame.height()));
    }
    // `over` laid on the screen's view at `frame` of the window.
    std::shared_ptr<kit::View> lay(std::shared_ptr<kit::View> over) {
        // This is the same conversion as placeButton, applied to the frame `over` was made with.
        // The view is added last, so it lies above the button.
        const Rect view = screen->view()->convertRectToWindow(screen->view()->bounds());
        const Rect frame = over->frame();
        over->setFrame(Rect(frame.x() - view.x(), frame.y() - view.y(), frame.width(), frame.height()));
        screen->view()->addSubview(over);
        return over;
    }
};

TEST_F(CoveringTest, ACoveredControlIsRefusedNamingWhatCoversIt) {
    struct Case {
        const char* name;
        Rect button;
        std::function<std::shared_ptr<kit::View>()> cover;  // none: nothing laid over
        std::string error;  // "" when the tap reaches the button
    };
    // This builds a white view whose touch handling can be switched off, so two cases differ only
    // in whether the cover takes touches.
    const auto opaque = [](Rect frame, bool touches) {
        auto view = kit::View::create(frame);
        view->setBackgroundColor(kit::Color::white());
        view->setUserInteractionEnabled(touches);
        return view;
    };
    // The tab bar starts at window y 519, so a button spanning 500–530 keeps 19 clear points and
    // is reached, while one at 515–545 keeps only 4 and is refused. Between the two bars, 465–470
    // leaves 5 points, also refused. A button from y 562 on the 568-point screen shows 6 of its 40
    // points.
    const std::vector<Case> cases{
        {"under a tab bar", Rect(10, 525, 100, 30),
         [&] { return lay(kit::TabBar::create(Rect(0, 519, 320, 49))); },
         "Button \"Login\" is covered by the tab bar"},
        {"under a toolbar laid on the window", Rect(10, 525, 100, 30),
         [&] {
             // This bar is added to the window rather than to the screen's view, so the case
             // checks a cover outside the screen's own hierarchy.
             auto bar = kit::Toolbar::create(Rect(0, 519, 320, 49));
             window->addSubview(bar);
             return bar;
         },
         "Button \"Login\" is covered by a toolbar"},
        {"under an opaque view that takes touches", Rect(10, 430, 100, 30),
         [&] { return lay(opaque(Rect(0, 420, 320, 60), true)); },
         "Button \"Login\" is covered by View in support::SampleScreen (0,420 320x60)"},
        {"under an opaque view that takes no touches", Rect(10, 430, 100, 30),
         [&] { return lay(opaque(Rect(0, 420, 320, 60), false)); }, ""},
        {"half under a tab bar", Rect(10, 500, 100, 30),
         [&] { return lay(kit::TabBar::create(Rect(0, 519, 320, 49))); }, ""},
        {"a fingertip's room between two opaque views, corner to corner", Rect(10, 100, 16, 16),
         [&] {
             // The two 6x6 squares sit on opposite corners of the 16x16 button, leaving its middle
             // free for a fingertip.
             lay(opaque(Rect(10, 100, 6, 6), true));
             return lay(opaque(Rect(20, 110, 6, 6), true));
         },
         ""},
        {"under a clear view that takes touches", Rect(10, 430, 100, 30),
         [&] { return lay(kit::View::create(Rect(0, 420, 320, 60))); }, "Button \"Login\" is covered by View in support::SampleScreen (0,420 320x60)"},
        {"a sliver above a tab bar", Rect(10, 515, 100, 30),
         [&] { return lay(kit::TabBar::create(Rect(0, 519, 320, 49))); },
         "Button \"Login\" is covered by the tab bar"},
        {"under two bars, a gap between", Rect(10, 420, 100, 100),
         [&] {
             lay(kit::Toolbar::create(Rect(0, 420, 320, 45)));
             return lay(kit::TabBar::create(Rect(0, 470, 320, 50)));
         },
         "Button \"Login\" is covered by a toolbar and the tab bar"},
        {"outside the screen", Rect(10, 600, 100, 40), nullptr,
         "Button \"Login\" lies outside the screen (at 10,600 100x40, the screen is 320x568)"},
        {"mostly outside the screen", Rect(0, 562, 320, 40), nullptr,
         "Button \"Login\" shows too little of itself to touch (0,562 320x6 of 0,562 320x40)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showBareScreen();
        placeButton(c.button);
        // Cases with a null cover lay nothing; the returned view is not used here.
        if (c.cover) c.cover();
        EXPECT_EQ(tap(byText("Login")).error, c.error);
        // A refused tap must send no event, so "login" is logged only when no error is expected.
        EXPECT_EQ(screen->log.size(), c.error.empty() ? 1u : 0u);
    }
}

TEST_F(CoveringTest, TheKeyboardCoversWhatLiesUnderItButNotTheFieldBeingEdited) {
    placeButton(Rect(10, 500, 100, 30));
    screen->field->setFrame(Rect(10, 400, 200, 30));
    // This first tap happens while the keyboard is down, so the button is reached and logs once.
    EXPECT_TRUE(tap(byText("Login")));
    // Editing the field brings up the keyboard over the lower part of the window, where the button
    // lies.
    ASSERT_TRUE(screen->field->becomeFirstResponder());
    EXPECT_EQ(tap(byText("Login")).error, "Button \"Login\" is covered by the keyboard");
    // Typing into the field being edited is not refused, since the keys are what the driver
    // touches.
    EXPECT_TRUE(type(Element(screen->field), "Kim")) << "the keys are touched, not the field";
    EXPECT_EQ(screen->field->text(), "Kim");

    auto other = kit::TextField::create(Rect(10, 450, 200, 30));
    screen->view()->addSubview(other);
    // A second field under the keyboard is refused: only the field being edited is spared.
    EXPECT_EQ(type(Element(other), "x").error, "TextField is covered by the keyboard");

    // The test expects the keyboard to go away once no edited field is on screen.
    screen->field->removeFromSuperview();  // its screen went, holding the keyboard
    EXPECT_TRUE(tap(byText("Login"))) << "no keyboard without a field on screen";
}

// coversOver lists the views that lie over a control and leave no room to touch it.
TEST_F(CoveringTest, TheViewsOverAControlAreThoseLaidOverItThatLeaveNoRoom) {
    screen->table->removeFromSuperview();
    placeButton(Rect(10, 430, 100, 30));
    const auto& button = *screen->button;
    EXPECT_TRUE(FrontScreen::current().coversOver(button).empty()) << "nothing laid over it";

    // A panel holding a picker, which takes the touches first.
    auto panel = kit::View::create(Rect(0, 300, 320, 268));
    auto picker = kit::View::create(Rect(0, 0, 320, 268));
    panel->addSubview(picker);
    // In window terms the panel spans y 300–568, over the button at 430–460; the picker inside it
    // is not what gets named.
    lay(panel);
    EXPECT_EQ(FrontScreen::current().coversOver(button), std::vector<std::shared_ptr<kit::View>>{panel})
        << "named after the view laid over the button, not what it holds";

    // Now the button spans 290–320 and the panel starts at 300, so 10 clear points above the panel
    // count as room and nothing is reported.
    placeButton(Rect(10, 290, 100, 30));
    EXPECT_TRUE(FrontScreen::current().coversOver(button).empty()) << "room for a fingertip above it";
}

TEST_F(CoveringTest, ARowIsScrolledOutFromUnderABarOrRefused) {
    const double top = screen->view()->convertRectToWindow(screen->view()->bounds()).y();
    // A height of 568 - top - 100 makes the table end at the screen's bottom edge, so its lower
    // rows lie under the tab bar at 519.
    screen->table->setFrame(Rect(0, 100, 320, 568 - top - 100));  // down to the screen's foot, under the tab bar
    lay(kit::TabBar::create(Rect(0, 519, 320, 49)));

    // Row 20 is scrolled into view above the bar before the tap, and the delegate's "select 20"
    // proves the selection arrived.
    EXPECT_TRUE(selectRow(kit::IndexPath{0, 20})) << "scrolled to the middle, above the bar";
    EXPECT_EQ(screen->log, std::vector<std::string>{"select 20"});
    // Row 29 is the last of 30, so the table cannot scroll it any higher and it stays under the
    // bar.
    EXPECT_EQ(selectRow(kit::IndexPath{0, 29}).error,
              "row 0.29: TableViewCell \"Row 29\" is covered by the tab bar");
}

TEST_F(CoveringTest, TheWalkBringsControlsIntoViewAndNamesThoseOutOfReach) {
    auto strip = kit::ScrollView::create(Rect(0, 80, 320, 40));
    // The content is three times the strip's width, so "Far" at x 800 starts out of view.
    strip->setContentSize({960, 40});
    auto far = kit::Button::create(kit::ButtonType::Custom, Rect(800, 0, 100, 40));
    far->setTitle("Far");
    strip->addSubview(far);
    lay(strip);
    // unreachableControls scrolls the strip to check its button and then restores the offset.
    EXPECT_TRUE(unreachableControls().empty()) << "the strip scrolls to show its button";
    EXPECT_EQ(strip->contentOffset().x, 0) << "put back";

    // With scrolling off, "Far" can no longer be brought into view.
    strip->setScrollEnabled(false);
    lay(kit::TabBar::create(Rect(0, 519, 320, 49)));
    placeButton(Rect(10, 530, 100, 30));
    // The expected order puts the covered "Login" before the off-screen "Far".
    EXPECT_EQ(unreachableControls(), (std::vector<std::string>{"Button \"Login\" is covered by the tab bar",
                                                              "Button \"Far\" is not on screen"}));
}

// A view of a class of its own.
class Panel : public kit::View {
public:
    using View::View;
};

// A cover is named as a person knows it: by its class where it has one, else by the nearest class
// it lies in (a screen's view by its controller), with its handle (when the dump gave it one)
// once, and its place.
TEST_F(CoveringTest, ACoverIsNamedByItsClassOrTheNearestOneItLiesIn) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<kit::View>()> cover;  // the view named
        std::string named;  // "@h" stands for its handle
    };
    // Tag 225 shows in the name as "#225".
    const auto tagged = [](Rect frame) {
        auto view = kit::View::create(frame);
        view->setTag(225);
        return view;
    };
    // The controller is held for the whole test, so the view it owns still has its controller when
    // the tap names it.
    const auto keep = std::make_shared<kit::ViewController>();
    const std::vector<Case> cases{
        {"a view of a class of its own", [&] { return lay(std::make_shared<Panel>(Rect(0, 420, 320, 60))); },
         "Panel @h (0,420 320x60)"},
        {"a plain view on a screen's view", [&] { return lay(kit::View::create(Rect(0, 420, 320, 60))); },
         "View in support::SampleScreen (0,420 320x60)"},
        {"a tagged plain view in a view of a class of its own",
         [&] {
             // The panel lies at window y 400. The button at 30 inside it lands at 430 and the
             // cover at 20 lands at 420, the same places as in the other cases.
             auto panel = lay(std::make_shared<Panel>(Rect(0, 400, 320, 100)));
             screen->button->setFrame(Rect(10, 30, 100, 30));
             panel->addSubview(screen->button);
             auto cover = tagged(Rect(0, 20, 320, 60));
             panel->addSubview(cover);
             return cover;
         },
         "View @h #225 in Panel (0,420 320x60)"},
        {"the view of a controller", [&] {
             keep->view()->setFrame(Rect(0, 420, 320, 60));
             return lay(keep->view());
         },
         "View of ViewController (0,420 320x60)"},
        {"a button with a title", [&] {
             auto over = kit::Button::create(kit::ButtonType::Custom, Rect(0, 420, 320, 60));
             over->setTitle("Over");
             return lay(over);
         },
         "Button \"Over\" @h (0,420 320x60)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showBareScreen();
        placeButton(Rect(10, 430, 100, 30));
        const auto cover = c.cover();
        // Handles exist only after a dump, so handleOf must come after this call.
        dumpText();  // gives the views their handles
        std::string named = c.named;
        // "@h" in the expected text is swapped for the handle the dump actually gave.
        if (const auto at = named.find("@h"); at != std::string::npos) {
            const auto handle = handleOf(*cover);
            ASSERT_TRUE(handle);
            named.replace(at, 2, handleText(*handle));
        }
        EXPECT_EQ(tap(byText("Login")).error, "Button \"Login\" is covered by " + named);
    }
}

}  // namespace
