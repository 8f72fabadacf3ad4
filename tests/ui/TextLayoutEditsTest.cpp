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

// Seeded random edit sequences that run on as one word wider than a line, wrapped between
// characters, of each kind.
TEST_P(TextLayoutEdits, EditsOfOneLongWordLayOutAsTheWholeText) {
    std::size_t withinWord = 0;
    for (const textedits::UnbrokenWord& word : textedits::unbrokenWords()) {
        std::mt19937 random(3);
        std::string script;
        for (int i = 0; i < 64; ++i) script += static_cast<char>(random() & 0xFF);
        const textedits::EditOutcome outcome = textedits::runEdits(script, GetParam(), 8, word);
        EXPECT_EQ(outcome.difference, "") << word.name;
        withinWord += outcome.continuedWithinWord;
    }
    EXPECT_GT(withinWord, 0u) << "no edit laid out from a line that starts inside a word";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextLayoutEdits, ::testing::ValuesIn(textedits::layoutShapes()),
                         [](const ::testing::TestParamInfo<LayoutShape>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Typed a character at a time at the end of a long text, of words or of one word wider than the
// line, at odd and even sizes drawn at the device's scale, each keystroke lays out the last lines
// only and draws them without laying the text out again whole, the pixels those of the whole layout.
TEST(TextLayoutEditsTest, TypingAtTheEndDrawsWithoutASecondLayout) {
    const std::string words = "The third page stops after a like, every time. ";
    const std::string wordsTyped = "Then nothing moves at all. ";
    const std::string word = "Pneumonoultramicroscopicsilicovolcanoconiosis";
    const std::string wordTyped = "Supercalifragilistic";
    const struct {
        double size;
        kit::TextAlignment alignment;
        const std::string& repeated;
        const std::string& typed;
    } cases[] = {{13, kit::TextAlignment::Left, words, wordsTyped},
                 {14, kit::TextAlignment::Left, words, wordsTyped},
                 {17, kit::TextAlignment::Left, words, wordsTyped},
                 {15, kit::TextAlignment::Center, words, wordsTyped},
                 {13, kit::TextAlignment::Left, word, wordTyped},
                 {14, kit::TextAlignment::Right, word, wordTyped},
                 {17, kit::TextAlignment::Center, word, wordTyped}};
    for (const auto& [size, alignment, repeated, typed] : cases) {
        const LayoutShape shape{"typing", 280, size, kit::LineBreakMode::WordWrap, alignment};
        textedits::WholeLayoutCheck check(shape);
        std::string text;
        while (text.size() < 700) text += repeated;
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
