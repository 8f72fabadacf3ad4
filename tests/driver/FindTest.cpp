/*
 * Checks how the driver's queries find views: by text (exact by default, or contained), by tag, by
 * class name with or without namespace, and by accessibility label. Results count only where a
 * person could see them. Each test adds views to the fixture's sample screen and then asks find,
 * findAll or findView; a failed query tests false. Hidden, transparent, clipped and covered views
 * are expected to be missed, and an overlay's own subviews are still found, top-most layer first.
 */
#include "driver/Find.h"

#include <gtest/gtest.h>

#include <functional>

#include "DriverFixture.h"
#include "driver/Touch.h"
#include "ui/NavigationBar.h"

namespace {

using kit::Rect;
using namespace kit::driver;

// This is a Button subclass with nothing of its own, so a class query by its own name can be
// checked.
struct IconButton : kit::Button {};

class FindTest : public support::DriverTest {};

TEST_F(FindTest, FindsByTextTagClassAndAccessibilityLabel) {
    EXPECT_EQ(find(byText("Hello")).view, screen->label);
    EXPECT_EQ(find(byText("ell", Match::Contains)).view, screen->label);
    // With no match mode given, a query needs the whole text, so "ell" alone does not find
    // "Hello".
    EXPECT_FALSE(find(byText("ell")));
    EXPECT_EQ(find(byTag(11)).view, screen->label);
    EXPECT_EQ(find(byText("Login")).view, screen->button);
    EXPECT_EQ(find(byText("Name")).view, screen->field) << "a placeholder";
    EXPECT_EQ(find(byText("Top")).view, navigation->navigationBar()) << "the bar's title";
    EXPECT_EQ(find(byText("Row 3")).className(), "kit::TableViewCell");
    EXPECT_EQ(findView<kit::TextField>(byClass("TextField")), screen->field);
    EXPECT_EQ(findView<kit::TextField>(byClass("kit::TextField")), screen->field);
    // findView also checks the class, so a Label query for the button's title finds nothing.
    EXPECT_EQ(findView<kit::Label>(byText("Login")), nullptr) << "the title is the button's";

    auto icon = std::make_shared<IconButton>();
    icon->setFrame(Rect(200, 40, 40, 40));
    icon->setAccessibilityLabel("favourite");
    screen->view()->addSubview(icon);
    EXPECT_EQ(find(byClass("IconButton")).view, icon);
    EXPECT_EQ(find(byAccessibilityLabel("favourite")).view, icon);
    // An empty accessibility label matches no view.
    EXPECT_FALSE(find(byAccessibilityLabel("")));
}

TEST_F(FindTest, MatchesComeInOrderAndRowsOnlyWhileVisible) {
    const auto rows = findAll(byText("Row ", Match::Contains));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().texts(), std::vector<std::string>{"Row 0"});
    // Only the first rows fit in the 296-point table, so row 29 is not found.
    EXPECT_FALSE(find(byText("Row 29"))) << "scrolled out of view";
}

TEST_F(FindTest, HiddenTransparentAndClippedViewsAreNotOnScreen) {
    struct Case {
        const char* what;
        std::function<void(kit::View& box, kit::Label& label)> change;
    };
    const Case cases[] = {
        {"hidden", [](kit::View&, kit::Label& label) { label.setHidden(true); }},
        {"transparent", [](kit::View&, kit::Label& label) { label.setAlpha(0); }},
        {"in a hidden view", [](kit::View& box, kit::Label&) { box.setHidden(true); }},
        {"in a transparent view", [](kit::View& box, kit::Label&) { box.setAlpha(0); }},
        {"off the window", [](kit::View&, kit::Label& label) { label.setFrame(Rect(400, 0, 50, 20)); }},
        {"outside a clipping view",
         [](kit::View& box, kit::Label& label) {
             box.setClipsToBounds(true);
             // The box is 50 points high, so a label at y 60 lies wholly outside its clipped
             // bounds.
             label.setFrame(Rect(0, 60, 50, 20));
         }},
    };
    // Each case builds a fresh box and removes it at the end, so one case's change cannot hide the
    // label in the next.
    for (const auto& c : cases) {
        auto box = kit::View::create(Rect(0, 0, 100, 50));
        auto label = kit::Label::create(Rect(0, 0, 50, 20), "Secret");
        box->addSubview(label);
        screen->view()->addSubview(box);
        // This checks first that the label is found before the change, so a miss afterwards is due
        // to the change alone.
        ASSERT_EQ(find(byText("Secret")).view, label) << c.what;
        c.change(*box, *label);
        EXPECT_FALSE(find(byText("Secret"))) << c.what;
        box->removeFromSuperview();
    }
}

