// Right-to-left text cut short with "…" lies in its box as a left-to-right one does: centred or
// right-aligned by its ink, its first letter (at its right end) drawn whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "support/PixelRange.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/NavigationBar.h"
#include "ui/TextMetrics.h"
#include "ui/ViewDrawing.h"

namespace {

using namespace kit;

constexpr double kDeviceScale = 2;
const char* const kEnglish = "Christopher Alexander Montgomery of the Northern Hills";
const char* const kArabic = "عبد الرحمن بن محمد بن عبد العزيز الفلاني من المدينة المنورة";
const char* const kHebrew = "אברהם בן יצחק הכהן מן העיר העתיקה של ירושלים הבירה";

// The first and last pixel columns holding anything in which `inked` is true, if any.
template <typename Inked>
std::optional<std::pair<int, int>> inkedColumns(const Image& picture, Inked inked) {
    std::optional<std::pair<int, int>> columns;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (inked(x, y)) {
                columns = columns ? std::make_pair(columns->first, x) : std::make_pair(x, x);
                break;
            }
    return columns;
}

std::pair<int, int> inkOf(const std::string& text, Rect box, TextAlignment alignment) {
    Canvas canvas(box, kDeviceScale);
    canvas.text(text, box, {Font::systemFont(15), Color::black(), alignment});
    const auto picture = canvas.picture();
    const auto ink = inkedColumns(*picture, [&](int x, int y) { return support::pixel(*picture, x, y)[3] != 0; });
    EXPECT_TRUE(ink) << text;
    return ink.value_or(std::make_pair(0, 0));
}

// What shows of a cut right-to-left text fits its box and is drawn there as that part alone would
// be, centred or right-aligned by its own width; an Arabic one's ink lies centred where an English
// one's does.
TEST(RightToLeftTextTest, ACutRightToLeftTextIsCentredAndRightAlignedAsALeftToRightOne) {
    const Rect box(0, 0, 160, 24);
    const Font font = Font::systemFont(15);
    for (const char* text : {kArabic, kHebrew})
        for (const TextAlignment alignment : {TextAlignment::Center, TextAlignment::Right}) {
            const std::string shown = textShown(text, font, box.size, 1, LineBreakMode::TruncateTail);
            ASSERT_NE(shown, text);
            EXPECT_LE(sizeWithFont(shown, font).width, box.width()) << shown;
            Canvas cut(box, kDeviceScale);
            cut.text(text, box, {font, Color::black(), alignment});
            Canvas part(box, kDeviceScale);
            part.text(shown, box, {font, Color::black(), alignment});
            EXPECT_EQ(cut.picture()->rgba(), part.picture()->rgba()) << shown;
        }
    const auto arabic = inkOf(kArabic, box, TextAlignment::Center);
    const auto english = inkOf(kEnglish, box, TextAlignment::Center);
    EXPECT_NEAR(arabic.first + arabic.second, english.first + english.second, 2 * 2);
    EXPECT_LT(arabic.second, box.width() * kDeviceScale - 1);  // the first letter whole
}

// A long Arabic title on the bar is cut to its room and centred in it, its first letter clear of
// the room's right edge, as an English title is.
TEST(RightToLeftTextTest, ANavigationBarCentresACutRightToLeftTitle) {
    const auto titleInk = [](const char* title) {
        auto bar = NavigationBar::create();
        auto item = NavigationItem::create("");
        bar->pushItem(item);
        const auto plain = drawView(*bar, kDeviceScale);
        item->setTitle(title);
        const auto titled = drawView(*bar, kDeviceScale);
        const auto ink = inkedColumns(*titled, [&](int x, int y) {
            return support::pixel(*titled, x, y) != support::pixel(*plain, x, y);
        });
        EXPECT_TRUE(ink) << title;
        return std::make_pair(ink.value_or(std::make_pair(0, 0)), bar->row().title);
    };
    const auto [english, room] = titleInk(kEnglish);
    const auto [arabic, arabicRoom] = titleInk(kArabic);
    EXPECT_EQ(arabicRoom, room);
    EXPECT_NEAR(arabic.first + arabic.second, english.first + english.second, 2 * 2);
    EXPECT_LT(arabic.second, room.maxX() * kDeviceScale - 1);
}

}  // namespace
