#include "ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "ui/Label.h"
#include "ui/TextUnits.h"

namespace {

using kit::Font;
using kit::LineBreakMode;
using kit::Size;

const Font kHelvetica12 = Font::named("Helvetica", 12);  // ASCII 6 points, lines 14
constexpr double kFree = kit::kUnlimitedExtent;

struct MetricsCase {
    const char* name;
    const char* text;
    Font font;
    Size constraint;
    LineBreakMode mode;
    Size expected;
};

// Pinned results: screens' row heights depend on them.
const MetricsCase kCases[] = {
    {"empty", "", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {0, 0}},
    {"one line", "Hello world", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {66, 14}},
    {"wraps at the space", "Hello world", kHelvetica12, {40, 4000}, LineBreakMode::WordWrap, {30, 28}},
    {"spaces at a break take no width", "aaaa bbbb", kHelvetica12, {24, 4000}, LineBreakMode::WordWrap, {24, 28}},
    {"long word breaks by characters", "abcdefghij", kHelvetica12, {25, 4000}, LineBreakMode::WordWrap, {24, 42}},
    {"long word starts a line", "ab cdefghij", kHelvetica12, {40, 4000}, LineBreakMode::WordWrap, {36, 42}},
    {"character wrap fills lines", "ab cdefghij", kHelvetica12, {40, 4000}, LineBreakMode::CharacterWrap, {36, 28}},
    {"clip wraps like words", "ab cdefghij", kHelvetica12, {40, 4000}, LineBreakMode::Clip, {36, 42}},
    {"newline forces a break", "a\nbb", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {12, 28}},
    {"trailing newline adds a line", "a\n", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {6, 28}},
    {"height keeps whole lines", "a\nb\nc\nd", kHelvetica12, {300, 30}, LineBreakMode::WordWrap, {6, 28}},
    {"at least one line", "a\nb", kHelvetica12, {300, 5}, LineBreakMode::WordWrap, {6, 14}},
    {"width never exceeds the constraint", "W", kHelvetica12, {4, 100}, LineBreakMode::WordWrap, {4, 14}},
    {"wide characters are one em", "日本語のテキスト", kHelvetica12, {50, 4000}, LineBreakMode::WordWrap, {48, 28}},
    {"breaks between wide characters", "ab日本", kHelvetica12, {30, 4000}, LineBreakMode::WordWrap, {24, 28}},
    {"emoji is wide", "\xF0\x9F\x98\x80", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {12, 14}},
    {"other scripts 0.6 em, rounded up", "\xC3\xA9\xC3\xA9", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap,
     {15, 14}},
    {"malformed bytes count one each", "\xFF\xFE", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {15, 14}},
    {"combining marks take no width", "e\xCC\x81", kHelvetica12, {300, 4000}, LineBreakMode::WordWrap, {6, 14}},
    {"bold is wider", "Hi", Font::boldSystemFont(11), {300, 4000}, LineBreakMode::WordWrap, {13, 13}},
    {"system 17", "Hello", Font::systemFont(17), {kFree, kFree}, LineBreakMode::WordWrap, {43, 20}},
};

class TextMetricsTable : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(TextMetricsTable, MeasuresAsPinned) {
    const MetricsCase& c = GetParam();
    EXPECT_EQ(kit::sizeWithFont(c.text, c.font, c.constraint, c.mode), c.expected) << c.name;
}

// Printed and named by its description: "one line" is OneLine.
void PrintTo(const MetricsCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

std::string identifier(const char* description) {
    std::string name;
    bool wordStart = true;
    for (const char* p = description; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(TextMetricsTest, TextMetricsTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MetricsCase>& info) { return identifier(info.param.name); });

TEST(TextMetricsTest, LineHeightsRoundTwelveTenthsOfTheSize) {
    EXPECT_EQ(kit::lineHeight(Font::systemFont(11)), 13);
    EXPECT_EQ(kit::lineHeight(kHelvetica12), 14);
    EXPECT_EQ(kit::lineHeight(Font::boldSystemFont(14)), 17);
    EXPECT_EQ(kit::lineHeight(Font::systemFont(18)), 22);
}

TEST(TextMetricsTest, MeasurerAnswersFirstAndTheModelOtherwise) {
    kit::setTextMeasurer([](std::string_view text, const Font&, Size, LineBreakMode) -> std::optional<Size> {
        if (text == "pinned") return Size{300, 71};
        return std::nullopt;
    });
    EXPECT_EQ(kit::sizeWithFont("pinned", kHelvetica12, {300, 4000}), (Size{300, 71}));
    EXPECT_EQ(kit::sizeWithFont("other", kHelvetica12, {300, 4000}), (Size{30, 14}));
    kit::setTextMeasurer({});
    EXPECT_EQ(kit::sizeWithFont("pinned", kHelvetica12, {300, 4000}), (Size{36, 14}));
}

TEST(TextMetricsTest, LabelFitsOneLineWideAndMoreLinesWithinItsWidth) {
    auto label = kit::Label::create(kit::Rect(10, 20, 40, 10), "Hello world");
    label->setFont(kHelvetica12);
    label->sizeToFit();
    EXPECT_EQ(label->frame(), kit::Rect(10, 20, 66, 14));

    label->setFrame(kit::Rect(10, 20, 40, 10));
    label->setNumberOfLines(0);
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (Size{30, 28}));

    label->setText("one two three");  // three lines at 40 points, two kept: "one", "two"
    label->setFrame(kit::Rect(10, 20, 40, 10));
    label->setNumberOfLines(2);
    EXPECT_EQ(label->sizeThatFits(label->frame().size), (Size{18, 28}));
}

struct ShownCase {
    const char* name;
    const char* text;
    Size bounds;
    int numberOfLines;
    LineBreakMode mode;
    const char* shown;
};

// Helvetica 12: ASCII 6 points, "…" 7.2 points, lines 14.
const ShownCase kShownCases[] = {
    {"fits whole", "Hello world", {66, 14}, 1, LineBreakMode::TruncateTail, "Hello world"},
    {"tail, no space before the ellipsis", "Hello world", {40, 14}, 1, LineBreakMode::TruncateTail, "Hello\u2026"},
    {"head", "Hello world", {40, 14}, 1, LineBreakMode::TruncateHead, "\u2026world"},
    {"middle", "Hello world", {40, 14}, 1, LineBreakMode::TruncateMiddle, "He\u2026ld"},
    {"clip keeps the first line", "Hello world", {40, 14}, 1, LineBreakMode::Clip, "Hello"},
    {"wrap drops the lines below", "one two three", {40, 28}, 0, LineBreakMode::WordWrap, "one two"},
    {"the last line runs on to its cut", "one two three", {40, 28}, 0, LineBreakMode::TruncateTail,
     "one two t\u2026"},
    {"the line count limits before the height", "one two three", {40, 100}, 1, LineBreakMode::TruncateTail,
     "one t\u2026"},
    {"lines below end the last one shown with an ellipsis", "ab\ncd\nef", {40, 28}, 0, LineBreakMode::TruncateTail,
     "ab\ncd\u2026"},
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class TextShownTable : public ::testing::TestWithParam<ShownCase> {};

TEST_P(TextShownTable, CutsWhereTheModelCuts) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(kit::textShown(c.text, kHelvetica12, c.bounds, c.numberOfLines, c.mode), c.shown) << c.name;
}

INSTANTIATE_TEST_SUITE_P(TextMetricsTest, TextShownTable, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return identifier(info.param.name); });

TEST(TextMetricsTest, LabelDescribesWhatShowsOfItsText) {
    auto label = kit::Label::create(kit::Rect(0, 0, 40, 14), "Hello");
    label->setFont(kHelvetica12);
    kit::Dict whole;
    label->describe(whole);
    EXPECT_FALSE(whole.contains("shown"));
    label->setText("Hello world");
    kit::Dict cut;
    label->describe(cut);
    EXPECT_EQ(cut["text"].stringValue(), "Hello world");
    EXPECT_EQ(cut["shown"].stringValue(), "Hello\u2026");
}

TEST(TextUnitsTest, CountsUTF16UnitsAndReplacesRanges) {
    EXPECT_EQ(kit::utf16Length(""), 0u);
    EXPECT_EQ(kit::utf16Length("a\xC3\xA9日\xF0\x9F\x98\x80"), 5u);  // a é 日 😀(2)
    EXPECT_EQ(kit::utf16Length("\xE6\x97"), 2u);                    // a cut sequence: two bytes, two characters
    EXPECT_EQ(kit::replacingRange("a\xF0\x9F\x98\x80" "b", {1, 2}, "x"), "axb");
    EXPECT_EQ(kit::replacingRange("abc", {1, 0}, "-"), "a-bc");
    EXPECT_EQ(kit::replacingRange("abc", {2, 99}, ""), "ab");
    EXPECT_EQ(kit::replacingRange("abc", {99, 1}, "!"), "abc!");
    EXPECT_EQ(kit::utf8Offset("日本", 1), 3u);
}

TEST(TextUnitsTest, RejectsOverlongAndSurrogateSequences) {
    EXPECT_EQ(kit::decodeUTF8("\xC0\xAF").size(), 2u);      // overlong "/"
    EXPECT_EQ(kit::decodeUTF8("\xED\xA0\x80").size(), 3u);  // a lone surrogate
    const auto points = kit::decodeUTF8("\xE2\x82\xAC!");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].value, U'€');
    EXPECT_EQ(points[1].offset, 3u);
}

}  // namespace
