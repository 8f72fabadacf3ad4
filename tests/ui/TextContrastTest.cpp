// The reading check of the screen walks on buttons drawn by the platform: a title reads when it
// stands out from what lies under it.
#include "support/TextContrast.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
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

// A text is measured against the ground under its glyphs: one that runs from a dark band onto a
// pale card does not read, however much of its frame lies on the band.
TEST(TextContrastTest, ATextRunningOntoAPaleGroundDoesNotRead) {
    const struct {
        const char* what;
        double cardFrom;  // where the pale card begins, in points
        std::string why;
    } cases[] = {
        {"wholly on the band", 70, ""},
        {"its end on the card", 48, "its text has a contrast of 1.8 with what lies under it (#D1B7CC)"},
    };
    for (const auto& c : cases) {
        auto row = View::create({0, 0, 120, 30});
        row->setBackgroundColor(Color::rgb255(122, 65, 113));
        auto card = View::create({c.cardFrom, 0, 120 - c.cardFrom, 30});
        card->setBackgroundColor(Color::rgb255(209, 183, 204));
        row->addSubview(card);
        auto time = Label::create({2, 5, 60, 21}, "5hours ago");
        time->setFont(Font::named("Helvetica-Bold", 10));
        time->setTextAlignment(TextAlignment::Center);
        time->setTextColor(Color::white());
        row->addSubview(time);
        EXPECT_EQ(support::whyUnreadable(*drawView(*row, kPictureScale), {4, 10, 120, 42}, Color::white()), c.why)
            << c.what;
    }
}

TEST(TextContrastTest, ATitleThatIsNotDrawnDoesNotRead) {
    auto page = View::create({0, 0, 200, 60});
    page->setBackgroundColor(Color::white());
    EXPECT_EQ(support::whyUnreadable(*drawView(*page, kPictureScale), {20, 20, 360, 80}, Color::black()),
              "its text does not show");
}

}  // namespace
