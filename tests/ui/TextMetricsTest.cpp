/*
 * Tests text measuring and cutting: sizeWithFont gives the size of a text under a width and height
 * constraint and a line break mode, and textShown gives the string that shows in given bounds. It
 * also tests the UTF-16 and UTF-8 helpers. Expected sizes are built from widthOf and heightOf,
 * which measure single lines and stacks of "x" lines with the same call, so the tables hold
 * whatever the font's real metrics are. Other tests check that a Label's sizeToFit, sizeThatFits
 * and describe agree with these measures, and that an installed text measurer is asked first. They
 * also check that the canvas draws wrapped text of either direction within the measured width.
 */
#include "ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TextUnits.h"

namespace {

using kit::Font;
using kit::LineBreakMode;
using kit::Size;

// The font of every table case; widthOf and heightOf measure in it too, so expectations move with
// it.
const Font kHelvetica12 = Font::named("Helvetica", 12);
// As a constraint width, kFree leaves lines to break only at newlines, as the last kCases row
// shows.
constexpr double kFree = kit::kUnlimitedExtent;

// Measures on one line, as the drawing lays it out.
double widthOf(const char* text) { return kit::sizeWithFont(text, kHelvetica12).width; }
// The height of `lines` lines of plain Latin text.
double heightOf(int lines) {
    // The text has lines - 1 newlines: heightOf(3) measures "x\nx\nx". For lines of 1 or less the
    // loop never runs and one "x" is measured.
    std::string text = "x";
    for (int i = 1; i < lines; ++i) text += "\nx";
    return kit::sizeWithFont(text, kHelvetica12).height;
}

// One row of the sizing table: the expected size is the width of widestLine by the height of
// `lines` lines.
struct MetricsCase {
    const char* name;
    const char* text;
    double width;  // of the constraint; its height is free
    LineBreakMode mode;
    const char* widestLine;
    int lines;
};

// Rows with width 0 get their width from constraintOf, so their breaks do not depend on how wide a
// W is.
const MetricsCase kCases[] = {
    {"one line", "Hello world", 300, LineBreakMode::WordWrap, "Hello world", 1},
    {"wraps at the space", "Hello world", 40, LineBreakMode::WordWrap, "world", 2},
    {"a word wider than the line breaks between its letters, no hyphen", "WWWWWWWW", 0, LineBreakMode::WordWrap,
     "WWWW", 2},
    {"a long word starts a line", "ab WWWWWWWW", 0, LineBreakMode::WordWrap, "WWWW", 3},
    {"character wrap fills lines", "WWWW WWWW", 0, LineBreakMode::CharacterWrap, "WWWW W", 2},
    {"newline forces a break", "a\nbb", 300, LineBreakMode::WordWrap, "bb", 2},
    {"trailing newline adds a line", "a\n", 300, LineBreakMode::WordWrap, "a", 2},
    {"no width: lines break only at newlines", "one two three\nfour", kFree, LineBreakMode::WordWrap,
     "one two three", 2},
};

// A width of 0 in a case: just wider than four W.
double constraintOf(const MetricsCase& c) {
    // A width of 0 becomes one point more than four W (or "WWWW W" under character wrap). For
    // example, "WWWWWWWW" under word wrap then splits into two lines of four.
    return c.width > 0 ? c.width : c.mode == LineBreakMode::CharacterWrap ? widthOf("WWWW W") + 1 : widthOf("WWWW") + 1;
}

class TextMetricsTable : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(TextMetricsTable, MeasuresTheLinesTheDrawingLaysOut) {
    const MetricsCase& c = GetParam();
    // A height of 4000 is far more than any case needs, so no row is cut by height.
    const Size size = kit::sizeWithFont(c.text, kHelvetica12, {constraintOf(c), 4000}, c.mode);
    // Exact equality works because sizes are whole points and widthOf and heightOf measure through
    // the same function.
    EXPECT_EQ(size, (Size{widthOf(c.widestLine), heightOf(c.lines)})) << c.name;
}

// Printed and named by its description: "one line" is OneLine.
void PrintTo(const MetricsCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// Makes a gtest name from a description: characters that are not letters or digits are dropped,
// and each word after one starts with a capital. For example, "wraps at the space" becomes
// "WrapsAtTheSpace".
std::string identifier(const char* description) {
    std::string name;
    bool wordStart = true;
    for (const char* p = description; *p; ++p) {
        // The cast matters because passing a negative char, such as a UTF-8 byte, to isalnum or
        // toupper is undefined.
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

// An empty text measures zero. Other sizes are rounded up to whole points, and the constraint, the
// line limit and the font all bound or change the result.
TEST(TextMetricsTest, SizesAreWholePointsWithinTheConstraint) {
    EXPECT_EQ(kit::sizeWithFont("", kHelvetica12, {300, 4000}), (Size{0, 0}));
    const Size word = kit::sizeWithFont("Hello", kHelvetica12);
    EXPECT_GT(word.width, 0);
    EXPECT_EQ(word.width, std::ceil(word.width));
    EXPECT_EQ(word.height, std::ceil(word.height));
    // A W wider than the 4-point constraint is reported as exactly 4 wide.
    EXPECT_EQ(kit::sizeWithFont("W", kHelvetica12, {4, 100}).width, 4);
    // Room for two lines plus one point keeps two of the four lines.
    EXPECT_EQ(kit::sizeWithFont("a\nb\nc\nd", kHelvetica12, {300, heightOf(2) + 1}).height, heightOf(2));
    // A height too small for any line still measures one line.
    EXPECT_EQ(kit::sizeWithFont("a\nb", kHelvetica12, {300, 5}).height, heightOf(1));  // at least one line
    // The last argument caps the lines at 2, although "one", "two" and "three" each take a line at
    // this width.
    EXPECT_EQ(kit::sizeWithFont("one two three", kHelvetica12, {widthOf("one") + 1, kFree}, LineBreakMode::WordWrap, 2)
                  .height,
              heightOf(2));
    EXPECT_GT(kit::sizeWithFont("Hello world", Font::boldSystemFont(12)).width, widthOf("Hello world"));
    EXPECT_GT(kit::sizeWithFont("Hi", Font::systemFont(17)).width, widthOf("Hi"));
}

TEST(TextMetricsTest, WideAndMalformedTextIsMeasured) {
    const double wide = widthOf("日本語");
    // Three ideographs at 12 points should be close to 36 wide; boxes for missing glyphs would be
    // narrower.
    EXPECT_GE(wide, 3 * 12 - 1);  // a CJK face, not boxes
    EXPECT_EQ(kit::sizeWithFont("日本語日本語", kHelvetica12, {wide + 1, kFree}).height, heightOf(2) > 0 ? kit::sizeWithFont("日本語\n日本語", kHelvetica12).height : 0);
    // Each of the two bytes that starts no character is measured as one "?".
    EXPECT_EQ(widthOf("\xFF\xFE"), widthOf("??"));  // a byte that starts no character shows as "?"
}

TEST(TextMetricsTest, MeasurerAnswersFirstAndTheEngineOtherwise) {
    // The measurer is global: its answer is used when it returns a size, and the engine measures
    // when it returns nullopt.
    kit::setTextMeasurer([](std::string_view text, const Font&, Size, LineBreakMode) -> std::optional<Size> {
        if (text == "pinned") return Size{300, 71};
        return std::nullopt;
    });
    EXPECT_EQ(kit::sizeWithFont("pinned", kHelvetica12, {300, 4000}), (Size{300, 71}));
    EXPECT_EQ(kit::sizeWithFont("other", kHelvetica12, {300, 4000}).width, widthOf("other"));
    // An empty function removes the measurer, so "pinned" is measured by the engine again. It must
    // be removed here, or it would stay in force for later tests.
    kit::setTextMeasurer({});
    EXPECT_EQ(kit::sizeWithFont("pinned", kHelvetica12, {300, 4000}).width, widthOf("pinned"));
}

TEST(TextMetricsTest, LabelFitsOneLineWideAndMoreLinesWithinItsWidth) {
    auto label = kit::Label::create(kit::Rect(10, 20, 40, 10), "Hello world");
    label->setFont(kHelvetica12);
    // Under the label's default line count, sizeToFit widens the frame to hold the whole text on
    // one line and keeps its origin.
    label->sizeToFit();
    EXPECT_EQ(label->frame(), kit::Rect(10, 20, widthOf("Hello world"), heightOf(1)));

    label->setFrame(kit::Rect(10, 20, 40, 10));
    // With 0 (no line limit), sizeToFit keeps the 40-point width and wraps, so "world" is the
    // widest line.
    label->setNumberOfLines(0);
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (Size{widthOf("world"), heightOf(2)}));

    label->setText("one two three");  // three lines, two kept: "one", "two"
    label->setFrame(kit::Rect(10, 20, widthOf("three") + 1, 10));
    label->setNumberOfLines(2);
    // sizeThatFits answers without changing the frame. Of the three wrapped lines only two are
    // kept, and "one" is the wider of them.
    EXPECT_EQ(label->sizeThatFits(label->frame().size), (Size{widthOf("one"), heightOf(2)}));
}

struct ShownCase {
    const char* name;
    const char* text;
    // The bounds' width is measured from this string. Strings with the ellipsis give exactly room
    // for the expected cut.
    const char* widthOf;  // the bounds are as wide as this text, and one point more
    // The bounds' height is heightOf(lines).
    int lines;            // of the bounds' height
    // 0 lets the height alone limit the lines.
    int numberOfLines;
    LineBreakMode mode;
    const char* shown;
};

// Each row gives text, bounds, a line limit and a mode, and the string textShown must return. In
// "tail, no space before the ellipsis" the bounds fit "Hello …", yet the space is dropped, giving
// "Hello…".
const ShownCase kShownCases[] = {
    {"fits whole", "Hello world", "Hello world", 1, 1, LineBreakMode::TruncateTail, "Hello world"},
    {"tail, no space before the ellipsis", "Hello world", "Hello \u2026", 1, 1, LineBreakMode::TruncateTail,
     "Hello\u2026"},
    {"head", "Hello world", "\u2026world", 1, 1, LineBreakMode::TruncateHead, "\u2026world"},
    {"middle", "Hello world", "H\u2026orld", 1, 1, LineBreakMode::TruncateMiddle, "He\u2026rld"},
    {"clip keeps what fits of the first line", "Hello world", "Hello", 1, 1, LineBreakMode::Clip, "Hello"},
    {"wrap drops the lines below", "one two three", "three", 2, 0, LineBreakMode::WordWrap, "one two "},
    {"the last line runs on to its cut", "one two three", "two t\u2026", 2, 0, LineBreakMode::TruncateTail,
     "one two t\u2026"},
    {"the line count limits before the height", "one two three", "one t\u2026", 5, 1, LineBreakMode::TruncateTail,
     "one t\u2026"},
    {"lines below end the last one shown with an ellipsis", "ab\ncd\nef", "cd\u2026", 2, 0,
     LineBreakMode::TruncateTail, "ab\ncd\u2026"},
    {"a text with room is not cut", "Wallpapers", "Wallpapers", 1, 1, LineBreakMode::TruncateTail, "Wallpapers"},
    {"nothing fits: the ellipsis alone", "Hello", "\u2026", 1, 1, LineBreakMode::TruncateTail, "\u2026"},
    {"a wrapped paragraph above the cut one keeps its lines", "one two\nthree four\nfive", "three\u2026", 3, 0,
     LineBreakMode::TruncateTail, "one two\nthree\u2026"},
    {"lines below, with room: no space before the ellipsis", "ab \ncd", "ab \u2026", 1, 1,
     LineBreakMode::TruncateTail, "ab\u2026"},
    {"lines below a head cut", "ab\ncd", "\u2026ab", 1, 1, LineBreakMode::TruncateHead, "\u2026ab"},
    {"lines below a middle cut end it", "Hello world\nmore", "Hello\u2026", 1, 1, LineBreakMode::TruncateMiddle,
     "Hello\u2026"},
    {"paragraphs end at a carriage return too", "a\r\nbb bb\r\ncc dd ee", "bb bb", 3, 0, LineBreakMode::TruncateTail,
     "a\r\nbb bb\r\ncc\u2026"},
    {"clip keeps the characters wholly within", "Hello world", "Hello w", 1, 1, LineBreakMode::Clip, "Hello w"},
    {"malformed bytes are shown as they are", "\xFFHello world", "?Hello\u2026", 1, 1, LineBreakMode::TruncateTail,
     "\xFFHello\u2026"},
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class TextShownTable : public ::testing::TestWithParam<ShownCase> {};

TEST_P(TextShownTable, CutsOnlyWhereTheLinesAllowedAreFull) {
    const ShownCase& c = GetParam();
    // The extra point keeps the fitting string from being cut by rounding.
    const Size bounds{widthOf(c.widthOf) + 1, heightOf(c.lines)};
    EXPECT_EQ(kit::textShown(c.text, kHelvetica12, bounds, c.numberOfLines, c.mode), c.shown) << c.name;
}

INSTANTIATE_TEST_SUITE_P(TextMetricsTest, TextShownTable, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return identifier(info.param.name); });

// Texts of either direction and of both, wrapped within a comment's column.
struct DirectionCase {
    // Long literals are adjacent strings that the compiler joins into one text.
    const char* name;
    const char* text;
};

const DirectionCase kDirectionCases[] = {
    {"left to right", "This icon is very pretty and I like its colours a lot, thank you for it"},
    {"right to left", "هذه أيقونة جميلة "
                      "جدا وأحب الألوان "
                      "فيها كثيرا شكرا لك"},
    {"right to left with its own spaces", "זה   אייקון   יפה   "
                                          "מאוד   ואני   אוהב "
                                          "את הצבעים שלו"},
    {"right to left with English inside", "זה אייקון יפה "
                                          "מאוד עם English words "
                                          "בתוכו ועוד "
                                          "קצת מילים"},
    {"left to right with Arabic inside", "Nice icon, هذه أيقونة "
                                         "جميلة جدا, and the colours "
                                         "الألوان are lovely"},
};

void PrintTo(const DirectionCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class TextDirectionTable : public ::testing::TestWithParam<DirectionCase> {};

// The measure of a wrapped text is the width the canvas draws it in, whatever side its lines keep
// to, and a box of that measure shows every line.
TEST_P(TextDirectionTable, MeasuresTheWidthTheCanvasDraws) {
    const DirectionCase& c = GetParam();
    const Font font = Font::named("Helvetica-Bold", 11);
    // Pictures are kScale pixels per point, so ink positions in pixels are divided by kScale to
    // compare with the measured width.
    constexpr double kColumn = 180, kScale = 2;
    const Size size = kit::sizeWithFont(c.text, font, {kColumn, 4000});
    // The check on the measured width only means something if the text takes more than one line.
    ASSERT_GT(size.height, kit::sizeWithFont("x", font).height) << "the text wraps";
    // A box of exactly the measured size must show the text uncut.
    EXPECT_EQ(kit::textShown(c.text, font, size, 0, LineBreakMode::WordWrap), c.text);

    kit::Canvas canvas(kit::Rect(0, 0, kColumn, size.height), kScale);
    canvas.text(c.text, kit::Rect(0, 0, kColumn, size.height),
                {.font = font, .lines = 0, .centreVertically = false, .mode = LineBreakMode::WordWrap});
    const auto picture = canvas.picture();
    // left starts past the right edge and right at -1, so a picture with no ink leaves right <=
    // left.
    int left = picture->width(), right = -1;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            if (picture->rgba()[(static_cast<std::size_t>(y) * picture->width() + x) * 4 + 3] > 0) {
                left = std::min(left, x);
                // right is exclusive: one past the last inked column.
                right = std::max(right, x + 1);
            }
    ASSERT_GT(right, left) << "the canvas draws the text";
    // The ink lies within the glyphs' advances, up to a point of side bearing at either end.
    EXPECT_NEAR((right - left) / kScale, size.width, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(TextMetricsTest, TextDirectionTable, ::testing::ValuesIn(kDirectionCases),
                         [](const ::testing::TestParamInfo<DirectionCase>& info) { return identifier(info.param.name); });

TEST(TextMetricsTest, LabelDescribesWhatShowsOfItsText) {
    // The bounds are one point wider than "Hell…". "Hell" fits whole, so describe adds no "shown"
    // key. "Hello world" is cut to "Hell…", which describe reports beside the full text.
    auto label = kit::Label::create(kit::Rect(0, 0, widthOf("Hell\u2026") + 1, heightOf(1)), "Hell");
    label->setFont(kHelvetica12);
    kit::Dict whole;
    label->describe(whole);
    EXPECT_FALSE(whole.contains("shown"));
    label->setText("Hello world");
    kit::Dict cut;
    label->describe(cut);
    EXPECT_EQ(cut["text"].stringValue(), "Hello world");
    EXPECT_EQ(cut["shown"].stringValue(), "Hell\u2026");
}

TEST(TextUnitsTest, CountsUTF16UnitsAndReplacesRanges) {
    EXPECT_EQ(kit::utf16Length(""), 0u);
    // a, é and 日 each take one UTF-16 unit, and the emoji takes a surrogate pair, giving 5.
    EXPECT_EQ(kit::utf16Length("a\xC3\xA9日\xF0\x9F\x98\x80"), 5u);  // a é 日 😀(2)
    // A truncated three-byte sequence counts as one unit per byte.
    EXPECT_EQ(kit::utf16Length("\xE6\x97"), 2u);                    // a cut sequence: two bytes, two characters
    // Ranges are in UTF-16 units: {1, 2} covers the emoji's pair.
    EXPECT_EQ(kit::replacingRange("a\xF0\x9F\x98\x80" "b", {1, 2}, "x"), "axb");
    EXPECT_EQ(kit::replacingRange("abc", {1, 0}, "-"), "a-bc");
    // A length past the end is clamped to the end of the text.
    EXPECT_EQ(kit::replacingRange("abc", {2, 99}, ""), "ab");
    // A location past the end appends the replacement.
    EXPECT_EQ(kit::replacingRange("abc", {99, 1}, "!"), "abc!");
    // UTF-16 index 1 in "日本" is byte 3, since 日 takes three bytes.
    EXPECT_EQ(kit::utf8Offset("日本", 1), 3u);
}

TEST(TextUnitsTest, RejectsOverlongAndSurrogateSequences) {
    // The overlong encoding is not decoded as one character: each byte comes back as a separate
    // point.
    EXPECT_EQ(kit::decodeUTF8("\xC0\xAF").size(), 2u);      // overlong "/"
    EXPECT_EQ(kit::decodeUTF8("\xED\xA0\x80").size(), 3u);  // a lone surrogate
    // € takes three bytes, so "!" starts at byte offset 3.
    const auto points = kit::decodeUTF8("\xE2\x82\xAC!");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].value, U'€');
    EXPECT_EQ(points[1].offset, 3u);
}

}  // namespace
