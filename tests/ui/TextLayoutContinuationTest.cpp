// A long wrapped text laid out from the lines an earlier text of the same shape shares with it
// breaks, measures and draws exactly as the same text laid out whole, whatever is typed, inserted
// or deleted, in any script; a text with a right-to-left character is laid out whole.
#include "ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextMetrics.h"
#include "ui/TextUnits.h"

namespace {

using kit::Font;
using kit::LineBreakMode;
using kit::TextAlignment;

const Font kContinuationFont = Font::named("Helvetica", 14);

struct ContinuationCase {
    const char* name;
    std::vector<std::string> words;  // repeated to make the text
    double width;
    LineBreakMode mode;
    TextAlignment alignment;
    bool continues;  // whether the text's last lines are laid out from an earlier one's
};

void PrintTo(const ContinuationCase& c, std::ostream* out) { *out << c.name; }

const ContinuationCase kContinuationCases[] = {
    {"Latin", {"The ", "third ", "page ", "stops ", "after ", "a ", "like, ", "every ", "time. "}, 280,
     LineBreakMode::WordWrap, TextAlignment::Left, true},
    {"Latin centred", {"Then ", "nothing ", "moves. ", "A ", "wallpaper ", "of ", "waves. "}, 200,
     LineBreakMode::WordWrap, TextAlignment::Center, true},
    {"character wrap", {"Pastel ", "waves ", "on ", "a ", "stamp, ", "summer. "}, 150, LineBreakMode::CharacterWrap,
     TextAlignment::Left, true},
    {"words wider than the line", {"Supercalifragilisticexpialidocious", "Waves ", "ok "}, 120,
     LineBreakMode::WordWrap, TextAlignment::Right, true},
    {"CJK", {"壁紙", "とアイコン", "を", "ホーム画面", "に。", "漂亮的图标", "，"}, 180, LineBreakMode::WordWrap,
     TextAlignment::Left, true},
    {"Japanese with small kana and sound marks", {"コーヒー", "を", "ちょっと", "飲みます。", "人々", "、", "ゃ"}, 170,
     LineBreakMode::WordWrap, TextAlignment::Center, true},
    {"emoji and marks", {"Café ", "naïve 👍🏽 ", "🇯🇵🇫🇷 ", "e\u0301t\u00e9 ", "👨‍👩‍👧 ", "ok. "}, 160,
     LineBreakMode::WordWrap, TextAlignment::Left, true},
    {"spaces, tabs and paragraphs", {"one  ", "two\t", "three\n", "\n", "four ", "  five ", "six.\n"}, 140,
     LineBreakMode::WordWrap, TextAlignment::Left, true},
    {"lone marks", {"Words ", "with ", " \u0301", "marks ", " \u0308", "that ", " \u0E31", "lean ", " \u093F", "on ",
                    " \uFE0F", "what ", " \u20E3", "is ", " \U0001F3FD", "before. "}, 160, LineBreakMode::WordWrap,
     TextAlignment::Left, true},
    {"CJK, emoji and Latin", {"漢字 ", "😀 ", "text ", "かな", "👨\u200D👩\u200D👧 ", "mixed ", "，", "in. "}, 170,
     LineBreakMode::WordWrap, TextAlignment::Left, true},
    {"one unbroken word", {"Pneumonoultramicroscopicsilicovolcanoconiosis"}, 200, LineBreakMode::WordWrap,
     TextAlignment::Left, true},
    {"one word of letters and digits", {"Wallpaper2026", "icons", "7Waves"}, 170, LineBreakMode::CharacterWrap,
     TextAlignment::Center, true},
    {"right to left among them", {"Nice ", "icon ", "هذه ", "أيقونة ", "and ", "זה ", "יפה "}, 180,
     LineBreakMode::WordWrap, TextAlignment::Left, false},
};

std::string continuationTextOf(const ContinuationCase& c, std::size_t bytes) {
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) text += c.words[i % c.words.size()];
    return text;
}

class TextLayoutContinuation : public ::testing::TestWithParam<ContinuationCase> {
protected:
    std::shared_ptr<const kit::LaidText> laid(const std::string& text) const {
        const ContinuationCase& c = GetParam();
        return kit::laidText(text, kContinuationFont, c.width, c.mode, c.alignment);
    }
    // The text laid out whole: a width that differs by far less than the engine's unit lays out
    // alike, and no text kept has it, so nothing is taken from an earlier layout.
    std::shared_ptr<const kit::LaidText> laidWhole(const std::string& text) {
        const ContinuationCase& c = GetParam();
        return kit::laidText(text, kContinuationFont, c.width + 1e-7 * static_cast<double>(++wholeLayouts_), c.mode, c.alignment);
    }
    void expectLaidOutAsWhole(const std::string& text) {
        const auto pieced = laid(text);
        const auto whole = laidWhole(text);
        ASSERT_EQ(pieced->lines().size(), whole->lines().size()) << text;
        for (std::size_t i = 0; i < whole->lines().size(); ++i) {
            const kit::LaidLine& a = pieced->lines()[i];
            const kit::LaidLine& b = whole->lines()[i];
            ASSERT_TRUE(a.begin == b.begin && a.end == b.end && a.width == b.width && a.height == b.height)
                << "line " << i << " of " << text;
        }
        ASSERT_EQ(pieced->logicalSize(), whole->logicalSize()) << text;
    }

private:
    int wholeLayouts_ = 0;
};

