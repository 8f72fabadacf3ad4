// A text laid out from an earlier one (TextLayout.h laidText) is the text laid out whole, for any
// sequence of edits of any pieces of text: the same lines, breaks, heights, size and pixels.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "TextEdits.h"
#include "ui/TextUnits.h"

namespace {

using textedits::LayoutShape;

class TextLayoutEdits : public ::testing::TestWithParam<LayoutShape> {};

// Seeded random edit sequences, each edit checked against the whole layout. Seed 18 is one whose
// edits lay out otherwise when lines are kept up to any line's start.
TEST_P(TextLayoutEdits, SeededEditSequencesLayOutAsTheWholeText) {
    std::size_t continued = 0;
    for (const std::uint32_t seed : {1u, 2u, 18u}) {
        std::mt19937 random(seed);
        std::string script;
        for (int i = 0; i < 64; ++i) script += static_cast<char>(random() & 0xFF);
        const textedits::EditOutcome outcome = textedits::runEdits(script, GetParam(), 8);
        EXPECT_EQ(outcome.difference, "") << "seed " << seed;
        continued += outcome.continued;
    }
    EXPECT_GT(continued, 0u) << "no edit laid out from an earlier text's lines";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextLayoutEdits, ::testing::ValuesIn(textedits::layoutShapes()),
                         [](const ::testing::TestParamInfo<LayoutShape>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Typed a character at a time at the end of a long text, at odd and even sizes drawn at the
// device's scale, each keystroke lays out the last lines only and draws them without laying the
// text out again whole, the pixels those of the whole layout.
TEST(TextLayoutEditsTest, TypingAtTheEndDrawsWithoutASecondLayout) {
    const std::string typed = "Then nothing moves at all. ";
    const struct {
        double size;
        kit::TextAlignment alignment;
    } cases[] = {{13, kit::TextAlignment::Left},
                 {14, kit::TextAlignment::Left},
                 {17, kit::TextAlignment::Left},
                 {15, kit::TextAlignment::Center}};
    for (const auto& [size, alignment] : cases) {
        const LayoutShape shape{"typing", 280, size, kit::LineBreakMode::WordWrap, alignment};
        textedits::WholeLayoutCheck check(shape);
        std::string text;
        while (text.size() < 700) text += "The third page stops after a like, every time. ";
        EXPECT_EQ(check.difference(text, true), "");
        for (const char c : typed) {
            text += c;
            EXPECT_EQ(check.difference(text, true), "") << size << " points";
        }
        EXPECT_EQ(check.continued(), typed.size()) << size << " points";
        EXPECT_EQ(check.relaidToDraw(), 0u) << size << " points";
    }
}

// A right-to-left word typed after a text with no strong character and deleted again: the text
// that is left draws from the left, as it does typed straight.
TEST(TextLayoutEditsTest, ARightToLeftWordTypedAndDeletedLeavesTheTextLeftToRight) {
    std::string numbers;
    for (int n = 1000; n < 1110; ++n) numbers += std::to_string(n) + ", ";
    std::string emoji;
    while (emoji.size() < 660) emoji += "😀 👍  ";
    const struct {
        std::string start;
        std::string word;
        std::string typedAfter;
    } cases[] = {{numbers, "مرحبا", "x"}, {emoji, "שלום", "😀 "}};
    for (const auto& c : cases) {
        textedits::WholeLayoutCheck check(textedits::layoutShapes().front());
        std::string text = c.start;
        const auto edited = [&] { EXPECT_EQ(check.difference(text, true), ""); };
        edited();
        for (const kit::CodePoint& letter : kit::decodeUTF8(c.word)) {
            text += c.word.substr(letter.offset, letter.size);
            edited();
        }
        for (std::size_t left = kit::decodeUTF8(c.word).size(); left > 0; --left) {
            text.erase(kit::decodeUTF8(text).back().offset);
            edited();
        }
        for (const kit::CodePoint& typed : kit::decodeUTF8(c.typedAfter)) {
            text += c.typedAfter.substr(typed.offset, typed.size);
            edited();
        }
    }
}

}  // namespace
