// The reading check of the screen walks on buttons drawn by the platform: a title reads when it
// stands out from what lies under it.
#include "support/TextContrast.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ViewDrawing.h"

namespace {

using namespace kit;

constexpr double kPictureScale = 2;

struct Case {
    const char* what;
    Color title;
    std::optional<std::string> artwork;  // the button's background picture
    bool reads;
};

TEST(TextContrastTest, ATitleReadsOnlyWhenItStandsOutFromWhatLiesUnderIt) {
    const Case cases[] = {
        {"white on the white page", Color::white(), std::nullopt, false},
        {"light grey on the white page", Color::white(0.6, 1), std::nullopt, false},
        {"black on the white page", Color::black(), std::nullopt, true},
        {"the rounded button's blue on the white page", Color::rgba(0.196, 0.31, 0.522), std::nullopt, true},
        {"white on absent artwork", Color::white(), "about_icon_button.png", true},
    };
    for (const Case& c : cases) {
        auto page = View::create({0, 0, 200, 60});
        page->setBackgroundColor(Color::white());
        auto button = Button::create(ButtonType::Custom, {10, 10, 180, 40});
        button->setTitle("Select a category");
        button->setTitleColor(c.title);
        if (c.artwork) button->setBackgroundImage(Image::imageNamed(*c.artwork));
        page->addSubview(button);
        const auto why = support::whyUnreadable(*drawView(*page, kPictureScale), {20, 20, 360, 80}, c.title);
        EXPECT_EQ(why.empty(), c.reads) << c.what << ": " << why;
    }
}

TEST(TextContrastTest, ATitleThatIsNotDrawnDoesNotRead) {
    auto page = View::create({0, 0, 200, 60});
    page->setBackgroundColor(Color::white());
    EXPECT_EQ(support::whyUnreadable(*drawView(*page, kPictureScale), {20, 20, 360, 80}, Color::black()),
              "its text does not show");
}

}  // namespace
