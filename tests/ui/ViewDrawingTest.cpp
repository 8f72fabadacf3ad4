// The view tree drawn: chosen pixels of small fixed trees, and the screen's layers over the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/PixelRange.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MailComposeViewController.h"
#include "ui/NavigationBar.h"
#include "ui/PickerView.h"
#include "ui/ScreenDrawing.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/TextField.h"
#include "ui/ViewDrawing.h"
#include "ui/ViewController.h"
#include "ui/ViewPainters.h"
#include "ui/Window.h"

namespace {

using namespace kit;

constexpr double kScale = 2;

// The pixel at the point's centre, as 0xRRGGBBAA.
std::uint32_t at(const Image& picture, double x, double y) {
    const int px = static_cast<int>(x * kScale);
    const int py = static_cast<int>(y * kScale);
    const auto p = support::pixel(picture, px, py);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Each channel within one step: blending rounds either way.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -1 || d > 1) return false;
    }
    return true;
}

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

std::shared_ptr<View> coloured(Rect frame, Color colour) {
    auto view = View::create(frame);
    view->setBackgroundColor(colour);
    return view;
}

// 40 x 40 points of red holding: a blue picture stretched into (0, 0, 10, 10); a hidden green
// view at (30, 0, 10, 10); a clipping view at (0, 20, 20, 10) whose green child runs to x = 30;
// a half-transparent white view at (20, 10, 10, 10) with a rounded corner.
struct FixedTree {
    FixedTree() {
        root->addSubview(picture);
        picture->setImage(Image::filled(2, 2, 0x0000FFFF));
        auto hidden = coloured({30, 0, 10, 10}, Color::rgba(0, 1, 0));
        hidden->setHidden(true);
        root->addSubview(hidden);
        clipper->setClipsToBounds(true);
        clipper->addSubview(coloured({10, 0, 20, 10}, Color::rgba(0, 1, 0)));
        root->addSubview(clipper);
        auto veil = coloured({20, 10, 10, 10}, Color::white());
        veil->setAlpha(0.5);
        veil->layer().cornerRadius = 5;
        root->addSubview(veil);
    }
    std::shared_ptr<View> root = coloured({100, 100, 40, 40}, Color::rgba(1, 0, 0));
    std::shared_ptr<ImageView> picture = ImageView::create({0, 0, 10, 10});
    std::shared_ptr<View> clipper = coloured({0, 20, 20, 10}, Color::clear());
};

TEST(ViewDrawingTest, ColoursPicturesHiddenViewsClipsAndAlpha) {
    FixedTree tree;
    const auto picture = drawView(*tree.root, kScale);
    ASSERT_EQ(picture->width(), 80);  // the root at its own origin, at the scale
    ASSERT_EQ(picture->height(), 80);
    EXPECT_EQ(at(*picture, 35, 35), kRed);
    EXPECT_EQ(at(*picture, 5, 5), kBlue);
    EXPECT_EQ(at(*picture, 35, 5), kRed);    // the hidden view draws nothing
    EXPECT_EQ(at(*picture, 15, 25), kGreen);  // the child inside its clipping parent
    EXPECT_EQ(at(*picture, 25, 25), kRed);    // and cut where it runs past it
    EXPECT_TRUE(near(at(*picture, 25, 15), 0xFF8080FFu));  // white at half alpha over red
    EXPECT_EQ(at(*picture, 20.2, 10.2), kRed);     // outside the rounded corner

    tree.clipper->setClipsToBounds(false);
    EXPECT_EQ(at(*drawView(*tree.root, kScale), 25, 25), kGreen);
}

TEST(ViewDrawingTest, AnAreaBeyondTheRootStaysTransparent) {
    FixedTree tree;
    const auto picture = drawView(*tree.root, Rect(-10, -10, 60, 60), kScale);
    ASSERT_EQ(picture->width(), 120);
    EXPECT_EQ(at(*picture, 5, 5), 0x00000000u);
    EXPECT_EQ(at(*picture, 15, 15), kBlue);  // the root's (5, 5)
}