TEST_P(TextLayoutContinuation, TypingInsertingAndDeletingLayOutAsTheWholeText) {
    const std::string text = continuationTextOf(GetParam(), 1100);
    // Typed a character at a time past the first 600 bytes.
    std::size_t typed = 600;
    while (typed < text.size() && (static_cast<unsigned char>(text[typed]) & 0xC0) == 0x80) ++typed;
    const auto characters = kit::decodeUTF8(std::string_view(text).substr(typed));
    for (const kit::CodePoint& c : characters) expectLaidOutAsWhole(text.substr(0, typed + c.offset + c.size));
    // A word inserted into the middle, then the end deleted a character at a time.
    std::string edited = text;
    std::size_t middle = edited.find(' ', edited.size() / 2);
    if (middle == std::string::npos) middle = edited.size() / 2;
    while ((static_cast<unsigned char>(edited[middle]) & 0xC0) == 0x80) ++middle;
    edited.insert(middle, "inserted words ");
    expectLaidOutAsWhole(edited);
    for (int i = 0; i < 40; ++i) {
        const auto last = kit::decodeUTF8(edited).back();
        edited.erase(last.offset);
        expectLaidOutAsWhole(edited);
    }
}

// What is drawn of a text laid out from an earlier one's lines is what is drawn of it laid out whole
// (the lines drawn one by one where they fall on the drawing's grid, else the whole layout).
TEST_P(TextLayoutContinuation, DrawsAsTheWholeText) {
    const ContinuationCase& c = GetParam();
    const std::string text = continuationTextOf(c, 1200);
    const kit::TextStyle style{
        .font = kContinuationFont, .alignment = c.alignment, .lines = 0, .centreVertically = false, .mode = c.mode};
    const double height = std::ceil(laidWhole(text)->logicalSize().height);
    const auto draw = [&](double width) {
        const kit::Rect box(0, 0, width, height);
        kit::Canvas canvas(box, 2);
        canvas.text(text, box, style);
        return canvas.picture();
    };
    laid(text.substr(0, 1100));  // the text's first lines are kept, only its last laid out
    const std::size_t before = kit::textBytesLaidOut();
    laid(text);
    const std::size_t laidOut = kit::textBytesLaidOut() - before;
    EXPECT_EQ(laidOut < text.size(), c.continues) << laidOut << " of " << text.size() << " bytes laid out";
    const auto pieced = draw(c.width);
    const auto whole = draw(c.width + 1e-7);
    ASSERT_EQ(pieced->width(), whole->width());
    ASSERT_EQ(pieced->height(), whole->height());
    EXPECT_TRUE(pieced->rgba() == whole->rgba());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextLayoutContinuation, ::testing::ValuesIn(kContinuationCases),
                         [](const ::testing::TestParamInfo<ContinuationCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The image backend places each glyph on the whole pixel nearest its position, which drawing a
// continued text line by line rests on (TextLayoutLineStart.h): a glyph drawn from points within
// one pixel covers the same pixels; from a point past half a pixel, those of the next pixel.
TEST(TextLayoutContinuationTest, TheImageBackendPlacesEachGlyphOnAWholePixel) {
    constexpr double kScale = 2;
    const kit::TextStyle style{
        .font = kContinuationFont, .lines = 1, .centreVertically = false, .mode = LineBreakMode::Clip};
    const auto drawn = [&](double pixels) {  // the glyph's start, right of a whole pixel
        kit::Canvas canvas(kit::Rect(0, 0, 30, 30), kScale);
        canvas.translate({pixels / kScale, 0});
        canvas.text("H", kit::Rect(0, 0, 20, 20), style);
        return canvas.picture()->rgba();
    };
    const struct {
        double from;
        double to;
        bool same;
    } moves[] = {{0, 0.4, true}, {0.6, 1, true}, {0, 1, false}};
    for (const auto& move : moves)
        EXPECT_EQ(drawn(move.from) == drawn(move.to), move.same) << move.from << " to " << move.to;
}

// A keystroke at the end of a long text, of words or of one word wrapped between characters, lays
// out its last lines, not the whole text again.
TEST(TextLayoutContinuationTest, AKeystrokeAtTheEndOfALongTextLaysOutItsLastLines) {
    for (const char* repeated :
         {"Every keystroke lays out the last lines only. ", "Pneumonoultramicroscopicsilicovolcanoconiosis"}) {
        SCOPED_TRACE(repeated);
        std::string text;
        while (text.size() < 2000) text += repeated;
        kit::laidText(text, kContinuationFont, 280, LineBreakMode::WordWrap);
        const std::size_t before = kit::textBytesLaidOut();
        text += "x";
        const auto laid = kit::laidText(text, kContinuationFont, 280, LineBreakMode::WordWrap);
        ASSERT_GT(laid->lines().size(), 20u);
        std::size_t longest = 0;
        for (const kit::LaidLine& line : laid->lines()) longest = std::max(longest, line.end - line.begin + 1);
        EXPECT_LE(kit::textBytesLaidOut() - before, 3 * longest);
    }
}

}  // namespace