TEST_F(FindTest, AFullWindowOverlayHidesWhatIsUnderItButNotItsOwnSubviews) {
    // The shade spans the whole window and takes touches, and the panel is laid on it, so both are
    // named as covers of the button.
    auto shade = kit::View::create(window->bounds());
    shade->setTag(225);
    shade->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.6));
    window->addSubview(shade);
    auto panel = kit::View::create(Rect(20, 100, 280, 200));
    panel->setTag(226);
    auto close = kit::Button::create(kit::ButtonType::Custom, Rect(10, 10, 80, 30));
    close->setTitle("Close");
    panel->addSubview(close);
    window->addSubview(panel);

    EXPECT_FALSE(find(byText("Hello")));
    EXPECT_EQ(tap(byText("Login")).error,
              "Button \"Login\" is covered by View #225 (0,0 320x568) and View #226 (20,100 280x200)");
    EXPECT_EQ(find(byTag(225)).view, shade);
    EXPECT_EQ(find(byText("Close")).view, close);
    EXPECT_EQ(findAll(byClass("View")).front().view, panel) << "the top-most layer comes first";

    shade->removeFromSuperview();
    panel->removeFromSuperview();
    // Though it fills the window, the label hides nothing: "Hello" is still found.
    auto banner = kit::Label::create(window->bounds(), "Saved");  // a label takes no touches
    window->addSubview(banner);
    EXPECT_EQ(find(byText("Hello")).view, screen->label);
    EXPECT_EQ(find(byText("Saved")).view, banner);
}

// Within a screen, a view laid after another in the same superview hides it when it is opaque,
// takes touches and covers the whole of it (a white form over another); a see-through or partial
// one hides nothing. Whatever its colour, one that takes touches keeps a finger from what it covers.
TEST_F(FindTest, AnOpaqueViewLaidOverOthersHidesThem) {
    const struct {
        const char* name;
        kit::Color colour;
        Rect frame;
        bool hides, blocksTouches;
    } cases[] = {
        {"an opaque form over the label and the button", kit::Color::white(), Rect(0, 0, 320, 80), true, true},
        {"a see-through shade", kit::Color::rgba(1, 1, 1, 0.5), Rect(0, 0, 320, 80), false, true},
        {"a clear view", kit::Color::clear(), Rect(0, 0, 320, 80), false, true},
        {"an opaque view over a part only", kit::Color::white(), Rect(0, 0, 320, 20), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = kit::View::create(c.frame);
        form->setBackgroundColor(c.colour);
        // Index 2 places the form above the label and the button and under the field.
        screen->view()->insertSubview(form, 2);  // above the label and the button, under the field
        EXPECT_EQ(!find(byText("Hello")), c.hides);
        // The partial form covers y 0–20 only, missing the button at 40–70, so the tap gets
        // through. The full-size clear and see-through forms take touches and block it.
        EXPECT_EQ(tap(byText("Login")).ok(), !c.blocksTouches);
        EXPECT_EQ(find(byText("Name")).view, screen->field);
        form->removeFromSuperview();
    }
}

}  // namespace