// A label's text is drawn inside its frame and nowhere else, however long it is.
TEST(ViewDrawingTest, TextStaysInsideItsLabel) {
    auto root = coloured({0, 0, 60, 20}, Color::white());
    auto label = Label::create({10, 4, 30, 12}, "WWWWWWWWWWWWWWWWWWWW");
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::systemFont(12));
    label->setLineBreakMode(LineBreakMode::Clip);
    root->addSubview(label);
    const auto picture = drawView(*root, kScale);

    int inside = 0;
    int outside = 0;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const double px = (x + 0.5) / kScale;
            const double py = (y + 0.5) / kScale;
            if (at(*picture, px, py) == kWhite) continue;
            (label->frame().contains({px, py}) ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// Rows [from, to) of the picture that hold anything but transparency.
int inkedRows(const Image& picture, int from, int to) {
    int rows = 0;
    for (int y = std::max(0, from); y < std::min(to, picture.height()); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (support::pixel(picture, x, y)[3] != 0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

struct SizedTextCase {
    const char* text;
    Font font;
    double width;  // the label's before it fits its text; 0: just wider than "WWWW"
};

// A label sized to its text draws all of it: taller by 2k points, the same text lies k points
// lower, and nothing of it above or below the fitted height.
TEST(ViewDrawingTest, ALabelSizedToItsTextHoldsWhatIsDrawn) {
    const SizedTextCase cases[] = {
        {"Thanks!", Font::boldSystemFont(11), 180},
        {"How did you draw the sky? I would like to try it on my own home screen one day.", Font::systemFont(12), 180},
        {"WWWWWWWW", Font::systemFont(12), 0},
        {"日本語のテキストは文字の間で折り返す", Font::systemFont(14), 100},
    };
    for (const auto& c : cases) {
        const double width = c.width > 0 ? c.width : sizeWithFont("WWWW", c.font).width + 1;
        auto label = Label::create({0, 0, width, 10}, c.text);
        label->setBackgroundColor(Color::clear());
        label->setFont(c.font);
        label->setNumberOfLines(0);
        label->sizeToFit();
        const Size fitted = label->frame().size;
        Dict described;
        label->describe(described);
        EXPECT_FALSE(described.contains("shown")) << c.text;

        const auto tight = drawView(*label, kScale);
        label->setFrame({0, 0, fitted.width, fitted.height + 40});
        const auto roomy = drawView(*label, kScale);
        const int k = static_cast<int>(20 * kScale);
        EXPECT_EQ(inkedRows(*roomy, 0, k), 0) << c.text;
        EXPECT_EQ(inkedRows(*roomy, k + tight->height(), roomy->height()), 0) << c.text;
        ASSERT_EQ(tight->width(), roomy->width());
        const std::size_t row = static_cast<std::size_t>(tight->width()) * 4;
        EXPECT_TRUE(std::equal(tight->rgba().begin(), tight->rgba().end(), roomy->rgba().begin() + k * row))
            << c.text;
    }
}

// A word wider than its line breaks between letters with no hyphen: as if the break were written.
TEST(ViewDrawingTest, ALongWordBreaksWithoutAHyphen) {
    const Font font = Font::systemFont(12);
    const double width = sizeWithFont("WWWW", font).width + 1;
    auto broken = Label::create({0, 0, width, 40}, "WWWWWWWW");
    auto written = Label::create({0, 0, width, 40}, "WWWW\nWWWW");
    for (const auto& label : {broken, written}) {
        label->setFont(font);
        label->setNumberOfLines(0);
    }
    const auto a = drawView(*broken, kScale);
    const auto b = drawView(*written, kScale);
    EXPECT_EQ(a->rgba(), b->rgba());
}

// Emoji are drawn in their own colours, not as boxes in the text's.
TEST(ViewDrawingTest, EmojiAreDrawnInColour) {
    for (const char* text : {"\xF0\x9F\x8E\x89", "\xF0\x9F\x8C\xB8"}) {
        auto label = Label::create({0, 0, 40, 30}, text);
        label->setFont(Font::systemFont(20));
        const auto picture = drawView(*label, kScale);
        int coloured = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const auto p = support::pixel(*picture, x, y);
                const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                if (p[3] > 128 && spread > 80) ++coloured;
            }
        EXPECT_GT(coloured, 50) << text;
    }
}

struct Wheel : PickerViewDataSource, PickerViewDelegate {
    std::vector<std::string> rows{"Iceland", "Japan", "Kenya", "Laos", "Mali"};
    int numberOfComponentsInPickerView(PickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int) override { return static_cast<int>(rows.size()); }
    std::string pickerViewTitleForRow(PickerView&, int row, int) override { return rows.at(row); }
};

// Rows of the band [top, bottom) of the picture (points) where some pixel is dark: text drawn there.
bool inkedBetween(const Image& picture, double top, double bottom) {
    for (int y = static_cast<int>(top * kScale); y < static_cast<int>(bottom * kScale); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const auto p = support::pixel(picture, x, y);
            if (p[0] < 80 && p[1] < 80 && p[2] < 100 && p[3] == 255 && x > 20 * kScale && x < 300 * kScale) return true;
        }
    return false;
}

// A picker shows its selected row in the middle under the selection band, its neighbours around it.
TEST(ViewDrawingTest, PickersDrawTheirRowsAndTheSelectionBand) {
    auto wheel = std::make_shared<Wheel>();
    auto picker = PickerView::create();
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    picker->setShowsSelectionIndicator(true);
    picker->selectRow(2, 0);
    const auto drawn = drawView(*picker, kScale);
    EXPECT_TRUE(inkedBetween(*drawn, 86, 130));  // "Kenya" at the middle
    EXPECT_TRUE(inkedBetween(*drawn, 44, 86));   // "Japan" above
    EXPECT_TRUE(inkedBetween(*drawn, 130, 172)); // "Laos" below
    const std::uint32_t band = at(*drawn, 300, 100);
    const std::uint32_t column = at(*drawn, 300, 60);
    EXPECT_NE(band, column);
    picker->setShowsSelectionIndicator(false);
    EXPECT_EQ(at(*drawView(*picker, kScale), 300, 100), column);
}

// Rows that fall past a picker's edges are cut there: nothing of them shows over the views around it.
TEST(ViewDrawingTest, APickerDrawsOnlyInsideItsFrame) {
    auto wheel = std::make_shared<Wheel>();
    auto root = coloured({0, 0, 320, 416}, Color::white());
    auto picker = PickerView::create(Rect(0, 100, 320, 216));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    root->addSubview(picker);
    picker->selectRow(3, 0);  // "Laos" in the middle; "Iceland" three rows up, past the top edge
    auto drawn = drawView(*root, kScale);
    EXPECT_TRUE(inkedBetween(*drawn, 100 + 86, 100 + 130));
    EXPECT_FALSE(inkedBetween(*drawn, 0, 100));
    picker->selectRow(1, 0);  // "Japan" in the middle; "Mali" three rows down, past the bottom edge
    drawn = drawView(*root, kScale);
    EXPECT_TRUE(inkedBetween(*drawn, 100 + 86, 100 + 130));
    EXPECT_FALSE(inkedBetween(*drawn, 316, 416));
}

double luminanceAt(const Image& picture, double x, double y) {
    const std::uint32_t p = at(picture, x, y);
    return (0.2126 * (p >> 24) + 0.7152 * ((p >> 16) & 0xFF) + 0.0722 * ((p >> 8) & 0xFF)) / 255;
}

// A light text meant for artwork that is absent here reads on the artwork's stand-in: over a
// button's background, over a picture beneath a label or holding it (a section header); a dark
// text leaves the stand-in pale.
TEST(ViewDrawingTest, StandInsOfArtworkGiveLightTextsTheirContrast) {
    auto root = coloured({0, 0, 200, 150}, Color::white());
    auto button = Button::create(ButtonType::Custom, {0, 0, 100, 40});
    button->setBackgroundImage(Image::imageNamed("error_panel_button.png"));
    button->setTitle("Reload");
    button->setTitleColor(Color::white());
    root->addSubview(button);
    for (const auto& [x, colour] : {std::pair{0.0, Color::white()}, std::pair{100.0, Color::black()}}) {
        auto picture = ImageView::create({x, 50, 100, 40});
        picture->setImage(Image::imageNamed("time_back.png"));
        root->addSubview(picture);
        auto time = Label::create({x, 50, 100, 40}, "3 minutes ago");
        time->setTextColor(colour);
        root->addSubview(time);
    }
    auto header = ImageView::create({0, 100, 200, 40});
    header->setImage(Image::imageNamed("top_section.png"));
    auto range = Label::create({5, 0, 100, 40}, "1-60");
    range->setTextColor(Color::white());
    header->addSubview(range);
    root->addSubview(header);

    const auto drawn = drawView(*root, kScale);
    EXPECT_LT(luminanceAt(*drawn, 3, 3), 0.5);   // beside the title, inside the button
    EXPECT_LT(luminanceAt(*drawn, 3, 53), 0.5);  // beside the time
    EXPECT_GT(luminanceAt(*drawn, 103, 53), 0.6);
    EXPECT_LT(luminanceAt(*drawn, 150, 103), 0.5);  // beside the header's number
}

// A button's title lies on the button's own background picture, not on a stand-in the button is
// laid over: that stand-in is drawn as it is without the button.
TEST(ViewDrawingTest, AButtonsTitleOnItsOwnArtworkLeavesTheStandInUnderIt) {
    auto root = coloured({0, 0, 200, 100}, Color::white());
    auto card = ImageView::create({0, 0, 200, 100});
    card->setImage(Image::imageNamed("guide_card.png"));
    root->addSubview(card);
    const auto alone = drawView(*root, kScale);
    auto button = Button::create(ButtonType::Custom, {50, 30, 100, 40});
    button->setBackgroundImage(Image::imageNamed("about_icon_button.png"));
    button->setTitle("Sign up later");
    button->setTitleColor(Color::white());
    root->addSubview(button);
    EXPECT_EQ(at(*drawView(*root, kScale), 10, 10), at(*alone, 10, 10));
}

// A dark text over a stand-in reads also where the stand-in lies on a dark screen, as over the
// pale artwork it was meant for: beside the text, the stand-in is light on black as on white.
TEST(ViewDrawingTest, StandInsOfArtworkGiveDarkTextsTheirContrast) {
    for (const Color& screen : {Color::black(), Color::white()}) {
        auto root = coloured({0, 0, 100, 40}, screen);
        auto picture = ImageView::create({0, 0, 100, 40});
        picture->setImage(Image::imageNamed("post_tag_back.png"));
        root->addSubview(picture);
        auto hint = Label::create({0, 0, 100, 40}, "Add tags");
        hint->setBackgroundColor(Color::clear());
        root->addSubview(hint);
        EXPECT_GT(luminanceAt(*drawView(*root, kScale), 3, 3), 0.5) << "on a screen of " << screen.red;
    }
}

// A navigation bar's picture is opaque artwork: its translucent stand-in lies on the bar's own
// colour, so a pale page under a see-through black bar leaves its white title readable.
TEST(ViewDrawingTest, ABarsStandInPictureLiesOnTheBarsColour) {
    auto root = coloured({0, 0, 320, 100}, Color::rgba(0.97, 0.87, 0.5));
    auto bar = NavigationBar::create();
    bar->setBarStyle(BarStyle::Black);
    bar->setTranslucent(true);
    bar->setBackgroundImage(Image::imageNamed("nav_bar.png"));
    root->addSubview(bar);
    EXPECT_LT(luminanceAt(*drawView(*root, kScale), 300, 10), 0.5);
}

// A title standing for an absent picture's lettering is shown whole in its button, as the
// lettering would be; a title over no picture keeps its font and is cut by its line break mode.
TEST(ViewDrawingTest, AStandInPicturesTitleIsShownWhole) {
    struct Case {
        std::string title;
        Rect frame;
        const char* background;
        bool whole;
    };
    for (const Case& c : {Case{"Wallpapers", {0, 0, 90, 35}, "top_menu_wp.png", true},
                          Case{"Help", {0, 0, 32, 35}, "top_help_button.png", true},
                          Case{"Share this image", {0, 0, 86, 26}, "detail_share_button.png", true},
                          Case{"Share this image", {0, 0, 86, 26}, nullptr, false}}) {
        auto button = Button::create(ButtonType::Custom, c.frame);
        button->setTitle(c.title);
        if (c.background) button->setBackgroundImage(Image::imageNamed(c.background));
        const Font font = buttonTitleFont(*button, c.frame.width());
        const std::string shown = textShown(c.title, font, c.frame.size, 1, button->titleLabel()->lineBreakMode());
        EXPECT_EQ(shown == c.title, c.whole) << c.title << " shown as " << shown;
        EXPECT_EQ(font.pointSize < button->titleLabel()->font().pointSize, c.whole) << c.title;
    }
}

// The rows of `picture` holding dark ink: from the first to the last.
std::pair<int, int> inkedRows(const Image& picture) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (support::pixel(picture, x, y)[1] < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A line of text a little taller than its label (17-point text in 18 points) is drawn whole:
// capitals and descenders, as in a label with room to spare.
TEST(ViewDrawingTest, ALineTallerThanItsLabelKeepsItsGlyphsWhole) {
    std::pair<int, int> rows[2];
    int i = 0;
    for (const double height : {40.0, 18.0}) {
        auto root = coloured({0, 0, 200, height}, Color::white());
        root->addSubview(Label::create({0, 0, 200, height}, "Tavelin's settings: gyp"));
        rows[i++] = inkedRows(*drawView(*root, kScale));
    }
    ASSERT_GE(rows[1].first, 0);
    EXPECT_NEAR(rows[1].second - rows[1].first, rows[0].second - rows[0].first, 1);
}

// A chosen button's stand-in shows the choice.
TEST(ViewDrawingTest, AChosenButtonsStandInShowsTheChoice) {
    auto button = Button::create(ButtonType::Custom, {0, 0, 100, 30});
    button->setBackgroundImage(Image::imageNamed("ranking_tab.png"));
    button->setBackgroundImage(Image::imageNamed("ranking_tab.png"), ControlStateSelected);
    const std::uint32_t plain = at(*drawView(*button, kScale), 5, 5);
    button->setSelected(true);
    EXPECT_NE(at(*drawView(*button, kScale), 5, 5), plain);
}

// The selected tab shows: its slot is drawn unlike the same place of another slot, and the look
// moves with the selection.
TEST(ViewDrawingTest, TheSelectedTabShows) {
    auto bar = TabBar::create();
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (int i = 0; i < 5; ++i) items.push_back(TabBarItem::create("Tab" + std::to_string(i), nullptr, i));
    bar->setItems(items);
    bar->setSelectedItem(items[1]);
    const auto first = drawView(*bar, kScale);
    EXPECT_NE(at(*first, 64 + 6, 6), at(*first, 6, 6));
    bar->setSelectedItem(items[0]);
    const auto second = drawView(*bar, kScale);
    EXPECT_NE(at(*second, 6, 6), at(*second, 64 + 6, 6));
    EXPECT_EQ(at(*second, 6, 6), at(*first, 64 + 6, 6));
}

// A picture let go while the canvas lives cannot have its converted pixels drawn for another
// picture made in its place.
TEST(ViewDrawingTest, ACanvasDrawsEachPictureItWasGiven) {
    Canvas canvas(Rect(0, 0, 64, 1), 1);
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t colour = i % 2 ? kRed : kBlue;
        canvas.image(Image::filled(1, 1, colour), Rect(i, 0, 1, 1));  // freed by the next turn
    }
    const auto drawn = canvas.picture();
    for (int i = 0; i < 64; ++i) EXPECT_EQ(at(*drawn, (i + 0.5) / kScale, 0), i % 2 ? kRed : kBlue) << i;
}

// A text cut short is drawn as the text that it is said to show.
TEST(ViewDrawingTest, ACutTextIsDrawnAsWhatShowsOfIt) {
    struct Case {
        const char* text;
        TextStyle style;
    };
    const Font font = Font::systemFont(12);
    const Rect box(0, 0, 60, 2 * sizeWithFont("x", font).height);
    for (const Case& c : {Case{"Sunny Phone wallpapers", {font}},
                          Case{"Sunny Phone wallpapers", {font, Color::black(), TextAlignment::Right}},
                          Case{"one\ntwo\nthree", {font, Color::black(), TextAlignment::Left, 0}},
                          Case{"a phone dressed for the seasons", {font, Color::black(), TextAlignment::Center, 0}},
                          Case{"Sunny Phone wallpapers", {font, Color::black(), TextAlignment::Left, 1, true,
                                                          LineBreakMode::TruncateHead}}}) {
        const std::string shown = textShown(c.text, font, box.size, c.style.lines, c.style.mode);
        ASSERT_NE(shown, c.text);
        Canvas cut(box, kScale);
        cut.text(c.text, box, c.style);
        Canvas whole(box, kScale);
        whole.text(shown, box, c.style);
        EXPECT_EQ(cut.picture()->rgba(), whole.picture()->rgba()) << c.text << " shown as " << shown;
    }
}

TEST(ViewDrawingTest, ScrollViewsShowTheirContentAtTheOffset) {
    auto scroll = ScrollView::create({0, 0, 20, 20});
    scroll->setContentSize({20, 60});
    scroll->addSubview(coloured({0, 0, 20, 30}, Color::rgba(1, 0, 0)));
    scroll->addSubview(coloured({0, 30, 20, 30}, Color::rgba(0, 0, 1)));
    EXPECT_EQ(at(*drawView(*scroll, kScale), 10, 10), kRed);
    scroll->setContentOffset({0, 30});
    EXPECT_EQ(at(*drawView(*scroll, kScale), 10, 10), kBlue);
}

TEST(ViewDrawingTest, ButtonsShowThePictureOfTheirState) {
    auto button = Button::create(ButtonType::Custom, {0, 0, 20, 20});
    button->setBackgroundImage(Image::filled(1, 1, kBlue));
    button->setBackgroundImage(Image::filled(1, 1, kGreen), ControlStateSelected);
    EXPECT_EQ(at(*drawView(*button, kScale), 10, 10), kBlue);
    button->setSelected(true);
    EXPECT_EQ(at(*drawView(*button, kScale), 10, 10), kGreen);
}

// The add button shows its glyph, in the accent colour, with no picture of its own.
TEST(ViewDrawingTest, TheAddButtonShowsItsPlus) {
    auto root = coloured({0, 0, 29, 29}, Color::white());
    root->addSubview(Button::create(ButtonType::ContactAdd, {0, 0, 29, 29}));
    const std::uint32_t centre = at(*drawView(*root, kScale), 14.5, 14.5);
    EXPECT_LT(centre >> 24, 0x80u) << std::hex << centre;          // red
    EXPECT_GT((centre >> 8) & 0xFF, 0xC0u) << std::hex << centre;  // blue
}

class ScreenDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        ChoiceView::resetShown();
        FirstResponder::reset();
    }
    std::shared_ptr<Window> window = Window::create({0, 0, 320, 568});
};

TEST_F(ScreenDrawingTest, AlertsDimTheScreenAndTheKeyboardCoversItsBottom) {
    auto screen = drawScreen();
    ASSERT_EQ(screen->width(), 640);
    ASSERT_EQ(screen->height(), 1136);
    EXPECT_EQ(at(*screen, 10, 300), kWhite);

    auto field = TextField::create({10, 100, 200, 30});
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    const Rect keyboard = FirstResponder::keyboardFrame();
    screen = drawScreen();
    EXPECT_NE(at(*screen, 10, keyboard.midY()), kWhite);
    EXPECT_EQ(at(*screen, 10, keyboard.minY() - 5), kWhite);
    ASSERT_TRUE(field->resignFirstResponder());

    auto alert = AlertView::create("Title", "Message", {}, std::string("OK"));
    alert->show();
    screen = drawScreen();
    const std::uint32_t dimmed = at(*screen, 10, 300);
    EXPECT_NE(dimmed, kWhite);
    EXPECT_EQ(dimmed >> 24, (dimmed >> 16) & 0xFF);  // still grey
    EXPECT_NE(at(*screen, 160, 284), dimmed);         // the alert's box over it
}

// The mail composer is drawn as the phone shows it: its bar, the address and subject lines and the
// body on white, none of it black below the status band.
TEST_F(ScreenDrawingTest, TheMailComposerDrawsItsBarLinesAndBody) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto composer = MailComposeViewController::create();
    composer->setToRecipients({"support@example.com"});
    composer->setSubject("Inquiry");
    composer->setMessageBody("Hello", false);
    root->presentViewController(composer, false);
    const auto screen = drawScreen();
    const auto inked = [&](double top, double bottom) {  // the pixels in a band that are not white
        int count = 0;
        for (double y = top; y < bottom; y += 0.5)
            for (double x = 0; x < 320; x += 0.5) count += at(*screen, x, y) != kWhite;
        return count;
    };
    const std::uint32_t bar = at(*screen, 160, 22);
    EXPECT_NE(bar, kWhite);
    EXPECT_NE(bar & 0xFFFFFF00u, 0u);  // not black
    EXPECT_EQ(at(*screen, 300, 400), kWhite);
    for (const auto& [top, bottom] : {std::pair{64.0, 108.0}, std::pair{152.0, 196.0}, std::pair{196.0, 240.0}})
        EXPECT_GT(inked(top, bottom), 20) << top;  // To, Subject, the body's first line
}

}  // namespace
