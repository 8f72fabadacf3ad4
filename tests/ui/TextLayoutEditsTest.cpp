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
